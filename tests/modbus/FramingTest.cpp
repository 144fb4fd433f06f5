// RTU and TCP framing: CRC, frame sizing from partial bytes, reassembly.
#include <gtest/gtest.h>

#include "modbus/Crc16.h"
#include "modbus/Requests.h"
#include "modbus/RtuFrame.h"
#include "modbus/TcpFrame.h"

using namespace qel::modbus;

// The exact bytes of two read requests are pinned: the unit address, then the PDU, then the two
// CRC bytes. A single flipped bit in the body must make RtuCrcOk fail. A 3-byte buffer is refused
// outright because it cannot hold a CRC after any content.
TEST(Rtu, FramesCarryTheCrcLowByteFirst) {
  // Reference frames (CRC computed by an independent implementation).
  EXPECT_EQ(RtuEncode(1, ReadHoldingRequest(0, 1)),
            (Bytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A}));
  // Start 2000 and count 120 appear high byte first, as 0x07D0 and 0x0078, like every 16-bit
  // Modbus field. Only the CRC that follows them goes low byte first.
  EXPECT_EQ(RtuEncode(1, ReadHoldingRequest(2000, 120)),
            (Bytes{0x01, 0x03, 0x07, 0xD0, 0x00, 0x78, 0x45, 0x65}));
  Bytes frame = RtuEncode(7, ReadDeviceIdRequest(1, 0));
  EXPECT_TRUE(RtuCrcOk(frame.data(), frame.size()));
  frame[2] ^= 0x01;
  EXPECT_FALSE(RtuCrcOk(frame.data(), frame.size()));
  EXPECT_FALSE(RtuCrcOk(frame.data(), 3)); // too short to hold a CRC
}

// RtuFrameLength returns 0 while more bytes are needed to know the length. Once the header fixes
// it, it returns the whole frame size including the CRC. It returns -1 for a function it does not
// size. The flag says whether the bytes are an answer or a request.
TEST(Rtu, FrameLengthFromTheBytesReceivedSoFar) {
  struct Case {
    Bytes head;
    bool answer;
    int length;
  };
  // Worked sizes: a read answer with count 0xF0 = 240 is 1 + 1 + 1 + 240 + 2 = 245. A file answer
  // with count 0xF4 is 3 + 244 + 2 = 249. A device-id answer needs its object count (index 7):
  // with none it is 8 + 2 = 10. With one object it also needs that object's length byte (index 9),
  // so length 5 gives 8 + 2 + 5 + 2 = 17. A write request needs its byte count (index 6), so 4
  // gives 7 + 4 + 2 = 13.
  const Case cases[] = {
      {{}, true, 0},
      {{0x01}, true, 0},
      {{0x01, 0x03}, true, 0},         // byte count still missing
      {{0x01, 0x03, 0xF0}, true, 245}, // 1 + 1 + 1 + 240 + 2
      {{0x01, 0x83}, true, 5},         // exception
      {{0x01, 0x10}, true, 8},         // write answer
      {{0x01, 0x14, 0xF4}, true, 249}, // file record answer
      {{0x01, 0x2B, 0x0E, 0x01, 0x83, 0x00, 0x00}, true, 0},
      {{0x01, 0x2B, 0x0E, 0x01, 0x83, 0x00, 0x00, 0x00}, true, 10}, // no object
      {{0x01, 0x2B, 0x0E, 0x01, 0x83, 0x00, 0x00, 0x01, 0x04}, true, 0},
      {{0x01, 0x2B, 0x0E, 0x01, 0x83, 0x00, 0x00, 0x01, 0x04, 0x05}, true, 17},
      {{0x01, 0x06}, true, -1}, // a function we do not size
      {{0x01, 0x03}, false, 8},
      {{0x01, 0x10, 0x07, 0xD0, 0x00, 0x02}, false, 0},
      {{0x01, 0x10, 0x07, 0xD0, 0x00, 0x02, 0x04}, false, 13},
      {{0x01, 0x14, 0x07}, false, 12},
      {{0x01, 0x2B}, false, 7},
      {{0x01, 0x05}, false, -1},
  };
  // Each failure names its case by head size and direction, since the rows carry no names.
  for (const auto& c : cases)
    EXPECT_EQ(RtuFrameLength(c.head.data(), c.head.size(), c.answer), c.length)
        << "case of " << c.head.size() << " bytes, answer " << c.answer;
}

