// The driver facing a scripted peer that answers whatever the table says:
// good answers, damaged ones, answers to someone else, silence. Every
// case must end in the right result code, none in a crash or a read past
// the bytes received.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include "driver/DriverCodes.h"
#include "driver/ModbusDriver.h"
#include "modbus/RtuFrame.h"
#include "modbus/TcpFrame.h"

using namespace qel::driver;
using qel::modbus::Bytes;

namespace {

// Reads what the driver sent (waits a little for it).
Bytes ReadSent(int fd) {
  Bytes out;
  uint8_t buf[512];
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, out.empty() ? 5000 : 100) > 0) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  return out;
}

void WriteAll(int fd, const Bytes& b) {
  ASSERT_EQ(write(fd, b.data(), b.size()), static_cast<ssize_t>(b.size()));
}

Bytes Cut(Bytes b, size_t n) {
  b.resize(n);
  return b;
}

// A read answer announcing 255 bytes, followed by far more than a frame.
Bytes Oversized() {
  Bytes b{0x01, 0x03, 0xFF};
  b.resize(300, 0x55);
  return b;
}

Bytes WithRawCrc(Bytes frame) { // frame given without CRC, whatever it holds
  return qel::modbus::RtuEncode(frame[0], Bytes(frame.begin() + 1, frame.end()));
}

struct PtyPeer {
  int master = -1, slave = -1;
  std::string name;
  PtyPeer() {
    char path[128];
    if (openpty(&master, &slave, path, nullptr, nullptr) == 0) {
      termios tio{};
      tcgetattr(slave, &tio);
      cfmakeraw(&tio);
      tcsetattr(slave, TCSANOW, &tio);
      name = path;
    }
  }
  ~PtyPeer() {
    close(master);
    close(slave);
  }
};

} // namespace

TEST(AnswerReception, RtuAnswersFromAScriptedPeer) {
  PtyPeer peer;
  ASSERT_FALSE(peer.name.empty());
  DriverSettings s;
  s.comDevice = [&](int) { return peer.name; };
  ModbusDriver d(s);
  ASSERT_EQ(d.Connect("MBS01:1"), kOk);
  ASSERT_NE(d.SetModbusDriverConf("COM1,19200,E,8,1,400,AUTO"), 0) << d.LastError();

  const Bytes good = qel::modbus::RtuEncode(1, {0x03, 0x04, 0x12, 0x34, 0x56, 0x78});
  Bytes badCrc = good;
  badCrc.back() ^= 0xFF;
  Bytes noisy{0x00};
  noisy.insert(noisy.end(), good.begin(), good.end());
  struct Case {
    const char* what;
    Bytes answer;
    int code;
  };
  const Case cases[] = {
      {"good", good, kOk},
      {"wrong CRC", badCrc, kBadCrc},
      {"another slave", qel::modbus::RtuEncode(2, {0x03, 0x04, 0x12, 0x34, 0x56, 0x78}), kMismatch},
      {"exception", qel::modbus::RtuEncode(1, {0x83, 0x02}), kExceptionBase + 2},
      {"cut short", Cut(good, 5), kMalformed},
      {"count above the bytes", WithRawCrc({0x01, 0x03, 0x04, 0x12, 0x34}), kMalformed},
      {"more registers than asked", WithRawCrc({0x01, 0x03, 0x06, 0, 1, 0, 2, 0, 3}), kMismatch},
      {"unknown function", WithRawCrc({0x01, 0x06, 0x07, 0xD0, 0x00, 0x01}), kMismatch},
      {"noise before the answer", noisy, kBadCrc},
      {"byte count that cannot fit a frame", Oversized(), kMalformed},
      {"silence", {}, kTimeout},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(d.ReadHoldingRegisters_Req(2000, 2), kOk) << c.what;
    EXPECT_EQ(ReadSent(peer.master), qel::modbus::RtuEncode(1, {0x03, 0x07, 0xD0, 0x00, 0x02}));
    if (!c.answer.empty()) WriteAll(peer.master, c.answer);
    ModbusResponseApdu apdu;
    std::memset(apdu.bytes, 0xEE, sizeof apdu.bytes);
    uint8_t from = 0;
    uint32_t length = 0;
    EXPECT_EQ(d.GetModbusResponse(from, &length, apdu), c.code) << c.what;
    if (c.code == kOk) {
      // Function code, byte count, then the registers in host order.
      uint16_t words[2];
      std::memcpy(words, apdu.bytes + 2, 4);
      EXPECT_EQ(apdu.bytes[0], 0x03);
      EXPECT_EQ(apdu.bytes[1], 4);
      EXPECT_EQ(words[0], 0x1234);
      EXPECT_EQ(words[1], 0x5678);
      EXPECT_EQ(length, 6u);
      EXPECT_EQ(from, 1);
    } else {
      EXPECT_EQ(apdu.bytes[0], 0) << c.what; // a failed answer leaves nothing behind
    }
  }

  // File records: the record's registers from byte 4, in host order.
  ReadFileRecordDesc desc;
  desc.fileNumber = 3;
  desc.recordLength = 2;
  ASSERT_EQ(d.ReadFileRecord_Req(1, &desc), kOk);
  EXPECT_EQ(ReadSent(peer.master),
            qel::modbus::RtuEncode(1, {0x14, 0x07, 0x06, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02}));
  WriteAll(peer.master,
           qel::modbus::RtuEncode(1, {0x14, 0x06, 0x05, 0x06, 0xAB, 0xCD, 0x00, 0x01}));
  ModbusResponseApdu apdu;
  uint8_t from = 0;
  ASSERT_EQ(d.GetModbusResponse(from, nullptr, apdu), kOk) << d.LastError();
  uint16_t words[2];
  std::memcpy(words, apdu.bytes + 4, 4);
  EXPECT_EQ(words[0], 0xABCD);
  EXPECT_EQ(words[1], 0x0001);

  // An identification whose object runs past the end of the answer.
  ASSERT_EQ(d.ReadDeviceIdentification_Req(1, 0), kOk);
  ReadSent(peer.master);
  WriteAll(peer.master, qel::modbus::RtuEncode(1, {0x2B, 0x0E, 0x01, 0x83, 0, 0, 1, 4, 9, 'K'}));
  EXPECT_EQ(d.GetModbusResponse(from, nullptr, apdu), kMalformed);
}

