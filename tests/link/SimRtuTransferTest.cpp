// The link against the cabinet simulator over Modbus RTU on a
// pseudo-terminal cable: the configuration record byte for byte, its
// chunks and single registers, the retry budgets under injected faults and
// the regulation limits check.
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

#include "LinkTestSupport.h"
#include "SimLinkRig.h"
#include "config/ConfigFiles.h"
#include "config/Defaults.h"
#include "config/Document.h"
#include "transfer/DocumentTransfer.h"

namespace {

using namespace qel;
using linktest::kFaultTimeoutMs;
using linktest::SerialSimRig;

std::vector<uint8_t> Image(const ConfigRecord& r) {
  return std::vector<uint8_t>(r.Bytes(), r.Bytes() + kConfigRecordSize);
}

// A record whose every byte differs from its neighbours, with what the
// send and the read check set right: a location and limits in range that
// are not the defaults.
void FillRecord(ConfigRecord& r, uint32_t seed) {
  std::mt19937 rng(seed);
  for (size_t i = 0; i < kConfigRecordSize; ++i)
    r.Bytes()[i] = static_cast<uint8_t>(rng());
  const int limits[kRegulationLimitCount] = {140, 48, 21, 40, 40, 400, 400, 1000};
  for (int i = 0; i < kRegulationLimitCount; ++i)
    r.regulationLimits[i] = static_cast<uint16_t>(limits[i]);
  r.latDeg = 45;
}

TEST(SimRtuTransfer, RecordTravelsByteForByteInChunksAndSingleRegisters) {
  qeltest::TempDir out;
  const std::string saved = out.file("armoire.qel");
  SerialSimRig rig({.simArgs = {"--slaves", "1,2", "--save-config", saved}, .pendingSlave = 1});
  ASSERT_TRUE(rig.StartConnected());
  linktest::RecordingUi ui;
  CEclairagePublicDoc doc(rig.record());
  ConfigRecord& record = rig.record();

  // No location: refused, nothing written.
  ResetToDefaults(record);
  rig.trace().Clear();
  EXPECT_EQ(SendConfigToDevice(doc, rig.link()), kSendRefused);
  EXPECT_EQ(rig.trace().Count("WriteMultipleRegisters_Req"), 0);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_NE(ui.Messages()[0].text.find("localisation"), std::string::npos);

  // The whole record: 20 requests of 120 registers and one of 52.
  FillRecord(record, 11);
  const std::vector<uint8_t> sent = Image(record);
  rig.trace().Clear();
  ASSERT_EQ(SendConfigToDevice(doc, rig.link()), kSendDone);
  EXPECT_EQ(rig.trace().Count("WriteMultipleRegisters_Req (", ", 120) : OK"), 20);
  EXPECT_EQ(rig.trace().Count("WriteMultipleRegisters_Req (4400, (104+1)/2) : OK"), 1);
  EXPECT_EQ(rig.trace().Count("GetModbusResponse (", ": ERREUR"), 0);
  std::memset(record.Bytes(), 0, kConfigRecordSize);
  rig.trace().Clear();
  ASSERT_TRUE(LoadConfigFromDevice(doc, rig.link()));
  EXPECT_EQ(Image(record), sent);
  EXPECT_EQ(rig.trace().Count("ReadHoldingRegisters_Req (", ", 120) : OK"), 20);
  EXPECT_EQ(rig.trace().Count("ReadHoldingRegisters_Req (4400, 52) : OK"), 1);

  // One byte at an odd offset: exactly the register holding it, its other
  // byte as the record has it.
  const size_t offset = 5; // within cabinetId
  const uint8_t byte = 0x5A;
  ASSERT_TRUE(rig.link().SetConfigBytes(offset, &byte, 1));
  rig.link().PrepareConfigWrite();
  rig.trace().Clear();
  ASSERT_TRUE(rig.link().WriteRegisters(4000 + offset, rig.link().ConfigStaging() + offset, 1));
  EXPECT_EQ(rig.trace().Count("WriteMultipleRegisters_Req"), 1);
  EXPECT_EQ(rig.trace().Count("WriteMultipleRegisters_Req (2002, (2+1)/2) : OK"), 1);
  std::vector<uint8_t> expected = sent;
  expected[offset] = byte;
  std::memset(record.Bytes(), 0, kConfigRecordSize);
  ASSERT_TRUE(LoadConfigFromDevice(doc, rig.link()));
  EXPECT_EQ(Image(record), expected);

  // The cabinet itself holds the record (saved by the simulator on exit).
  EXPECT_EQ(rig.sim().Stop(), 0);
  ConfigRecord held;
  std::string error;
  ASSERT_TRUE(LoadConfigFiles(saved, held, &error)) << error;
  // Saving a file names it and dates it in the record.
  std::memcpy(held.configName, expected.data() + offsetof(ConfigRecord, configName),
              sizeof held.configName);
  std::memcpy(held.savedAt, expected.data() + offsetof(ConfigRecord, savedAt), sizeof held.savedAt);
  EXPECT_EQ(Image(held), expected);
}

TEST(SimRtuTransfer, WriteRetryBudgetIsSharedByAllChunks) {
  // Nine write answers lost: the first send loses five (one more than its
  // budget of four) and fails, the second loses four and succeeds.
  SerialSimRig rig({.simArgs = {"--slaves", "1", "--fault-on", "16", "--drop-count", "9"},
                    .pendingSlave = 1,
                    .answerTimeoutMs = kFaultTimeoutMs});
  ASSERT_TRUE(rig.StartConnected());
  linktest::RecordingUi ui;
  CEclairagePublicDoc doc(rig.record());
  FillRecord(rig.record(), 12);
  const std::vector<uint8_t> sent = Image(rig.record());

  rig.trace().Clear();
  EXPECT_EQ(SendConfigToDevice(doc, rig.link()), kSendFailed);
  EXPECT_EQ(rig.trace().Count("GetModbusResponse (2000, 120) : ERREUR"), 5);
  EXPECT_EQ(rig.trace().Count("GetModbusResponse (2000, 120) : OK"), 0);

  rig.trace().Clear();
  EXPECT_EQ(SendConfigToDevice(doc, rig.link()), kSendDone);
  EXPECT_EQ(rig.trace().Count("GetModbusResponse (2000, 120) : ERREUR"), 4);
  EXPECT_EQ(rig.trace().Count("WriteMultipleRegisters_Req (", ", 120) : OK"), 20 + 4);
  std::memset(rig.record().Bytes(), 0, kConfigRecordSize);
  ASSERT_TRUE(LoadConfigFromDevice(doc, rig.link()));
  EXPECT_EQ(Image(rig.record()), sent);
}

TEST(SimRtuTransfer, ReadRetryBudgetAndTheRecordLeftAlone) {
  // Reads of the record past its first 100 registers: eleven answers lost,
  // six by the first read (budget five), five by the second.
  SerialSimRig rig({.simArgs = {"--slaves", "1", "--fault-on", "3:2100-4451", "--drop-count", "11"},
                    .pendingSlave = 1,
                    .answerTimeoutMs = kFaultTimeoutMs});
  ASSERT_TRUE(rig.StartConnected());
  linktest::RecordingUi ui;
  CEclairagePublicDoc doc(rig.record());
  FillRecord(rig.record(), 13);
  const std::vector<uint8_t> mine = Image(rig.record());

  rig.trace().Clear();
  EXPECT_FALSE(LoadConfigFromDevice(doc, rig.link()));
  EXPECT_EQ(rig.trace().Count("GetModbusResponse (2000, 120) : ERREUR"), 6);
  EXPECT_EQ(Image(rig.record()), mine);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].text, "Erreur lors du transfert de la configuration");

  rig.trace().Clear();
  EXPECT_TRUE(LoadConfigFromDevice(doc, rig.link()));
  EXPECT_EQ(rig.trace().Count("GetModbusResponse (2000, 120) : ERREUR"), 5);
  EXPECT_EQ(static_cast<uint8_t>(rig.record().cabinetId[0]), 255); // never configured
}

