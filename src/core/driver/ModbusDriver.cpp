/*
 * Implements a Modbus master over an RTU serial line, optionally behind a dialled modem, or over
 * Modbus TCP. Connect picks the transport and SetModbusDriverConf opens a serial line. Each
 * request is one *_Req call followed by one GetModbusResponse, and request_ holds the pending PDU
 * between the two. Send frames the PDU for the current line, ReceiveRtu or ReceiveTcp assembles
 * the answer, and Finish checks it against the request and converts register words to host order.
 * Errors return a DriverCodes value and leave their text in lastError_ and the trace. Interrupt
 * signals or drains an eventfd that is shared by both ports.
 */
#include "driver/ModbusDriver.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <sys/eventfd.h>
#include <unistd.h>

#include "driver/DriverCodes.h"
#include "driver/LineText.h"
#include "driver/ModemDialer.h"
#include "modbus/AnswerCheck.h"
#include "modbus/Requests.h"
#include "modbus/RtuFrame.h"
#include "modbus/TcpFrame.h"
#include "resources/Strings.h"
#include "text/Format.h"

namespace qel::driver {
namespace {

using Clock = std::chrono::steady_clock;
using modbus::Bytes;

// Returns the milliseconds left before the deadline, never negative, so a passed deadline yields 0
// and the callers skip reading.
int MsLeft(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Register values of an answer to host order, in place.
void WordsToHost(uint8_t* p, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // Each 2-byte value is read with GetU16 and written back in place in the machine's own layout.
    const uint16_t v = modbus::GetU16(p + 2 * i);
    std::memcpy(p + 2 * i, &v, 2);
  }
}

// The modem's report that the call ended, amid whatever the line holds.
bool ContainsNoCarrier(const Bytes& bytes) {
  static const std::string kText = "NO CARRIER";
  return std::search(bytes.begin(), bytes.end(), kText.begin(), kText.end()) != bytes.end();
}

} // namespace

bool ModbusDriver::CarrierLost() {
  // Starts with the bytes kept after the last frame, then drains what the line holds without
  // waiting, stopping once about 4096 bytes are gathered.
  Bytes pending;
  pending.swap(leftover_);
  uint8_t buf[256];
  int n;
  while (pending.size() < 4096 && (n = serial_.Read(buf, sizeof buf, 0)) > 0)
    pending.insert(pending.end(), buf, buf + n);
  if (!pending.empty()) trace_.Frame("RX", pending.data(), pending.size());
  // Only "NO CARRIER" marks the modem offline; any other pending bytes are dropped.
  if (!ContainsNoCarrier(pending)) return false;
  modemOnline_ = false;
  return true;
}

ModbusDriver::ModbusDriver(DriverSettings settings) : settings_(std::move(settings)) {
  // If eventfd fails, interruptFd_ is −1 and both Interrupt and the destructor skip it.
  interruptFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  serial_.SetInterruptFd(interruptFd_);
  tcp_.SetInterruptFd(interruptFd_);
  if (!settings_.tracePath.empty()) trace_.Open(settings_.tracePath);
  trace_.Note("driver Modbus prêt");
}

ModbusDriver::~ModbusDriver() {
  CloseSerial();
  if (interruptFd_ >= 0) ::close(interruptFd_);
}

void ModbusDriver::Interrupt(bool on) {
  if (interruptFd_ < 0) return;
  // Writing adds to the eventfd counter and makes it readable, while reading resets the counter to
  // 0. One Interrupt(false) therefore undoes several Interrupt(true) calls.
  if (on) {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(interruptFd_, &one, sizeof one);
  } else {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t n = ::read(interruptFd_, &count, sizeof count);
  }
}

// Records the message as the last error and in the trace, then returns the code so callers can
// write return Fail(...).
int ModbusDriver::Fail(int code, const std::string& message) {
  lastError_ = message;
  trace_.Note(message);
  return code;
}

void ModbusDriver::CloseSerial() {
  // A dialled modem is hung up before the device closes. The cached configuration key and leftover
  // bytes are cleared too, so the next SetModbusDriverConf reopens the line.
  if (modemOnline_) {
    const ModemTimings t{3000, settings_.dialTimeoutMs, settings_.modemGuardMs};
    HangUpModem(serial_, t, &trace_);
    modemOnline_ = false;
  }
  serial_.Close();
  serialConfig_.clear();
  leftover_.clear();
  modemLine_ = false;
}

int ModbusDriver::Connect(const char* address) {
  DriverAddress a;
  std::string error;
  if (!ParseDriverAddress(address, a, &error)) return Fail(kBadArgument, error);
  request_.clear();
  // A serial address only selects the line and the slave, and the device is opened later by
  // SetModbusDriverConf. Once the text parses, this branch cannot fail, and slave 0 keeps the
  // previous slave.
  if (a.kind == DriverAddress::Kind::Serial) {
    tcp_.Close();
    line_ = Line::Serial;
    if (a.slave >= 1) slave_ = a.slave;
    trace_.Note(StrPrintf("Connect %s", address));
    return kOk;
  }
  // A TCP address closes any serial line, hanging up a modem, and connects at once with the answer
  // time-out from the settings.
  CloseSerial();
  line_ = Line::Tcp;
  tcpHost_ = StrPrintf("%d.%d.%d.%d", a.ip[0], a.ip[1], a.ip[2], a.ip[3]);
  answerTimeoutMs_ = settings_.tcpAnswerTimeoutMs;
  if (!tcp_.Connect(tcpHost_, settings_.tcpPort, settings_.tcpConnectTimeoutMs, &error))
    return Fail(kLineError, error);
  trace_.Note(StrPrintf("Connect %s (port %d)", address, settings_.tcpPort));
  return kOk;
}

bool ModbusDriver::ReconnectTcp() {
  std::string error;
  if (tcp_.Connect(tcpHost_, settings_.tcpPort, settings_.tcpConnectTimeoutMs, &error)) {
    trace_.Note("reconnexion TCP");
    return true;
  }
  lastError_ = error;
  trace_.Note(error);
  return false;
}

int ModbusDriver::SetModbusDriverConf(const char* lineConfig) {
  LineConfig c;
  std::string error;
  // This call returns 1 on success and 0 on failure, not the DriverCodes values the other calls
  // use.
  if (!ParseLineConfig(lineConfig, c, &error)) return Fail(0, error);
  if (line_ != Line::Serial) return Fail(0, LoadString(res::kDrvNotSerialLine));
  request_.clear();
  answerTimeoutMs_ = c.answerTimeoutMs > 0 ? c.answerTimeoutMs : 1000;
  // 3.5 characters of 11 bits, but never below what USB adapters and
  // modems need to deliver a frame in one piece.
  const int charsMs = (35 * 11 * 1000 / c.serial.baud + 9) / 10;
  // At 9600 baud, charsMs = (385000 / 9600 + 9) / 10 = (40 + 9) / 10 = 4 ms, so the 50 ms floor
  // applies. A driver parameter above 0 overrides both.
  silenceMs_ = c.silenceMs > 0 ? c.silenceMs : std::max(50, charsMs);

  // CLOSE on a modem line hangs up and closes the device without dialling.
  if (c.modem && !c.open) {
    CloseSerial();
    trace_.Note("modem raccroché");
    return 1;
  }
  const std::string device = settings_.comDevice ? settings_.comDevice(c.com) : std::string();
  // The key joins the device and the full text, so a change in either reopens the line. A modem
  // line is always reopened and redialled.
  const std::string key = device + "," + lineConfig;
  if (!c.modem && !modemOnline_ && serial_.IsOpen() && key == serialConfig_)
    return 1; // same line, already open
  CloseSerial();
  if (device.empty()) return Fail(0, StrPrintf(LoadString(res::kDrvNoDevice), c.com));
  if (!serial_.Open(device, c.serial, &error)) return Fail(0, error);
  trace_.Note(StrPrintf("ligne %s ouverte sur %s", lineConfig, device.c_str()));
  if (c.modem) {
    std::vector<ModemEntry> modems;
    LoadModemList(settings_.modemListPath, modems);
    const ModemTimings t{3000, settings_.dialTimeoutMs, settings_.modemGuardMs};
    // The modem list is read from the file on each dial, and the entry is looked up for the
    // configured modem name.
    if (!DialModem(serial_, FindModem(modems, c.modemName), c.phone, t, &trace_, &error)) {
      serial_.Close();
      return Fail(0, error);
    }
    // modemLine_ stays true after the call ends, so Send refuses the line until it is redialled;
    // modemOnline_ tracks the call itself.
    modemLine_ = modemOnline_ = true;
    return 1;
  }
  serialConfig_ = key;
  return 1;
}

void ModbusDriver::SetModbusSlave(int slave) {
  slave_ = slave;
  trace_.Note(StrPrintf("esclave %d", slave));
}

int ModbusDriver::GetModemList(char* buffer) {
  std::vector<ModemEntry> modems;
  if (buffer == nullptr || !LoadModemList(settings_.modemListPath, modems) || modems.empty())
    return 0;
  // Returns 0 without a buffer, or when the list cannot be read or is empty.
  return FormatModemList(modems, buffer, 500);
}

int ModbusDriver::Send(Bytes pdu) {
  // The earlier request is forgotten first, so a failed send leaves none and GetModbusResponse
  // then returns kNoRequest.
  request_.clear();
  // Only slaves 1..247 can be addressed, and this check also covers a value set through
  // SetModbusSlave.
  if (slave_ < 1 || slave_ > 247)
    return Fail(kBadArgument, StrPrintf(LoadString(res::kDrvBadSlave), slave_));
  if (line_ == Line::Serial) {
    if (!serial_.IsOpen() || (modemLine_ && !modemOnline_))
      return Fail(kNotConnected, LoadString(res::kDrvLineClosed));
    // A late answer must not pass for this one: drop what the line holds.
    // Behind a modem, read it: the modem may have reported the call's end.
    if (!modemLine_)
      serial_.DiscardInput();
    else if (CarrierLost())
      return Fail(kLineError, LoadString(res::kDrvNoCarrier));
    const Bytes frame = modbus::RtuEncode(static_cast<uint8_t>(slave_), pdu);
    trace_.Frame("TX", frame.data(), frame.size());
    if (!serial_.Write(frame.data(), frame.size()))
      return Fail(kLineError, LoadString(res::kDrvSendFailed));
  } else if (line_ == Line::Tcp) {
    if (!tcp_.IsOpen() && !ReconnectTcp()) return kLineError;
    // Each TCP request gets a new transaction number, which ReceiveTcp uses to skip answers to
    // earlier requests.
    ++transaction_;
    const Bytes frame = modbus::TcpEncode(transaction_, static_cast<uint8_t>(slave_), pdu);
    // Input already waiting is dropped before sending, as on the serial line.
    tcp_.DiscardInput();
    trace_.Frame("TX", frame.data(), frame.size());
    if (!tcp_.Write(frame.data(), frame.size())) {
      // The cabinet may have closed an idle connection: one new attempt.
      tcp_.Close();
      if (!ReconnectTcp() || !tcp_.Write(frame.data(), frame.size()))
        return Fail(kLineError, LoadString(res::kDrvSendFailed));
    }
  } else {
    return Fail(kNotConnected, LoadString(res::kDrvLineClosed));
  }
  // request_ and requestSlave_ are set only after the frame has gone out, and Finish checks the
  // answer against them.
  request_ = std::move(pdu);
  requestSlave_ = static_cast<uint8_t>(slave_);
  return kOk;
}

int ModbusDriver::ReadHoldingRegisters_Req(uint16_t start, uint16_t count) {
  if (count < 1 || count > modbus::kMaxReadRegisters)
    return Fail(kBadArgument, LoadString(res::kDrvBadRequest));
  return Send(modbus::ReadHoldingRequest(start, count));
}

int ModbusDriver::WriteMultipleRegisters_Req(uint16_t start, uint16_t count,
                                             const uint16_t* values) {
  if (values == nullptr || count < 1 || count > modbus::kMaxWriteRegisters)
    return Fail(kBadArgument, LoadString(res::kDrvBadRequest));
  return Send(modbus::WriteMultipleRequest(start, values, count));
}

int ModbusDriver::ReadFileRecord_Req(uint16_t count, const ReadFileRecordDesc* descs) {
  if (descs == nullptr || count < 1 || count > 35)
    return Fail(kBadArgument, LoadString(res::kDrvBadRequest));
  std::vector<modbus::FileSubRequest> subs;
  // answerSize adds up the expected answer: 2 bytes of function and length, then 2 bytes per
  // record plus 2 per register. Two records of 10 registers need 2 + 22 + 22 = 46 bytes, which
  // must fit within kMaxPduSize.
  size_t answerSize = 2;
  for (uint16_t i = 0; i < count; ++i) {
    const ReadFileRecordDesc& d = descs[i];
    answerSize += 2 + 2u * d.recordLength;
    if (d.referenceType != modbus::kFileReferenceType || d.recordLength == 0 ||
        d.recordNumber > 9999 || answerSize > modbus::kMaxPduSize)
      return Fail(kBadArgument, LoadString(res::kDrvBadRequest));
    subs.push_back({d.fileNumber, d.recordNumber, d.recordLength});
  }
  return Send(modbus::ReadFileRecordRequest(subs.data(), subs.size()));
}

int ModbusDriver::ReadDeviceIdentification_Req(uint8_t readCode, uint8_t objectId) {
  // Read codes 1..4 are the access levels the Read Device Identification request defines.
  if (readCode < 1 || readCode > 4) return Fail(kBadArgument, LoadString(res::kDrvBadRequest));
  return Send(modbus::ReadDeviceIdRequest(readCode, objectId));
}

int ModbusDriver::ReceiveRtu(Bytes& pdu, uint8_t& from) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(answerTimeoutMs_);
  modbus::RtuAssembler assembler(true);
  uint8_t buf[300];
  for (;;) {
    // Before the first byte, a read waits for the time left to the deadline. Once a frame has
    // started, each read waits only the silence gap, and its expiry ends the frame.
    const int wait = assembler.size() == 0 ? MsLeft(deadline) : silenceMs_;
    const int n = wait > 0 ? serial_.Read(buf, sizeof buf, wait) : 0;
    if (n < 0) return Fail(kLineError, LoadString(res::kDrvReadFailed));
    if (n > 0) assembler.Feed(buf, static_cast<size_t>(n));
    const auto state = assembler.state();
    if (state == modbus::RtuAssembler::State::Empty) {
      // Nothing received before the deadline is a time-out.
      if (n == 0) return Fail(kTimeout, LoadString(res::kDrvTimeout));
      continue;
    }
    // Reading goes on while bytes keep arriving, the assembler has no whole frame yet, and the
    // size stays within one RTU frame.
    if (n > 0 && state != modbus::RtuAssembler::State::Complete &&
        assembler.size() <= modbus::kMaxRtuFrame)
      continue; // the frame goes on
    const Bytes frame = assembler.Take();
    trace_.Frame("RX", frame.data(), frame.size());
    // What follows the frame in the same read is kept: behind a modem it
    // may be the start of its report that the call ended.
    leftover_ = assembler.Take();
    // On a modem line, the bytes may be the modem's NO CARRIER text rather than an answer, in
    // which case the call is over.
    if (modemLine_ && ContainsNoCarrier(frame)) {
      modemOnline_ = false;
      return Fail(kLineError, LoadString(res::kDrvNoCarrier));
    }
    if (frame.size() > modbus::kMaxRtuFrame)
      return Fail(kMalformed, LoadString(res::kDrvCutAnswer));
    // A frame that stopped without reaching Complete is reported as cut.
    if (state == modbus::RtuAssembler::State::Partial)
      return Fail(kMalformed, LoadString(res::kDrvCutAnswer));
    if (!modbus::RtuCrcOk(frame.data(), frame.size()))
      return Fail(kBadCrc, LoadString(res::kDrvBadCrc));
    from = frame[0];
    // The PDU is the frame without its address byte and its 2-byte CRC.
    pdu.assign(frame.begin() + 1, frame.end() - 2);
    return kOk;
  }
}

