/*
 * Keeps the accounts read from the password file, the name of the logged-in account and the
 * recovery hash that also unlocks the supervisor. Load replaces the map, falling back to a lone
 * supervisor account when the file is absent or does not decode. Login records the current name,
 * which Current and the Current* helpers look up on each call, and Save writes the map back after
 * moving an unreadable file aside.
 */
#include "users/UserList.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileReplace.h"
#include "platform/Settings.h"
#include "platform/UserInterface.h"
#include "resources/Strings.h"
#include "text/Format.h"

namespace qel {
namespace fs = std::filesystem;

namespace {

// Hash of the built-in password, used when no valid override is given.
uint16_t DefaultRecoveryHash() {
  return PasswordHash(kSupervisorName, kDefaultRecoveryPassword, kLevelSupervisor);
}

} // namespace

// The setting must be hexadecimal in full and at most 0xFFFF: "1a2f" gives 0x1A2F, while an empty
// value, "12g" or "10000" fall back to the default hash.
uint16_t RecoveryHashFromSettings() {
  const std::string v = AppSettings().Get(kRecoveryHashSetting, "");
  if (v.empty()) return DefaultRecoveryHash();
  char* end = nullptr;
  const unsigned long h = std::strtoul(v.c_str(), &end, 16);
  if (end == v.c_str() || *end != '\0' || h > 0xFFFF) return DefaultRecoveryHash();
  return static_cast<uint16_t>(h);
}

// Without a recovery hash the default one is kept; RecoveryHashFromSettings can supply the other.
UserList::UserList(std::string passwordFile, std::optional<uint16_t> recoveryHash)
    : path_(std::move(passwordFile)), recoveryHash_(recoveryHash.value_or(DefaultRecoveryHash())) {}

// Everything is reset first, so no outcome leaves accounts or a login from an earlier load.
UserList::LoadResult UserList::Load(bool showMessage) {
  users_.clear();
  currentUser_.reset();
  fileUnreadable_ = false;
  std::ifstream in(path_, std::ios::binary);
  LoadResult result = LoadResult::Missing;
  std::error_code ec;
  // Loaded needs an opened regular file that decodes in full; an existing path that fails this is
  // Unreadable, an absent one Missing.
  if (in && fs::is_regular_file(path_, ec)) {
    std::ostringstream ss;
    ss << in.rdbuf();
    if (auto decoded = DecodeAccounts(ss.str())) {
      users_ = std::move(*decoded);
      return LoadResult::Loaded;
    }
    // Flagged so that Save moves the file aside instead of overwriting it.
    result = LoadResult::Unreadable;
    fileUnreadable_ = true;
  } else if (fs::exists(path_, ec)) {
    result = LoadResult::Unreadable;
    fileUnreadable_ = true;
  }
  // The supervisor account with the built-in password: its hash is the
  // recovery hash itself.
  users_[kSupervisorName] = CUser{kSupervisorName, kLevelSupervisor, recoveryHash_};
  // The same message serves both a missing and an unreadable file.
  if (showMessage) ShowMessage(LoadString(res::kNoAccountFile), MessageIcon::None);
  return result;
}

// Moves aside to the first free name among .bak, .bak.1, .bak.2 and so on. A failed rename writes
// nothing; after a successful one the flag is cleared, so later saves overwrite normally.
bool UserList::Save(std::string* error) {
  std::error_code ec;
  if (fileUnreadable_ && fs::exists(path_, ec)) {
    std::string aside = path_ + ".bak";
    for (int n = 1; fs::exists(aside, ec); ++n)
      aside = path_ + ".bak." + std::to_string(n);
    fs::rename(path_, aside, ec);
    if (ec) {
      if (error) *error = StrPrintf(LoadString(res::kAccountFileWriteFailed), path_.c_str());
      return false;
    }
    keptAside_ = aside;
    fileUnreadable_ = false;
  }
  // Fails with the same message as a failed rename; the message is set only when a pointer is
  // given.
  if (!ReplaceFile(path_, EncodeAccounts(users_))) {
    if (error) *error = StrPrintf(LoadString(res::kAccountFileWriteFailed), path_.c_str());
    return false;
  }
  return true;
}

// The login is cleared first, so a refused or unknown name also logs out. The supervisor also
// passes with the recovery hash, which is computed at level 1 whatever the stored level; the
// stored level is returned.
uint32_t UserList::Login(const std::string& name, const std::string& password) {
  currentUser_.reset();
  const auto it = users_.find(name);
  if (it == users_.end()) return 0;
  const CUser& u = it->second;
  const bool accepted = u.Matches(password) || (name == kSupervisorName &&
                                                PasswordHash(kSupervisorName, password,
                                                             kLevelSupervisor) == recoveryHash_);
  if (!accepted) return 0;
  currentUser_ = name;
  return u.level;
}

// Looked up by name on each call: a deleted account gives null. The pointer lasts only until the
// map changes.
CUser* UserList::Current() {
  if (!currentUser_) return nullptr;
  const auto it = users_.find(*currentUser_);
  return it == users_.end() ? nullptr : &it->second;
}

const CUser* UserList::Current() const {
  // Reuses the non-const lookup, which changes nothing.
  return const_cast<UserList*>(this)->Current();
}

uint32_t UserList::CurrentLevel() const {
  const CUser* u = Current();
  return u ? u->level : 0;
}

std::string UserList::CurrentName() const {
  const CUser* u = Current();
  return u ? u->name : std::string();
}

bool UserList::CheckCurrentPassword(const std::string& password) const {
  const CUser* u = Current();
  return u && u->Matches(password);
}

void UserList::SetCurrentPassword(const std::string& password) {
  // The hash depends on name and level too, so it is recomputed with the account's own; logged
  // out, nothing happens.
  if (CUser* u = Current()) u->passwordHash = PasswordHash(u->name, password, u->level);
}

void UserList::AddUser(const std::string& name, const std::string& password, uint32_t level) {
  // Replaces any account of that name, the supervisor included; a login under that name stays on
  // it.
  users_[name] = CUser{name, level, PasswordHash(name, password, level)};
}

bool UserList::DeleteUser(const std::string& name) {
  // The supervisor cannot be deleted; deleting the logged-in account logs out.
  if (name == kSupervisorName) return false;
  if (currentUser_ && *currentUser_ == name) currentUser_.reset();
  return users_.erase(name) != 0;
}

std::vector<std::string> UserList::ListUserNames() const {
  std::vector<std::string> names;
  for (const auto& [key, user] : users_)
    if (key != kSupervisorName) names.push_back(key);
  return names;
}

} // namespace qel
