// Register writes, configuration transfers, status commands and the
// logbook read, over scripted cabinets.
#include <cstring>
#include <gtest/gtest.h>

#include "LinkTestSupport.h"
#include "config/Document.h"
#include "transfer/DocumentTransfer.h"

namespace {

using namespace qel;
using linktest::FakeLink;
using linktest::RecordingUi;
using linktest::SentRequest;

// Tests drive the link's transfers over a scripted cabinet and then inspect two things: the
// requests it sent, filtered by function code, and the registers the cabinet holds. Configuration
// transfers map the record onto registers 2000 onward, two bytes per register with the even byte
// high, in chunks of at most 120 registers. FailAnswers and RefuseFunction script lost or refused
// answers, which shows how the retry budgets behave across a whole transfer. The logbook is read
// as numbered files of 120 registers after its length is read at register 8000.
std::vector<SentRequest> Writes(FakeLink& f) {
  std::vector<SentRequest> out;
  for (const auto& r : f.line().Requests())
    if (r.function == 0x10) out.push_back(r);
  return out;
}

class Transfer : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(f.StartOnBlankCabinet(1));
    // Park the poll thread's own traffic out of the way of the counts.
    f.line().ClearRequests();
  }
  std::vector<uint16_t> CabinetRegisters(int first, int count) {
    std::lock_guard g(f.line().lock());
    auto& r = f.line().cabinets[1].registers;
    // Copies count registers starting at first; the caller keeps the range inside the cabinet's
    // register vector.
    return {r.begin() + first, r.begin() + first + count};
  }
  FakeLink f;
};

TEST_F(Transfer, AFullRecordGoesAs20ChunksOf120And52AndReadsBackIdentical) {
  ConfigRecord& rec = f.record();
  for (size_t i = 0; i < kConfigRecordSize; ++i)
    rec.Bytes()[i] = static_cast<uint8_t>(i * 7 + 3);
  // Taken before the write so the reread can be compared with exactly what was sent.
  const std::vector<uint8_t> sent(rec.Bytes(), rec.Bytes() + kConfigRecordSize);
  ASSERT_TRUE(f.link().WriteConfiguration());
  const auto writes = Writes(f);
  // The record is 2452 registers (4904 bytes): 20 chunks of 120 and one of 52, each one write
  // request.
  ASSERT_EQ(writes.size(), 21u);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(writes[i].start, 2000 + 120 * i);
    EXPECT_EQ(writes[i].count, 120);
  }
  EXPECT_EQ(writes[20].start, 4400);
  EXPECT_EQ(writes[20].count, 52);
  EXPECT_EQ(CabinetRegisters(2000, 2452), linktest::RecordRegisters(rec));

  // Zeroing the record means the reread must restore every byte.
  std::memset(rec.Bytes(), 0, kConfigRecordSize);
  ASSERT_TRUE(f.link().ReadConfiguration());
  EXPECT_EQ(std::vector<uint8_t>(rec.Bytes(), rec.Bytes() + kConfigRecordSize), sent);
}

TEST_F(Transfer, ShortAndOddWritesCoverExactlyTheRegistersHoldingTheBytes) {
  const uint8_t data[] = {0xA1, 0xB2, 0xC3, 0xD4, 0xE5};
  // Byte offset b lies in register b/2, high at even offsets: an even offset with an odd count
  // pads the last low byte with zero, and an odd offset starts at the register holding it, whose
  // high byte is taken from the byte just before from, hence data + 1 with 0xA1 expected first.
  const struct {
    uint32_t offset, count;
    const uint8_t* from;
    int start;
    std::vector<uint16_t> values;
  } cases[] = {
      {4000, 1, data, 2000, {0xA100}},         // one byte, padded
      {4000, 3, data, 2000, {0xA1B2, 0xC300}}, // a 3-byte tail: 2 registers
      {4663, 2, data + 1, 2331, {0xA1B2}},     // odd offset: the register holding it
      {4663, 1, data + 1, 2331, {0xA1B2}},     // odd offset, one byte: not zeroed
      {4001, 3, data + 1, 2000, {0xA1B2, 0xC3D4}},
  };
  for (const auto& c : cases) {
    // Cleared per case so Writes holds only that case's request.
    f.line().ClearRequests();
    ASSERT_TRUE(f.link().WriteRegisters(c.offset, c.from, c.count)) << c.offset;
    const auto writes = Writes(f);
    ASSERT_EQ(writes.size(), 1u) << c.offset << "/" << c.count;
    EXPECT_EQ(writes[0].start, c.start);
    EXPECT_EQ(writes[0].values, c.values) << c.offset << "/" << c.count;
  }
}

