// Request PDUs as a server decodes them: a request accepted has counts that
// agree with its bytes, and what a master encodes is accepted as it was
// built.
#include "FuzzSupport.h"
#include "modbus/Requests.h"
#include "modbus/ServerPdu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> exact(data, data + size);
  qel::modbus::Request r;
  if (qel::modbus::ParseRequest(exact.data(), exact.size(), r) != 0) return 0;
  FUZZ_CHECK(r.function == exact[0]);
  qel::modbus::Bytes again;
  switch (r.function) {
  case 0x03:
    FUZZ_CHECK(r.count >= 1 && r.count <= 125);
    again = qel::modbus::ReadHoldingRequest(r.start, r.count);
    break;
  case 0x10:
    FUZZ_CHECK(r.values.size() == r.count);
    again = qel::modbus::WriteMultipleRequest(r.start, r.values.data(), r.count);
    break;
  case 0x14:
    FUZZ_CHECK(!r.files.empty());
    again = qel::modbus::ReadFileRecordRequest(r.files.data(), r.files.size());
    break;
  case 0x2B:
    again = qel::modbus::ReadDeviceIdRequest(r.readCode, r.objectId);
    break;
  default:
    return 0;
  }
  // Encoding what was decoded gives a request that decodes the same.
  qel::modbus::Request back;
  FUZZ_CHECK(qel::modbus::ParseRequest(again.data(), again.size(), back) == 0);
  FUZZ_CHECK(back.start == r.start && back.count == r.count && back.values == r.values &&
             back.files.size() == r.files.size() && back.readCode == r.readCode);
  return 0;
}