int ModbusDriver::ReceiveTcp(Bytes& pdu, uint8_t& from) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(answerTimeoutMs_);
  modbus::TcpAssembler assembler;
  uint8_t buf[512];
  for (;;) {
    const int left = MsLeft(deadline);
    // On TCP each read may wait for the whole remaining time, because the assembler, not silence,
    // decides when a frame is whole.
    const int n = left > 0 ? tcp_.Read(buf, sizeof buf, left) : 0;
    // A read error closes the socket, so the next Send finds it not open and reconnects.
    if (n < 0) {
      tcp_.Close();
      return Fail(kLineError, LoadString(res::kDrvTcpClosed));
    }
    if (n == 0) return Fail(kTimeout, LoadString(res::kDrvTimeout));
    trace_.Frame("RX", buf, static_cast<size_t>(n));
    assembler.Feed(buf, static_cast<size_t>(n));
    // One read may hold several answers, and each is taken in turn until one carries the current
    // transaction number.
    for (;;) {
      const auto state = assembler.state();
      if (state == modbus::TcpAssembler::State::Invalid) {
        tcp_.Close(); // the stream is out of step: start afresh
        return Fail(kMalformed, LoadString(res::kDrvBadMbap));
      }
      if (state == modbus::TcpAssembler::State::Partial) break;
      modbus::Mbap header;
      assembler.Take(header, pdu);
      if (header.transaction != transaction_)
        continue; // answer to an earlier request that timed out
      from = header.unit;
      return kOk;
    }
  }
}