// An answer assembler stays Partial until a frame's last byte arrives. It then hands out finished
// frames one per Take, staying Complete while another whole frame is buffered.
TEST(Rtu, AssemblerCutsFramesFedInPieces) {
  const Bytes a = RtuEncode(1, Bytes{0x03, 0x04, 0x00, 0x01, 0x00, 0x02});
  const Bytes b = RtuEncode(1, Bytes{0x83, 0x02});
  Bytes stream = a;
  stream.insert(stream.end(), b.begin(), b.end());
  RtuAssembler in(true);
  EXPECT_EQ(in.state(), RtuAssembler::State::Empty);
  for (size_t i = 0; i + 1 < a.size(); ++i) {
    in.Feed(&stream[i], 1);
    ASSERT_EQ(in.state(), RtuAssembler::State::Partial) << i;
  }
  // The last byte of a and all of b arrive in one Feed, so the split must come from a's computed
  // length, not from the Feed boundary.
  in.Feed(&stream[a.size() - 1], stream.size() - a.size() + 1);
  ASSERT_EQ(in.state(), RtuAssembler::State::Complete);
  EXPECT_EQ(in.Take(), a);
  ASSERT_EQ(in.state(), RtuAssembler::State::Complete);
  EXPECT_EQ(in.Take(), b);
  EXPECT_EQ(in.state(), RtuAssembler::State::Empty);

  // Function 0x06 is one RtuFrameLength returns -1 for, so the assembler reports Unsized and Take
  // returns every buffered byte.
  const uint8_t odd[] = {0x01, 0x06, 0x00};
  in.Feed(odd, sizeof odd);
  EXPECT_EQ(in.state(), RtuAssembler::State::Unsized);
  EXPECT_EQ(in.Take().size(), 3u); // after the silence, everything
}

// The MBAP header is the transaction id, protocol 0, and a length of 6: the unit byte plus the
// 5-byte PDU. Then comes the unit, all high byte first.
TEST(Tcp, HeaderAndReassembly) {
  const Bytes frame = TcpEncode(0x1234, 5, ReadHoldingRequest(100, 26));
  EXPECT_EQ(frame, (Bytes{0x12, 0x34, 0x00, 0x00, 0x00, 0x06, 0x05, 0x03, 0x00, 0x64, 0x00, 0x1A}));
  TcpAssembler in;
  in.Feed(frame.data(), 3);
  EXPECT_EQ(in.state(), TcpAssembler::State::Partial);
  in.Feed(frame.data() + 3, frame.size() - 3);
  // A whole second frame fed right behind the first is queued, so two Takes succeed and the third
  // finds nothing.
  in.Feed(frame.data(), frame.size()); // a second one right behind
  Mbap h;
  Bytes pdu;
  ASSERT_TRUE(in.Take(h, pdu));
  EXPECT_EQ(h.transaction, 0x1234);
  EXPECT_EQ(h.unit, 5);
  EXPECT_EQ(pdu, ReadHoldingRequest(100, 26));
  ASSERT_TRUE(in.Take(h, pdu));
  EXPECT_FALSE(in.Take(h, pdu));

  // Headers that cannot start a frame: protocol not 0, impossible lengths.
  const Bytes bad[] = {{0, 1, 0, 1, 0, 6, 1}, {0, 1, 0, 0, 0, 1, 1}, {0, 1, 0, 0, 0x01, 0x00, 1}};
  // The three headers are rejected for protocol 1, for length 1 (a unit byte and no function), and
  // for length 0x0100 = 256. Each is fed to a fresh assembler so one Invalid state cannot carry
  // into the next case.
  for (const auto& b : bad) {
    TcpAssembler t;
    t.Feed(b.data(), b.size());
    EXPECT_EQ(t.state(), TcpAssembler::State::Invalid);
  }
}
