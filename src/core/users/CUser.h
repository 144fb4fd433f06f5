#pragma once
// An operator account. Names are Windows-1252 bytes, as stored in
// password.txt; the password itself is never kept, only its hash.
#include <cstdint>
#include <string>

namespace qel {

inline constexpr const char* kSupervisorName = "Superviseur";
// The supervisor's built-in password, accepted for "Superviseur" whatever
// its stored hash. Overridable by the setting below, which holds its hash.
inline constexpr const char* kDefaultRecoveryPassword = "WJ";
inline constexpr const char* kRecoveryHashSetting = "Comptes/SuperviseurSecours";

enum UserLevel : uint32_t { kLevelSupervisor = 1, kLevelOperator = 2, kLevelTechnician = 3 };

// 16-bit hash of name, password and level; characters count as signed bytes.
uint16_t PasswordHash(const std::string& name, const std::string& password, uint32_t level);

struct CUser {
  static constexpr uint16_t kSchema = 1;
  std::string name;
  uint32_t level = 0;
  uint16_t passwordHash = 0;

  bool Matches(const std::string& password) const {
    return PasswordHash(name, password, level) == passwordHash;
  }
};

// Rights by level.
bool CanManageUsers(uint32_t level);
bool CanOpenConfiguration(uint32_t level);
// Resource number of the level's name.
unsigned LevelNameResource(uint32_t level);

} // namespace qel
