// Request and answer PDUs, and the checks that stand between an answer
// received from a cabinet and any code that reads it.
#include <gtest/gtest.h>

#include "modbus/AnswerCheck.h"
#include "modbus/Requests.h"
#include "modbus/ServerPdu.h"

using namespace qel::modbus;

namespace {

// These are the requests every answer row is checked against. They read two registers at 2000,
// write the two values there, read a file sub-request of length 2, and ask for device
// identification with read code 1 from object 0.
const Bytes kReadTwo = ReadHoldingRequest(2000, 2);
const uint16_t kTwoValues[] = {0x0102, 0x0304};
const Bytes kWriteTwo = WriteMultipleRequest(2000, kTwoValues, 2);
const FileSubRequest kFileSub{0, 0, 2};
const Bytes kFileTwo = ReadFileRecordRequest(&kFileSub, 1);
const Bytes kIdentify = ReadDeviceIdRequest(1, 0);

// A row points at its request instead of copying it. The request constants are namespace-scope
// objects that outlive the table.
struct AnswerCase {
  const char* what;
  const Bytes* request;
  Bytes answer;
  AnswerStatus expected;
};

} // namespace

// The write carries byte count 4, which is 2 registers × 2 bytes. The file request carries byte
// count 7, then one 7-byte sub-request: reference type 6, file, record, length 2. The
// identification request is MEI type 0x0E, read code 1 and object id 0.
TEST(Pdu, RequestsAreEncodedAsTheProtocolSays) {
  EXPECT_EQ(kReadTwo, (Bytes{0x03, 0x07, 0xD0, 0x00, 0x02}));
  EXPECT_EQ(kWriteTwo, (Bytes{0x10, 0x07, 0xD0, 0x00, 0x02, 0x04, 0x01, 0x02, 0x03, 0x04}));
  EXPECT_EQ(kFileTwo, (Bytes{0x14, 0x07, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02}));
  EXPECT_EQ(kIdentify, (Bytes{0x2B, 0x0E, 0x01, 0x00}));
}

