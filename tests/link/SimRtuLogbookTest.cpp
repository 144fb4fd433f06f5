// The link against the cabinet simulator over Modbus RTU on a
// pseudo-terminal cable: logbooks of every size, the file retries under
// injected faults, and a corrupt logbook's export with its warning.
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

#include "LinkTestSupport.h"
#include "SimLinkRig.h"
#include "config/Document.h"
#include "transfer/LogbookDownload.h"

namespace {

using namespace qel;
using linktest::kFaultTimeoutMs;
using linktest::SerialSimRig;

TEST(SimRtuLogbook, LogbookFileRetriesThenFailureReported) {
  // Ten answers lost on the first file: its ten retries are enough.
  {
    SerialSimRig rig({.simArgs = {"--slaves", "1", "--logbook-registers", "121", "--fault-on", "20",
                                  "--drop-count", "10"},
                      .pendingSlave = 1,
                      .answerTimeoutMs = kFaultTimeoutMs});
    ASSERT_TRUE(rig.StartConnected());
    std::vector<uint16_t> registers(kLogBufferRegisters);
    EXPECT_EQ(rig.link().ReadLogRecord(registers.data(), registers.size(), nullptr), 121u);
    EXPECT_EQ(rig.trace().Count("ReadFileRecord_Req (record #0) : OK"), 11);
    EXPECT_EQ(rig.trace().Count("ReadFileRecord_Req (record #1) : OK"), 1);
    EXPECT_NE(registers[0], 0); // a date's high word
  }
  // Every file answered with an exception: eleven tries, then a failure
  // that writes nothing.
  SerialSimRig rig(
      {.simArgs = {"--slaves", "1", "--fault-on", "20", "--exception", "4"}, .pendingSlave = 1});
  ASSERT_TRUE(rig.StartConnected());
  linktest::RecordingUi ui;
  CEclairagePublicDoc doc(rig.record());
  const LogbookDownloadOptions options{.filePause = std::chrono::milliseconds(0)};
  const LogbookDownloadResult r =
      DownloadLogbook(doc, rig.link(), rig.dir().file("jdb.txt"), nullptr, options);
  EXPECT_TRUE(r.readAttempted);
  EXPECT_TRUE(r.readFailed);
  EXPECT_EQ(r.registersRead, 0u);
  EXPECT_FALSE(std::filesystem::exists(rig.dir().file("jdb.txt")));
  EXPECT_FALSE(std::filesystem::exists(rig.dir().file("jdb_Evt.txt")));
  EXPECT_EQ(rig.trace().Count("ReadFileRecord_Req (record #0) : OK"), 11);
  EXPECT_EQ(rig.trace().Count("GetModbusResponse (record #0) : ERREUR"), 1);
  EXPECT_EQ(rig.trace().Count("ReadFileRecord_Req (record #1)"), 0);
}

// Lines of a daily export that hold a day ("DD/MM/YY  HH:MM:SS\t...").
int DayLines(const std::string& text) {
  int n = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    n +=
        line.size() > 8 && line[2] == '/' && line[5] == '/' && line.find('\t') != std::string::npos;
  return n;
}

TEST(SimRtuLogbook, LogbookOfNoneSomeAndAFullBuffer) {
  struct Case {
    int registers, files, days;
    bool truncated; // the last record cut short: not decoded, and reported
  };
  // 121 registers: two days and the start of a third.
  const Case cases[] = {{0, 0, 0, false}, {121, 2, 2, true}, {327680, 2731, 327680 / 59, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.registers);
    SerialSimRig rig({.simArgs = {"--slaves", "1", "--logbook-events", "0", "--logbook-registers",
                                  std::to_string(c.registers)},
                      .pendingSlave = 1});
    ASSERT_TRUE(rig.StartConnected());
    linktest::RecordingUi ui;
    CEclairagePublicDoc doc(rig.record());
    const LogbookDownloadOptions options{.filePause = std::chrono::milliseconds(0)};
    const std::string daily = rig.dir().file("jdb.txt");
    rig.trace().Clear();
    const LogbookDownloadResult r = DownloadLogbook(doc, rig.link(), daily, nullptr, options);
    EXPECT_TRUE(r.readAttempted);
    EXPECT_EQ(r.walk.truncated, c.truncated);
    EXPECT_EQ(r.corrupt, c.truncated);
    EXPECT_EQ(r.registersRead, static_cast<uint32_t>(c.registers));
    EXPECT_EQ(rig.trace().Count("GetModbusResponse (record #", ") : OK"), c.files);
    const std::string text = qeltest::ReadBytes(daily);
    EXPECT_NE(text.find("Tension moy. Ph1 (V)"), std::string::npos); // the column titles
    EXPECT_EQ(DayLines(text), c.days);
  }
}

TEST(SimRtuLogbook, CorruptLogbookIsExportedWithTheWarning) {
  SerialSimRig rig({.simArgs = {"--slaves", "1", "--corrupt-logbook", "--logbook-days", "6",
                                "--logbook-events", "2"},
                    .pendingSlave = 1});
  ASSERT_TRUE(rig.StartConnected());
  linktest::RecordingUi ui;
  CEclairagePublicDoc doc(rig.record());
  const LogbookDownloadOptions options{.filePause = std::chrono::milliseconds(0)};
  const std::string daily = rig.dir().file("jdb.txt");
  const LogbookDownloadResult r = DownloadLogbook(doc, rig.link(), daily, nullptr, options);
  EXPECT_GT(r.registersRead, 6u * 59);
  EXPECT_TRUE(r.corrupt);
  bool warned = false;
  for (const auto& m : ui.Messages())
    warned = warned || m.caption == "Corruption journal de bord";
  EXPECT_TRUE(warned);
  // Six days exported, the one dated 0 at the time floor; the walk stops at
  // the day announcing 21 events, after its daily line.
  const std::string text = qeltest::ReadBytes(daily);
  EXPECT_NE(text.find("25/12/99  00:00:00"), std::string::npos);
  EXPECT_EQ(DayLines(text), 6);
  EXPECT_FALSE(qeltest::ReadBytes(rig.dir().file("jdb_Evt.txt")).empty());
}

} // namespace