TEST_F(Transfer, WritesShareARetryBudgetOfFourAndReportItsExhaustion) {
  const std::vector<uint8_t> image(4904, 0x11);
  // Four failed write answers fit within the budget shared by all 21 chunks, each costing one
  // repeated request.
  f.line().FailAnswers(4, 0x10);
  EXPECT_TRUE(f.link().WriteRegisters(4000, image.data(), 4904));
  EXPECT_EQ(Writes(f).size(), 25u); // 21 chunks and 4 repeats

  f.line().ClearRequests();
  // A fifth failure exhausts it: the transfer stops after five requests and returns false.
  f.line().FailAnswers(5, 0x10);
  EXPECT_FALSE(f.link().WriteRegisters(4000, image.data(), 4904));
  EXPECT_EQ(Writes(f).size(), 5u);

  f.line().ClearRequests();
  // A refused write function fails the transfer too; the refusal is reset with 0 afterwards.
  f.line().RefuseFunction(0x10);
  EXPECT_FALSE(f.link().WriteRegisters(4000, image.data(), 4904));
  f.line().RefuseFunction(0);
}

TEST_F(Transfer, ConfigurationReadsShareABudgetOfFiveAndKeepTheRecordOnFailure) {
  ConfigRecord& rec = f.record();
  // Five failed read answers at register 2000 are absorbed, and its high byte 0x41 lands in
  // cabinetId[0] as 'A'.
  f.line().FailAnswers(5, 3, 2000);
  std::memset(rec.Bytes(), 0x42, kConfigRecordSize);
  {
    std::lock_guard g(f.line().lock());
    f.line().cabinets[1].registers[2000] = 0x4142;
  }
  ASSERT_TRUE(f.link().ReadConfiguration());
  EXPECT_EQ(rec.cabinetId[0], 'A');

  std::memset(rec.Bytes(), 0x42, kConfigRecordSize);
  // Six failures on the last chunk at 4400 exhaust the budget after the earlier chunks were read,
  // yet cabinetId[0] keeps 0x42: the record is replaced only once the whole read succeeds.
  f.line().FailAnswers(6, 3, 4400);
  EXPECT_FALSE(f.link().ReadConfiguration());
  EXPECT_EQ(rec.cabinetId[0], 0x42);
}

TEST_F(Transfer, LoadingResetsAllEightLimitsWhenOneIsOutOfRange) {
  RecordingUi ui;
  CEclairagePublicDoc doc(f.record());
  ConfigRecord rec{};
  // Every limit sits at the high end of its range except limit 0 at 151; that single bad limit
  // sends all eight back to kRegulationLimitDefaults.
  for (int i = 0; i < 8; ++i)
    rec.regulationLimits[i] = kRegulationLimitSetterRange[i].high;
  rec.regulationLimits[0] = 151;
  {
    std::lock_guard g(f.line().lock());
    const auto regs = linktest::RecordRegisters(rec);
    std::copy(regs.begin(), regs.end(), f.line().cabinets[1].registers.begin() + 2000);
  }
  ASSERT_TRUE(LoadConfigFromDevice(doc, f.link()));
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(f.record().regulationLimits[i], kRegulationLimitDefaults[i]) << i;

  // With reads refused the load fails; the single message recorded is the transfer error, so the
  // successful load above reported nothing.
  f.line().RefuseFunction(3);
  EXPECT_FALSE(LoadConfigFromDevice(doc, f.link()));
  f.line().RefuseFunction(0);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].text, "Erreur lors du transfert de la configuration");
}

