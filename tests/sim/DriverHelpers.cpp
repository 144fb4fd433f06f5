/*
 * Wraps each driver request used by the tests into one call: the request goes out, Answer fetches
 * the reply, and the helper unpacks the reply bytes into registers or strings. Every helper
 * returns the driver's code and fills its output only on kOk. TestSettings builds settings that
 * send every serial port number to one device and take a trace path from the environment.
 */
#include "DriverHelpers.h"

#include <cstdlib>
#include <cstring>

#include "driver/DriverCodes.h"

namespace simtest {

using namespace qel::driver;

DriverSettings TestSettings(int tcpPort, const std::string& device) {
  DriverSettings s;
  // The lambda ignores its port number and returns the captured device for every one.
  s.comDevice = [device](int) { return device; };
  s.tcpPort = tcpPort;
  s.tcpAnswerTimeoutMs = 5000; // generous: a loaded CI machine
  s.modemListPath = std::string(QEL_SOURCE_DIR) + "/data/modems.ini";
  s.modemGuardMs = 600; // the simulators in the tests use 200 ms: a wide margin
  s.dialTimeoutMs = 20000;
  if (const char* trace = std::getenv("QEL_TEST_TRACE")) // to diagnose a failing run
    s.tracePath = trace;
  return s;
}

namespace {

// The answer to a request, when the request went out: the driver's code.
int Answer(ModbusDriver& d, int requestCode, ModbusResponseApdu& apdu) {
  // When the request did not go out, its code is returned and no response is asked for.
  if (requestCode != kOk) return requestCode;
  uint8_t slave = 0;
  uint32_t size = 0;
  return d.GetModbusResponse(slave, &size, apdu);
}

} // namespace

int ReadRegs(ModbusDriver& d, uint16_t start, uint16_t count, std::vector<uint16_t>& out) {
  out.clear();
  ModbusResponseApdu apdu;
  const int code = Answer(d, d.ReadHoldingRegisters_Req(start, count), apdu);
  if (code != kOk) return code;
  // bytes[1] is the reply's byte count, and half of it is the register count: 0x1E gives 15. No
  // byte swapping is done here.
  out.resize(apdu.bytes[1] / 2u);
  std::memcpy(out.data(), apdu.bytes + 2, out.size() * 2);
  return kOk;
}

int WriteRegs(ModbusDriver& d, uint16_t start, const std::vector<uint16_t>& values) {
  ModbusResponseApdu apdu;
  return Answer(
      d, d.WriteMultipleRegisters_Req(start, static_cast<uint16_t>(values.size()), values.data()),
      apdu);
}

int ReadFile(ModbusDriver& d, uint16_t file, uint16_t length, std::vector<uint16_t>& out) {
  out.clear();
  ReadFileRecordDesc desc;
  desc.fileNumber = file;
  desc.recordLength = length;
  ModbusResponseApdu apdu;
  const int code = Answer(d, d.ReadFileRecord_Req(1, &desc), apdu);
  if (code != kOk) return code;
  // The count comes from the requested length, not from the reply.
  out.resize(length);
  std::memcpy(out.data(), apdu.bytes + 4, 2u * length); // record data from byte 4
  return kOk;
}

int Identify(ModbusDriver& d, std::vector<std::string>& objects) {
  objects.clear();
  ModbusResponseApdu apdu;
  const int code = Answer(d, d.ReadDeviceIdentification_Req(1, 0), apdu);
  if (code != kOk) return code;
  // Objects start at byte 7, and byte 6 holds their number. Each object has one byte before its
  // length byte, then the value. An object of length 5 at pos 7 has its value at 9..13, and the
  // next object starts at 14.
  size_t pos = 7;
  for (int i = 0; i < apdu.bytes[6]; ++i) {
    const size_t len = apdu.bytes[pos + 1];
    objects.emplace_back(reinterpret_cast<const char*>(apdu.bytes + pos + 2), len);
    pos += 2 + len;
  }
  return kOk;
}

} // namespace simtest