TEST(AnswerReception, RequestsOutsideTheProtocolAreRefused) {
  ModbusDriver d{DriverSettings{}};
  const uint16_t values[124] = {};
  ReadFileRecordDesc desc;
  desc.recordLength = 125; // would not fit in one answer
  EXPECT_EQ(d.ReadHoldingRegisters_Req(2000, 1), kNotConnected);
  EXPECT_EQ(d.ReadHoldingRegisters_Req(2000, 0), kBadArgument);
  EXPECT_EQ(d.ReadHoldingRegisters_Req(2000, 126), kBadArgument);
  EXPECT_EQ(d.WriteMultipleRegisters_Req(2000, 124, values), kBadArgument);
  EXPECT_EQ(d.WriteMultipleRegisters_Req(2000, 1, nullptr), kBadArgument);
  EXPECT_EQ(d.ReadFileRecord_Req(1, &desc), kBadArgument);
  desc.recordLength = 10;
  desc.referenceType = 5;
  EXPECT_EQ(d.ReadFileRecord_Req(1, &desc), kBadArgument);
  EXPECT_EQ(d.ReadDeviceIdentification_Req(0, 0), kBadArgument);
  d.SetModbusSlave(0);
  EXPECT_EQ(d.ReadHoldingRegisters_Req(2000, 1), kBadArgument);
  // A line configuration needs a serial address first, and a good text.
  EXPECT_EQ(d.SetModbusDriverConf("COM1,19200,E,8,1,2000,20"), 0);
  EXPECT_EQ(d.Connect("MBS01:1"), kOk);
  EXPECT_EQ(d.SetModbusDriverConf("COM1,19200,E,8,1,2000,20,extra"), 0);
  EXPECT_FALSE(d.LastError().empty());
  EXPECT_EQ(d.Connect("MBX:1"), kBadArgument);
}

TEST(AnswerReception, TcpAnswersFromAScriptedPeer) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  DriverSettings s;
  s.tcpPort = ntohs(addr.sin_port);
  s.tcpAnswerTimeoutMs = 400;
  ModbusDriver d(s);
  ASSERT_EQ(d.Connect("MBT:127.0.0.1"), kOk) << d.LastError();
  int peer = accept(listener, nullptr, nullptr);
  ASSERT_GE(peer, 0);

  const Bytes pdu{0x03, 0x02, 0x00, 0x07};
  // Each case answers the request whose transaction id is `tid`.
  struct Case {
    const char* what;
    std::function<Bytes(uint16_t)> answer;
    int code;
  };
  const Case cases[] = {
      {"good", [&](uint16_t t) { return qel::modbus::TcpEncode(t, 1, pdu); }, kOk},
      {"a late answer first",
       [&](uint16_t t) {
         Bytes b = qel::modbus::TcpEncode(static_cast<uint16_t>(t - 1), 1, {0x03, 0x02, 9, 9});
         const Bytes g = qel::modbus::TcpEncode(t, 1, pdu);
         b.insert(b.end(), g.begin(), g.end());
         return b;
       },
       kOk},
      {"another unit", [&](uint16_t t) { return qel::modbus::TcpEncode(t, 2, pdu); }, kMismatch},
      {"length beyond the bytes",
       [&](uint16_t t) { return Cut(qel::modbus::TcpEncode(t, 1, pdu), 9); }, kTimeout},
      {"not Modbus",
       [&](uint16_t t) {
         Bytes b = qel::modbus::TcpEncode(t, 1, pdu);
         b[3] = 1; // protocol identifier
         return b;
       },
       kMalformed},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(d.ReadHoldingRegisters_Req(2000, 1), kOk) << c.what;
    const Bytes sent = ReadSent(peer);
    ASSERT_EQ(sent.size(), 12u) << c.what;
    WriteAll(peer, c.answer(static_cast<uint16_t>(sent[0] << 8 | sent[1])));
    ModbusResponseApdu apdu;
    uint8_t from = 0;
    EXPECT_EQ(d.GetModbusResponse(from, nullptr, apdu), c.code) << c.what;
  }
  // After the stream went out of step the driver starts a new connection.
  close(peer);
  ASSERT_EQ(d.ReadHoldingRegisters_Req(2000, 1), kOk) << d.LastError();
  peer = accept(listener, nullptr, nullptr);
  const Bytes sent = ReadSent(peer);
  ASSERT_EQ(sent.size(), 12u);
  close(peer); // and the cabinet hangs up without answering
  ModbusResponseApdu apdu;
  uint8_t from = 0;
  EXPECT_EQ(d.GetModbusResponse(from, nullptr, apdu), kLineError);
  close(listener);
}
