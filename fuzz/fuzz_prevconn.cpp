// prevConn.dat: any file gives usable connection parameters (the defaults
// when it is refused), and a file that loads saves back unchanged.
#include <cstring>

#include "FuzzSupport.h"
#include "link/ConnParams.h"
#include "link/LineTexts.h"
#include "text/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = qelfuzz::WriteInput("prevConn.dat", data, size);
  qel::ConnParams p;
  const bool loaded = qel::LoadConnParams(path, p);
  // The texts built from the parameters stay within their fields.
  (void)qel::SerialAddressText(p.serial.channel, p.serial.slave);
  (void)qel::IsValidPhoneNumber(qel::FieldText(p.modem.phone, sizeof p.modem.phone));
  FUZZ_CHECK(qel::FieldText(p.modem.label, sizeof p.modem.label).size() <= sizeof p.modem.label);
  if (!loaded) return 0;
  FUZZ_CHECK(size >= sizeof p);
  const std::string copy = qelfuzz::Folder() + "/prevConn.copie";
  qel::SaveConnParams(copy, p);
  FUZZ_CHECK(qelfuzz::ReadWhole(copy) ==
             std::string(reinterpret_cast<const char*>(data), sizeof p));
  return 0;
}