// Truncated, oversized and inconsistent answers: each must be refused
// before anything reads it (sanitizers would see a read past the bytes).
TEST(Pdu, AnswerCheckTable) {
  using S = AnswerStatus;
  // Malformed marks bytes that cannot be a well-formed answer: wrong total size, counts past the
  // end, odd data lengths, a wrong reference type, or an object count not matched by its objects.
  // Mismatch marks a well-formed answer that does not fit its request, such as another function,
  // fewer registers, another address or count, or another MEI or read code. Exception takes only
  // the request's function with 0x80 set plus exactly one code byte, so 0x90 against a 0x03 read
  // is Mismatch.
  const AnswerCase cases[] = {
      {"read ok", &kReadTwo, {0x03, 0x04, 0, 1, 0, 2}, S::Ok},
      {"read empty", &kReadTwo, {}, S::Malformed},
      {"read no count", &kReadTwo, {0x03}, S::Malformed},
      {"read short", &kReadTwo, {0x03, 0x04, 0, 1, 0}, S::Malformed},
      {"read long", &kReadTwo, {0x03, 0x04, 0, 1, 0, 2, 0}, S::Malformed},
      {"read count past end", &kReadTwo, {0x03, 0xFF, 0, 1, 0, 2}, S::Malformed},
      {"read odd count", &kReadTwo, {0x03, 0x03, 0, 1, 0}, S::Malformed},
      {"read fewer registers", &kReadTwo, {0x03, 0x02, 0, 1}, S::Mismatch},
      {"read other function", &kReadTwo, {0x04, 0x04, 0, 1, 0, 2}, S::Mismatch},
      {"exception", &kReadTwo, {0x83, 0x02}, S::Exception},
      {"exception cut", &kReadTwo, {0x83}, S::Malformed},
      {"exception long", &kReadTwo, {0x83, 0x02, 0x00}, S::Malformed},
      {"other exception", &kReadTwo, {0x90, 0x02}, S::Mismatch},
      {"write ok", &kWriteTwo, {0x10, 0x07, 0xD0, 0x00, 0x02}, S::Ok},
      {"write short", &kWriteTwo, {0x10, 0x07, 0xD0, 0x00}, S::Malformed},
      {"write long", &kWriteTwo, {0x10, 0x07, 0xD0, 0x00, 0x02, 0x00}, S::Malformed},
      {"write other address", &kWriteTwo, {0x10, 0x07, 0xD1, 0x00, 0x02}, S::Mismatch},
      {"write other count", &kWriteTwo, {0x10, 0x07, 0xD0, 0x00, 0x01}, S::Mismatch},
      {"file ok", &kFileTwo, {0x14, 0x06, 0x05, 0x06, 0, 1, 0, 2}, S::Ok},
      {"file no sub-response", &kFileTwo, {0x14, 0x00}, S::Malformed},
      {"file total past end", &kFileTwo, {0x14, 0x07, 0x05, 0x06, 0, 1, 0, 2}, S::Malformed},
      {"file sub past end", &kFileTwo, {0x14, 0x06, 0x07, 0x06, 0, 1, 0, 2}, S::Malformed},
      {"file sub length 0", &kFileTwo, {0x14, 0x02, 0x00, 0x06}, S::Malformed},
      {"file odd data", &kFileTwo, {0x14, 0x05, 0x04, 0x06, 0, 1, 0}, S::Malformed},
      {"file wrong type", &kFileTwo, {0x14, 0x06, 0x05, 0x07, 0, 1, 0, 2}, S::Malformed},
      {"file fewer registers", &kFileTwo, {0x14, 0x04, 0x03, 0x06, 0, 1}, S::Mismatch},
      {"file trailing bytes", &kFileTwo, {0x14, 0x08, 0x05, 0x06, 0, 1, 0, 2, 0, 0}, S::Malformed},
      {"file header only", &kFileTwo, {0x14}, S::Malformed},
      {"id ok", &kIdentify, {0x2B, 0x0E, 0x01, 0x83, 0, 0, 2, 0, 1, 'A', 4, 1, 'B'}, S::Ok},
      {"id no object", &kIdentify, {0x2B, 0x0E, 0x01, 0x83, 0, 0, 0}, S::Ok},
      {"id header cut", &kIdentify, {0x2B, 0x0E, 0x01, 0x83, 0, 0}, S::Malformed},
      {"id fewer objects", &kIdentify, {0x2B, 0x0E, 0x01, 0x83, 0, 0, 3, 0, 1, 'A'}, S::Malformed},
      {"id length past end",
       &kIdentify,
       {0x2B, 0x0E, 0x01, 0x83, 0, 0, 1, 0, 9, 'A'},
       S::Malformed},
      {"id id without length", &kIdentify, {0x2B, 0x0E, 0x01, 0x83, 0, 0, 1, 0}, S::Malformed},
      {"id trailing byte",
       &kIdentify,
       {0x2B, 0x0E, 0x01, 0x83, 0, 0, 1, 0, 1, 'A', 0},
       S::Malformed},
      {"id other MEI", &kIdentify, {0x2B, 0x0D, 0x01, 0x83, 0, 0, 0}, S::Mismatch},
      {"id other read code", &kIdentify, {0x2B, 0x0E, 0x02, 0x83, 0, 0, 0}, S::Mismatch},
  };
  for (const auto& c : cases) {
    // A copy of exactly the answer's size, so that a read past it shows.
    const std::vector<uint8_t> bytes(c.answer);
    // An empty answer is passed as nullptr, so CheckAnswer must decide from the size alone and
    // never touch the pointer.
    EXPECT_EQ(CheckAnswer(*c.request, bytes.empty() ? nullptr : bytes.data(), bytes.size()),
              c.expected)
        << c.what;
  }
  // 254 bytes is beyond the 253-byte Modbus PDU limit, so the answer is refused whatever the bytes
  // hold.
  const Bytes oversized(254, 0x03);
  EXPECT_EQ(CheckAnswer(kReadTwo, oversized.data(), oversized.size()), S::Malformed);
}