TEST(SimRtuTransfer, OneLimitOutOfRangeResetsAllEight) {
  SerialSimRig rig({.simArgs = {"--slaves", "1"}, .pendingSlave = 1});
  ASSERT_TRUE(rig.StartConnected());
  CEclairagePublicDoc doc(rig.record());
  FillRecord(rig.record(), 14);
  const std::vector<uint8_t> sent = Image(rig.record());
  ASSERT_EQ(SendConfigToDevice(doc, rig.link()), kSendDone);
  // Limits in range come back as they are.
  ASSERT_TRUE(LoadConfigFromDevice(doc, rig.link()));
  EXPECT_EQ(Image(rig.record()), sent);

  // 151 in the first limit (offset 4610): above its range 130..150.
  const uint8_t wire[2] = {0x00, 151};
  ASSERT_TRUE(rig.link().WriteRegisters(4000 + 4610, wire, 2));
  ASSERT_TRUE(LoadConfigFromDevice(doc, rig.link()));
  for (int i = 0; i < kRegulationLimitCount; ++i)
    EXPECT_EQ(rig.record().regulationLimits[i], kRegulationLimitDefaults[i]) << i;
  EXPECT_EQ(0, std::memcmp(rig.record().Bytes(), sent.data(), 4610)); // the rest as sent
}

} // namespace