TEST_F(Transfer, SendingNeedsALocationAndTellsFailureFromSuccess) {
  RecordingUi ui;
  CEclairagePublicDoc doc(f.record());
  // A record with no geographic location is refused before any write, and the user is told why.
  std::memset(f.record().Bytes(), 0, kConfigRecordSize);
  EXPECT_EQ(SendConfigToDevice(doc, f.link()), kSendRefused);
  EXPECT_TRUE(Writes(f).empty());
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].text,
            "Avant transfert vers le QEL, une localisation géographique doit être définie");

  // One second of longitude is enough to count as a location.
  f.record().lonSec = 1;
  EXPECT_EQ(SendConfigToDevice(doc, f.link()), kSendDone);
  // A hundred failed write answers exceed the retry budget, which is reported as kSendFailed,
  // distinct from kSendRefused; FailAnswers(0) then clears the scripted failures.
  f.line().FailAnswers(100, 0x10);
  EXPECT_EQ(SendConfigToDevice(doc, f.link()), kSendFailed);
  f.line().FailAnswers(0);
}

TEST_F(Transfer, StatusCommandsWriteTheirRegistersInWireOrder) {
  CEclairagePublicDoc doc(f.record());
  {
    std::lock_guard g(f.line().lock());
    f.line().cabinets[1].registers[107] = 0x5001; // byte 14 = 0x50, byte 15 = 0x01
  }
  // Register 107 holds bytes 14 and 15; the wait ensures the live copy holds 0x50 so the flag is
  // set on the value last read.
  ASSERT_TRUE(linktest::WaitFor([&] {
    uint8_t b[2];
    return f.link().CopyLiveBytes(14, 2, b) && b[0] == 0x50;
  }));
  f.line().ClearRequests();
  ASSERT_TRUE(SendCommandFlag(doc, f.link()));
  // The command flag sets bit 1 of byte 14: 0x50 becomes 0x52 and byte 15 is untouched.
  EXPECT_EQ(CabinetRegisters(107, 1), std::vector<uint16_t>{0x5201});

  ASSERT_TRUE(SendDelayCommand(doc, f.link(), "70"));
  // Delays go as milliseconds over two registers, high word first: 70 s is 70000, which is 0x0001
  // and 0x1170.
  EXPECT_EQ(CabinetRegisters(116, 2), (std::vector<uint16_t>{0x0001, 0x1170})); // 70000
  ASSERT_TRUE(SendModeDelay(doc, f.link(), 2, "1"));
  // Mode 2's delay of 1 s is 1000 ms in registers 118 and 119.
  EXPECT_EQ(CabinetRegisters(118, 2), (std::vector<uint16_t>{0, 1000}));

  // UTC0 makes the local time the link encodes equal the UTC fields set below.
  qeltest::ScopedTz tz("UTC0");
  std::tm tm{};
  tm.tm_year = 2026 - 1900, tm.tm_mon = 4, tm.tm_mday = 4, tm.tm_hour = 21, tm.tm_min = 3;
  tm.tm_sec = 7;
  const std::time_t when = timegm(&tm);
  ASSERT_TRUE(WriteDateTimeA(doc, f.link(), when));
  // The time is four registers: the year less 2000, month and day as the two bytes of one
  // register, hour and minute likewise, then seconds in milliseconds, so 7 s is 7000.
  EXPECT_EQ(CabinetRegisters(108, 4), (std::vector<uint16_t>{0x001A, 0x0504, 0x1503, 7000}));

  ASSERT_TRUE(SendTimeZone(doc, f.link(), 14, true, when));
  EXPECT_EQ(f.record().clockOffsetMinutes, 720);
  // The offset is kept in the record and written at 2330, inside the configuration area, and the
  // time is sent again at 112 to 115 in the same layout.
  EXPECT_EQ(CabinetRegisters(2330, 2), (std::vector<uint16_t>{720, 0x0001}));
  EXPECT_EQ(CabinetRegisters(112, 4), (std::vector<uint16_t>{0x001A, 0x0504, 0x1503, 7000}));
}