// ParseRequest returns 0 on success, or else the exception code a server would send back. Illegal
// data value covers register counts of 0 or 126, cut PDUs, and byte counts that disagree with the
// count or with whole 7-byte file sub-requests. Illegal data address covers a reference type other
// than 6. Illegal function covers an unknown function or MEI type.
TEST(Pdu, ServerParsesRequestsAndRefusesInconsistentOnes) {
  struct Case {
    const char* what;
    Bytes pdu;
    uint8_t code;
  };
  const Case cases[] = {
      {"read", ReadHoldingRequest(100, 26), 0},
      {"read 0", ReadHoldingRequest(100, 0), kIllegalDataValue},
      {"read 126", ReadHoldingRequest(100, 126), kIllegalDataValue},
      {"read cut", {0x03, 0x00, 0x64, 0x00}, kIllegalDataValue},
      {"write", kWriteTwo, 0},
      {"write count disagrees",
       {0x10, 0x07, 0xD0, 0x00, 0x03, 0x04, 1, 2, 3, 4},
       kIllegalDataValue},
      {"write bytes missing", {0x10, 0x07, 0xD0, 0x00, 0x02, 0x04, 1, 2, 3}, kIllegalDataValue},
      {"file", kFileTwo, 0},
      {"file type 5", {0x14, 0x07, 0x05, 0, 0, 0, 0, 0, 2}, kIllegalDataAddress},
      {"file length 0", {0x14, 0x07, 0x06, 0, 0, 0, 0, 0, 0}, kIllegalDataValue},
      {"file too long for one answer", {0x14, 0x07, 0x06, 0, 0, 0, 0, 0, 126}, kIllegalDataValue},
      {"file bytes not 7n", {0x14, 0x06, 0x06, 0, 0, 0, 0, 0}, kIllegalDataValue},
      {"identify", kIdentify, 0},
      {"other MEI", {0x2B, 0x0D, 0x01, 0x00}, kIllegalFunction},
      {"unknown function", {0x05, 0x00, 0x01, 0xFF, 0x00}, kIllegalFunction},
  };
  // A fresh Request is used for each row, so no decoded field carries over between cases.
  for (const auto& c : cases) {
    Request r;
    EXPECT_EQ(ParseRequest(c.pdu.data(), c.pdu.size(), r), c.code) << c.what;
  }
  // After a successful parse, the write start and values are decoded as given. The file request
  // yields one sub-request of length 2.
  Request r;
  ASSERT_EQ(ParseRequest(kWriteTwo.data(), kWriteTwo.size(), r), 0);
  EXPECT_EQ(r.start, 2000);
  EXPECT_EQ(r.values, (std::vector<uint16_t>{0x0102, 0x0304}));
  ASSERT_EQ(ParseRequest(kFileTwo.data(), kFileTwo.size(), r), 0);
  ASSERT_EQ(r.files.size(), 1u);
  EXPECT_EQ(r.files[0].length, 2);
}

// Answers the server side builds go through the master's CheckAnswer, so both ends must agree on
// every layout.
TEST(Pdu, AnswersOfTheServerPassTheMasterCheck) {
  const uint16_t values[] = {1, 2};
  // The temporary answer lives to the end of the full expression, so its data() with size 6
  // (function, count, 4 data bytes) stays valid for the call.
  EXPECT_EQ(CheckAnswer(kReadTwo, ReadHoldingAnswer(values, 2).data(), 6), AnswerStatus::Ok);
  const Bytes file = ReadFileRecordAnswer({{7, 8}});
  // The total is byte count 6, then one sub-response of length 5: the type byte plus 4 data bytes.
  // It holds type 6 and registers 7 and 8.
  EXPECT_EQ(file, (Bytes{0x14, 0x06, 0x05, 0x06, 0, 7, 0, 8}));
  const Bytes w = WriteMultipleAnswer(2000, 2);
  EXPECT_EQ(CheckAnswer(kWriteTwo, w.data(), w.size()), AnswerStatus::Ok);

  // Objects that do not fit in one answer are left for a follow-up.
  std::vector<DeviceObject> objects;
  // Four 100-byte objects cannot share one PDU. Each costs 2 + 100 bytes after a 7-byte header, so
  // two fill 211 bytes and a third would reach 313.
  for (uint8_t id = 0; id < 4; ++id)
    objects.push_back({id, Bytes(100, 'x')});
  const Bytes id = DeviceIdAnswer(1, 0x83, objects);
  EXPECT_LE(id.size(), kMaxPduSize);
  // Byte 4 is "more follows", byte 5 the next object id, and byte 6 the number of objects carried.
  EXPECT_EQ(id[4], 0xFF); // more follows
  EXPECT_EQ(id[5], 2);    // from object 2
  EXPECT_EQ(id[6], 2);
  EXPECT_EQ(CheckAnswer(kIdentify, id.data(), id.size()), AnswerStatus::Ok);
}
