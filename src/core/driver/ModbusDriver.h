#pragma once
// Our Modbus master driver, with the calls and results the link expects
// of the cabinet maker's driver: a line is set up by Connect (driver
// address) and, for serial and modem lines, SetModbusDriverConf (line
// configuration); then each request is sent by a *_Req call and its answer
// taken by the blocking GetModbusResponse.
//
// One instance per link, used by one thread at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "driver/DriverSettings.h"
#include "driver/FrameTrace.h"
#include "driver/ModemList.h"
#include "modbus/Pdu.h"
#include "modbus/SerialPort.h"
#include "modbus/TcpSocket.h"

namespace qel::driver {

// An answer as the link reads it: the answer PDU from its function code
// on; register values (read holding registers, file records) as host-order
// 16-bit words, everything else as received.
struct ModbusResponseApdu {
  uint8_t bytes[256];
};

// One sub-request of ReadFileRecord_Req.
struct ReadFileRecordDesc {
  uint8_t referenceType = 6;
  uint16_t fileNumber = 0;
  uint16_t recordNumber = 0;
  uint16_t recordLength = 0; // registers
};

class ModbusDriver {
public:
  explicit ModbusDriver(DriverSettings settings);
  ModbusDriver() : ModbusDriver(LoadDriverSettings()) {}
  ~ModbusDriver();
  ModbusDriver(const ModbusDriver&) = delete;
  ModbusDriver& operator=(const ModbusDriver&) = delete;

  // "MBS0<channel>:<slave>": serial or modem line, opened by the following
  // SetModbusDriverConf; "MBT:a.b.c.d": connects to port Ligne/PortTCP.
  // 0 on success, else a code of DriverCodes.h.
  int Connect(const char* address);
  // Serial: "COM%d,%d,%c,%d,%d,%d,%s" opens the port. Modem: 11 fields;
  // OPEN opens the port and dials, CLOSE hangs up. driverParam1 (6th
  // field) is the answer time-out in ms (0: 1000), driverParam2 (7th) the
  // silence in ms that ends an RTU frame ("AUTO": 3.5 characters at the
  // line's speed, at least 50 ms). Non-zero on success, 0 on failure.
  int SetModbusDriverConf(const char* lineConfig);
  // Addresses the following requests to `slave`.
  void SetModbusSlave(int slave);
  // The known modems' names, comma-separated, into a 500-byte buffer;
  // returns their number. The buffer is untouched when there is no list.
  int GetModemList(char* buffer);

  // 0 = request sent; else a code of DriverCodes.h.
  int ReadHoldingRegisters_Req(uint16_t start, uint16_t count);
  int WriteMultipleRegisters_Req(uint16_t start, uint16_t count, const uint16_t* values);
  int ReadFileRecord_Req(uint16_t count, const ReadFileRecordDesc* descs);
  int ReadDeviceIdentification_Req(uint8_t readCode, uint8_t objectId);

  // Waits for the answer to the last request: 0 success, 3 time-out, other
  // codes of DriverCodes.h (an exception answer is 0x80 + its code). On
  // success `slave` is the answering slave, `*length` (when given) the
  // answer's byte count; on failure `apdu` is zeroed.
  int GetModbusResponse(uint8_t& slave, uint32_t* length, ModbusResponseApdu& apdu);

  // From any thread: while on, every wait for an answer, a connection or
  // a modem result ends at once as a time-out (the link is stopping).
  void Interrupt(bool on);

  // French text of the last failure (line set-up, dialling, I/O).
  const std::string& LastError() const { return lastError_; }
  bool ModemOnline() const { return modemOnline_; }

private:
  enum class Line { None, Serial, Tcp };
  int Send(modbus::Bytes pdu);
  int ReceiveRtu(modbus::Bytes& pdu, uint8_t& from);
  int ReceiveTcp(modbus::Bytes& pdu, uint8_t& from);
  int Finish(const modbus::Bytes& pdu, uint8_t from, uint8_t& slave, uint32_t* length,
             ModbusResponseApdu& apdu);
  bool ReconnectTcp();
  void CloseSerial();
  bool CarrierLost();
  int Fail(int code, const std::string& message);

  DriverSettings settings_;
  FrameTrace trace_;
  Line line_ = Line::None;
  modbus::SerialPort serial_;
  modbus::TcpSocket tcp_;
  std::string tcpHost_;
  std::string serialConfig_; // line text the port was opened with
  bool modemLine_ = false;   // the serial line goes through a modem
  bool modemOnline_ = false; // ... and its call is up
  int slave_ = 1;
  int answerTimeoutMs_ = 1000;
  int silenceMs_ = 50;
  modbus::Bytes request_;  // PDU awaiting its answer, empty when none
  modbus::Bytes leftover_; // bytes received after the last RTU answer
  uint8_t requestSlave_ = 0;
  uint16_t transaction_ = 0;
  std::string lastError_;
  int interruptFd_ = -1; // eventfd, readable while interrupted
};

} // namespace qel::driver