int ModbusDriver::GetModbusResponse(uint8_t& slave, uint32_t* length, ModbusResponseApdu& apdu) {
  // The answer and its length are zeroed first, so a failure hands back an empty answer.
  std::memset(apdu.bytes, 0, sizeof apdu.bytes);
  if (length) *length = 0;
  if (request_.empty()) return Fail(kNoRequest, LoadString(res::kDrvNoRequest));
  Bytes pdu;
  uint8_t from = 0;
  int code = kNotConnected;
  // With no open line the code stays kNotConnected, and no message is recorded.
  if (line_ == Line::Serial && serial_.IsOpen())
    code = ReceiveRtu(pdu, from);
  else if (line_ == Line::Tcp && tcp_.IsOpen())
    code = ReceiveTcp(pdu, from);
  if (code == kOk) code = Finish(pdu, from, slave, length, apdu);
  // The request is cleared whatever the result, so each request gets exactly one
  // GetModbusResponse.
  request_.clear();
  return code;
}

int ModbusDriver::Finish(const Bytes& pdu, uint8_t from, uint8_t& slave, uint32_t* length,
                         ModbusResponseApdu& apdu) {
  // An answer from another slave is refused before its PDU is examined.
  if (from != requestSlave_)
    return Fail(kMismatch, StrPrintf(LoadString(res::kDrvOtherSlave), from, requestSlave_));
  switch (modbus::CheckAnswer(request_, pdu.data(), pdu.size())) {
  case modbus::AnswerStatus::Ok:
    break;
  case modbus::AnswerStatus::Exception:
    // An exception answer returns 0x80 plus its exception code, so code 2 returns 0x82.
    return Fail(kExceptionBase + pdu[1], StrPrintf(LoadString(res::kDrvException), pdu[1]));
  case modbus::AnswerStatus::Malformed:
    return Fail(kMalformed, LoadString(res::kDrvMalformed));
  case modbus::AnswerStatus::Mismatch:
    return Fail(kMismatch, LoadString(res::kDrvMismatch));
  }
  std::memcpy(apdu.bytes, pdu.data(), pdu.size());
  // In a Read Holding answer, the byte count is at pdu[1] and the values start at byte 2, so a
  // count of 20 converts 10 words.
  if (pdu[0] == modbus::kReadHoldingRegisters) {
    WordsToHost(apdu.bytes + 2, pdu[1] / 2u);
  } else if (pdu[0] == modbus::kReadFileRecord) {
    // Each file-record sub-answer is a length byte, a reference type byte and the data, and the
    // length includes the type byte. A length of 21 therefore holds 10 words starting 2 bytes
    // after the length byte, and the next sub-answer starts 22 bytes further on.
    for (size_t pos = 2; pos < pdu.size(); pos += 1u + pdu[pos])
      WordsToHost(apdu.bytes + pos + 2, (pdu[pos] - 1u) / 2);
  }
  slave = from;
  if (length) *length = static_cast<uint32_t>(pdu.size());
  return kOk;
}

} // namespace qel::driver