TEST_F(Transfer, LogbookReadsAsFilesOf120Registers) {
  const struct {
    size_t length;
    size_t read;
    size_t files;
  } cases[] = {{0, 0, 0}, {121, 121, 2}, {327680, 327680, 2731}, {330000, 327680, 2731}};
  for (const auto& c : cases) {
    std::vector<uint16_t> logbook(c.length);
    for (size_t i = 0; i < c.length; ++i)
      logbook[i] = static_cast<uint16_t>(i * 31 + 5);
    {
      std::lock_guard g(f.line().lock());
      f.line().cabinets[1].logbook = logbook;
    }
    f.line().ClearRequests();
    // Prefilled with 0xEEEE so that only the prefix actually read is compared.
    std::vector<uint16_t> buffer(327680, 0xEEEE);
    ASSERT_EQ(f.link().ReadLogRecord(buffer.data(), buffer.size(), nullptr), c.read);
    std::vector<SentRequest> files;
    for (const auto& r : f.line().Requests())
      if (r.function == 0x14) files.push_back(r);
    ASSERT_EQ(files.size(), c.files) << c.length;
    if (c.length == 121) {
      // File requests carry a file number, not a register offset, so the second file starts at 1.
      EXPECT_EQ(files[0].start, 0);
      EXPECT_EQ(files[0].count, 120);
      EXPECT_EQ(files[1].start, 1);
      EXPECT_EQ(files[1].count, 1);
    }
    EXPECT_TRUE(
        std::equal(buffer.begin(), buffer.begin() + static_cast<long>(c.read), logbook.begin()));
  }
}

TEST_F(Transfer, LogbookAnswersAreRetriedTenTimes) {
  {
    std::lock_guard g(f.line().lock());
    f.line().cabinets[1].logbook.assign(240, 7);
  }
  std::vector<uint16_t> buffer(327680);
  // Ten failed file answers still give all 240 registers; an eleventh makes the read return
  // nullopt.
  f.line().FailAnswers(10, 0x14);
  EXPECT_EQ(f.link().ReadLogRecord(buffer.data(), buffer.size(), nullptr), 240u);
  f.line().FailAnswers(11, 0x14);
  EXPECT_EQ(f.link().ReadLogRecord(buffer.data(), buffer.size(), nullptr), std::nullopt);
}

TEST_F(Transfer, TheLogbookLengthIsRetriedAsTheFilesAre) {
  {
    std::lock_guard g(f.line().lock());
    f.line().cabinets[1].logbook.assign(240, 7);
  }
  std::vector<uint16_t> buffer(327680);
  // A lost length answer is no empty logbook.
  f.line().FailAnswers(1, 0x03, 8000);
  // The length is read with function 3 at register 8000, and a failed answer there is retried
  // rather than taken as zero.
  EXPECT_EQ(f.link().ReadLogRecord(buffer.data(), buffer.size(), nullptr), 240u);
  f.line().FailAnswers(10, 0x03, 8000);
  // ReadLogPointer alone tolerates ten failed length answers and gives nullopt on the eleventh.
  EXPECT_EQ(f.link().ReadLogPointer(), 240u);
  f.line().FailAnswers(11, 0x03, 8000);
  EXPECT_EQ(f.link().ReadLogPointer(), std::nullopt);
  f.line().FailAnswers(11, 0x03, 8000);
  EXPECT_EQ(f.link().ReadLogRecord(buffer.data(), buffer.size(), nullptr), std::nullopt);
  // An empty logbook is read as such.
  {
    std::lock_guard g(f.line().lock());
    f.line().cabinets[1].logbook.clear();
  }
  // An empty logbook gives 0, not nullopt.
  EXPECT_EQ(f.link().ReadLogRecord(buffer.data(), buffer.size(), nullptr), 0u);
}

TEST(TransferWithoutLink, NothingIsWrittenWhileNotCommunicating) {
  FakeLink f;
  f.Start();
  const uint8_t byte = 1;
  // After Start alone the link is not communicating, so WriteRegisters returns false and no write
  // request appears.
  EXPECT_FALSE(f.link().WriteRegisters(4000, &byte, 1));
  EXPECT_TRUE(f.line().Requests().empty() ||
              std::none_of(f.line().Requests().begin(), f.line().Requests().end(),
                           [](const SentRequest& r) { return r.function == 0x10; }));
}

} // namespace
