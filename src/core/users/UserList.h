#pragma once
// The accounts of the program and the one that logged in.
#include <optional>
#include <string>
#include <vector>

#include "users/PasswordFile.h"

namespace qel {

class UserList {
public:
  enum class LoadResult { Loaded, Missing, Unreadable };

  // `recoveryHash`: hash (as PasswordHash("Superviseur", pw, 1)) of the
  // supervisor's built-in password; by default that of "WJ".
  explicit UserList(std::string passwordFile, std::optional<uint16_t> recoveryHash = std::nullopt);

  // Reads the account file. When it is missing or unreadable, creates
  // "Superviseur" with the built-in password at level 1 and shows the
  // missing-file message; an unreadable file is kept aside by Save.
  LoadResult Load(bool showMessage = true);
  // Writes every account. A file that could not be read is first renamed
  // (password.txt.bak, .bak.1, ...) so that no account is lost silently.
  // Returns false with a French message when it cannot write.
  bool Save(std::string* errorUtf8 = nullptr);
  const std::string& KeptAsidePath() const { return keptAside_; }

  // Level of the account that logged in, 0 when refused.
  uint32_t Login(const std::string& name, const std::string& password);
  uint32_t CurrentLevel() const;
  std::string CurrentName() const;
  bool CheckCurrentPassword(const std::string& password) const;
  void SetCurrentPassword(const std::string& password);
  void AddUser(const std::string& name, const std::string& password, uint32_t level);
  bool DeleteUser(const std::string& name);
  std::vector<std::string> ListUserNames() const;
  bool Exists(const std::string& name) const { return users_.count(name) != 0; }

  const UserMap& Users() const { return users_; }

private:
  CUser* Current();
  const CUser* Current() const;

  std::string path_;
  uint16_t recoveryHash_;
  UserMap users_;
  std::optional<std::string> currentUser_;
  bool fileUnreadable_ = false;
  std::string keptAside_;
};

// The recovery hash from the settings (Comptes/SuperviseurSecours, a
// hexadecimal 16-bit value), or that of the default built-in password.
uint16_t RecoveryHashFromSettings();

} // namespace qel
