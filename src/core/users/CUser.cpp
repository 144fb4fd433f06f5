/*
 * Derives a 16-bit password hash from a user's name, password and level, and answers which levels
 * may manage users or open the configuration and which name resource a level shows. Only the
 * supervisor level manages users. The supervisor and technician levels open the configuration.
 */
#include "users/CUser.h"

#include "resources/Strings.h"

namespace qel {

// Starting from a fixed seed, each name byte (as a signed value) times its index + 2 is XORed in,
// then each password byte times 3j - 5. The low 16 bits of the level are XORed in last.
uint16_t PasswordHash(const std::string& name, const std::string& password, uint32_t level) {
  uint16_t h = 0x3B6E;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<int16_t>(static_cast<int8_t>(name[i]));
    h ^= static_cast<uint16_t>(c * static_cast<int>(i + 2));
  }
  for (size_t j = 0; j < password.size(); ++j) {
    const auto c = static_cast<int16_t>(static_cast<int8_t>(password[j]));
    h ^= static_cast<uint16_t>(c * (3 * static_cast<int>(j) - 5));
  }
  return static_cast<uint16_t>(h ^ static_cast<uint16_t>(level & 0xFFFF));
}

bool CanManageUsers(uint32_t level) {
  return level == kLevelSupervisor;
}

bool CanOpenConfiguration(uint32_t level) {
  return level == kLevelSupervisor || level == kLevelTechnician;
}

unsigned LevelNameResource(uint32_t level) {
  // Any level other than supervisor or operator, the technician level included, shows the second
  // operator name.
  switch (level) {
  case kLevelSupervisor:
    return res::kLevelSupervisor;
  case kLevelOperator:
    return res::kLevelOperator1;
  default:
    return res::kLevelOperator2;
  }
}

} // namespace qel
