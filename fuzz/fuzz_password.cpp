// password.txt: whatever decodes encodes to bytes that decode to the same
// accounts, and none of the accounts the file announces is dropped.
#include "FuzzSupport.h"
#include "users/PasswordFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<qel::UserMap> users = qel::DecodeAccounts(bytes);
  if (!users) return 0;
  FUZZ_CHECK(size >= 2);
  uint32_t announced = data[0] | data[1] << 8;
  if (announced == 0xFFFF) {
    FUZZ_CHECK(size >= 6);
    announced = static_cast<uint32_t>(data[2] | data[3] << 8 | data[4] << 16) |
                static_cast<uint32_t>(data[5]) << 24;
  }
  FUZZ_CHECK(users->size() == announced);
  const std::string encoded = qel::EncodeAccounts(*users);
  const std::optional<qel::UserMap> again = qel::DecodeAccounts(encoded);
  FUZZ_CHECK(again && qel::EncodeAccounts(*again) == encoded);
  return 0;
}
