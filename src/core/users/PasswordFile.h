#pragma once
// password.txt: the accounts as an object archive (little-endian): a count,
// then for each account its name as key and a CUser object (class tag and
// name "CUser" before the first, a class reference before the others).
#include <map>
#include <optional>
#include <string>

#include "users/CUser.h"

namespace qel {

using UserMap = std::map<std::string, CUser>;

std::string EncodeAccounts(const UserMap& users);
// Strict decoding: anything but what EncodeAccounts writes, its accounts in
// any order (short data, absurd counts or lengths, an unknown class or
// schema, two accounts under one name, trailing bytes) gives nothing.
std::optional<UserMap> DecodeAccounts(const std::string& bytes);

} // namespace qel
