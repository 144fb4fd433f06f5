// The logbook download from a cabinet to the two export files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <thread>

#include "LogbookFakes.h"
#include "TempDir.h"
#include "transfer/LogbookDownload.h"
#include "transfer/LogbookExport.h"

namespace {

using qeltest::LogbookBuilder;
using qeltest::ReadBytes;

// kTransfer is handed to the download and to the header builders alike, so the expected headers
// match the written ones byte for byte.
constexpr uint32_t kDay = 1609459200;
constexpr std::time_t kTransfer = 1700000000;
// The corruption warning is compared word for word with this text.
const char* const kCorruptText = "Le journal de bord est corrompu suite a une interruption\ndu "
                                 "fonctionnement du QEL.\nIl est recommandé d'effacer le journal "
                                 "de bord.";

// Counts '\n' only, so a header's line count can be subtracted from a file's to get the number of
// record lines.
size_t CountLines(const std::string& s) {
  return static_cast<size_t>(std::count(s.begin(), s.end(), '\n'));
}

// Keeps only the positions; the final position is expected to be 0 once the download ends.
class RecordingProgress : public qel::TransferProgress {
public:
  void SetRange(int, int) override {}
  void SetPosition(int position) override { positions.push_back(position); }
  void ShowIndicator(bool) override {}
  std::vector<int> positions;
};

class LogbookDownload : public ::testing::Test {
protected:
  // A zero file pause keeps the run from waiting, and the fixed transfer time makes the headers
  // reproducible.
  qel::LogbookDownloadResult Run(const std::string& path) {
    qel::LogbookDownloadOptions options;
    options.filePause = std::chrono::milliseconds(0);
    options.transferTime = kTransfer;
    return qel::DownloadLogbook(doc, cabinet, path, &progress, options);
  }
  std::string DailyHeader(const std::string& path) {
    return qel::DailyFileHeader(record, path, kTransfer);
  }
  std::string EventsHeader(const std::string& path) {
    return qel::EventsFileHeader(record, path, kTransfer);
  }

  // Members are built in declaration order: the zone is set first, the recorder is registered as
  // the user interface before any run, and doc is built over record.
  qeltest::ScopedTz zone{"Europe/Paris"};
  qeltest::TempDir dir;
  qeltest::MessageRecorder ui;
  qel::ConfigRecord record{};
  qel::CEclairagePublicDoc doc{record};
  qeltest::FakeLogbookSource cabinet;
  RecordingProgress progress;
};

TEST_F(LogbookDownload, WritesTheDailyAndEventsFilesSideBySide) {
  record.SetCabinetId("QEL-7");
  LogbookBuilder b;
  // With version 260 the last raw value 987654 is written unscaled as "987654.00"; code 28 has no
  // name and is written as padded "inconnu", and its single exceedance with end 0 shows "-" as its
  // end.
  b.Day(kDay, 2, 987654).Event(1, kDay + 10, kDay + 20, 2).Event(28, kDay + 30, 0, 1);
  b.Day(kDay + 86400, 0, 5);
  cabinet.logbook = b.words;
  cabinet.version = 260;
  const std::string daily = dir.file("jdb.txt");

  const qel::LogbookDownloadResult r = Run(daily);

  // The events file name comes from the daily one by inserting "_Evt" before the extension.
  const std::string events = dir.file("jdb_Evt.txt");
  EXPECT_EQ(r.eventsPath, events);
  EXPECT_TRUE(r.filesCreated);
  EXPECT_FALSE(r.corrupt);
  EXPECT_EQ(r.registersRead, b.words.size());
  // The document keeps its own copy of the raw registers and their count, compared here register
  // by register.
  EXPECT_EQ(doc.logCount.load(), b.words.size());
  EXPECT_EQ(std::memcmp(doc.logBuffer.data(), b.words.data(), b.words.size() * 2), 0);

  const std::string dailyText = ReadBytes(daily);
  const std::string header = DailyHeader(daily);
  ASSERT_EQ(dailyText.substr(0, header.size()), header);
  EXPECT_EQ(dailyText.substr(header.size()),
            qel::DailyFileLine(qel::DecodeDailyRecord(b.words.data(), 260)) +
                qel::DailyFileLine(qel::DecodeDailyRecord(b.words.data() + 59 + 24, 260)));
  EXPECT_NE(dailyText.find("\t987654.00\n"), std::string::npos); // version 260 reached the walk

  const std::string eventsText = ReadBytes(events);
  ASSERT_EQ(eventsText.substr(0, EventsHeader(events).size()), EventsHeader(events));
  EXPECT_EQ(CountLines(eventsText) - CountLines(EventsHeader(events)), 2u);
  EXPECT_NE(eventsText.find("inconnu" + std::string(25, ' ') + "\t"), std::string::npos);
  EXPECT_NE(eventsText.find("\t-\t1\t"), std::string::npos);

  // A successful download reports one information message naming both paths, each surrounded by
  // spaces.
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].icon, qel::MessageIcon::Information);
  EXPECT_NE(ui.messages[0].text.find(" " + daily + " "), std::string::npos);
  EXPECT_NE(ui.messages[0].text.find(" " + events + " "), std::string::npos);
  ASSERT_FALSE(progress.positions.empty());
  EXPECT_EQ(progress.positions.back(), 0);
}

TEST_F(LogbookDownload, AnEmptyLogbookGivesTheHeadersAlone) {
  // The path has no extension, so the events file becomes "vide_Evt".
  const std::string daily = dir.file("vide");
  const qel::LogbookDownloadResult r = Run(daily);
  EXPECT_EQ(r.registersRead, 0u);
  EXPECT_EQ(ReadBytes(daily), DailyHeader(daily));
  EXPECT_EQ(ReadBytes(dir.file("vide_Evt")), EventsHeader(dir.file("vide_Evt")));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].icon, qel::MessageIcon::Information);
}

TEST_F(LogbookDownload, ACorruptLogbookIsExportedThenWarnedAbout) {
  LogbookBuilder b;
  // The first day is dated 0, so it is exported with the floor date; the second claims 21 events,
  // so the walk ends after it, leaving two daily lines and one event line.
  b.Day(0, 1).Event(2, kDay, kDay, 2);
  b.Day(kDay, 21);
  for (int i = 0; i < 21; ++i)
    b.Event(3, kDay, kDay, 2);
  cabinet.logbook = b.words;
  const std::string daily = dir.file("jdb.txt");

  const qel::LogbookDownloadResult r = Run(daily);

  EXPECT_TRUE(r.corrupt);
  const std::string dailyText = ReadBytes(daily);
  EXPECT_EQ(CountLines(dailyText) - CountLines(DailyHeader(daily)), 2u);
  EXPECT_NE(dailyText.find("\n25/12/99  00:00:00\t"), std::string::npos);
  const std::string events = dir.file("jdb_Evt.txt");
  EXPECT_EQ(CountLines(ReadBytes(events)) - CountLines(EventsHeader(events)), 1u);

  // The corruption warning, with its own caption, is shown before the usual completion message.
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, kCorruptText);
  EXPECT_EQ(ui.messages[0].caption, "Corruption journal de bord");
  EXPECT_EQ(ui.messages[0].icon, qel::MessageIcon::Warning);
  EXPECT_EQ(ui.messages[1].icon, qel::MessageIcon::Information);
}

TEST_F(LogbookDownload, ALastRecordCutShortIsLeftOutAndMarksCorrupt) {
  LogbookBuilder b;
  b.Day(kDay, 5);
  for (int i = 0; i < 5; ++i)
    b.Event(4, kDay, kDay, 2);
  // 121 registers are one day (59), its five events (60), and two registers of a next day.
  b.words.resize(121); // two registers of a next day
  cabinet.logbook = b.words;
  const qel::LogbookDownloadResult r = Run(dir.file("jdb.txt"));
  EXPECT_EQ(r.registersRead, 121u);
  EXPECT_TRUE(r.corrupt);
  EXPECT_TRUE(r.walk.truncated);
  EXPECT_EQ(r.walk.dailyRecords, 1u);
  EXPECT_EQ(r.walk.eventRecords, 5u);
  EXPECT_EQ(ui.messages.front().caption, "Corruption journal de bord");
}

TEST_F(LogbookDownload, TheReadNeverGoesBeyondTheDocumentBuffer) {
  // The fake holds more registers than the document buffer and claims 400000 were read; the
  // download must offer only the buffer size and clamp both its result and logCount to it.
  // All-zero registers decode as days dated 0, hence corrupt.
  cabinet.logbook.assign(qel::kLogBufferRegisters + 100, 0);
  cabinet.claimedCount = 400000;
  const qel::LogbookDownloadResult r = Run(dir.file("jdb.txt"));
  EXPECT_EQ(cabinet.capacityGiven, qel::kLogBufferRegisters);
  EXPECT_EQ(r.registersRead, qel::kLogBufferRegisters);
  EXPECT_EQ(doc.logCount.load(), qel::kLogBufferRegisters);
  EXPECT_TRUE(r.corrupt); // all-zero days
}

TEST_F(LogbookDownload, TheVersionIsReadUnderTheDocumentMutex) {
  bool heldElsewhere = false;
  // onVersion runs inside GetDeviceVersion; the probe tries the document mutex from another
  // thread, and its failure to take the lock shows the download holds the mutex during the version
  // read.
  cabinet.onVersion = [&] {
    std::thread other([&] {
      std::unique_lock lock(doc.DocumentMutex(), std::try_to_lock);
      heldElsewhere = !lock.owns_lock();
    });
    other.join();
  };
  Run(dir.file("jdb.txt"));
  EXPECT_TRUE(heldElsewhere);
}

TEST_F(LogbookDownload, WithoutTheLinkNothingIsReadNorWritten) {
  // With the link down, CheckLogbookLink shows one error message and returns false.
  cabinet.comm = false;
  EXPECT_FALSE(qel::CheckLogbookLink(cabinet));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].icon, qel::MessageIcon::Error);

  // The link dropped between the file choice and the read: nothing is
  // written, and the download is not reported as done.
  ui.messages.clear();
  const std::string daily = dir.file("jdb.txt");
  // Even when called directly, the download neither reads (no capacity given) nor creates any
  // file, and it reports an error.
  const qel::LogbookDownloadResult r = Run(daily);
  EXPECT_FALSE(r.readAttempted);
  EXPECT_EQ(cabinet.capacityGiven, 0u);
  EXPECT_FALSE(std::filesystem::exists(daily));
  EXPECT_FALSE(std::filesystem::exists(dir.file("jdb_Evt.txt")));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].icon, qel::MessageIcon::Error);
}

TEST_F(LogbookDownload, AFailedReadLeavesThePreviousExportAndIsNotReportedAsDone) {
  const std::string daily = dir.file("jdb.txt");
  const std::string events = dir.file("jdb_Evt.txt");
  LogbookBuilder b;
  b.Day(kDay, 1).Event(1, kDay + 10, kDay + 20, 2);
  cabinet.logbook = b.words;
  // The first run writes the files that the failing read must leave byte for byte as they were.
  ASSERT_TRUE(Run(daily).registersRead > 0);
  const std::string previousDaily = ReadBytes(daily);
  const std::string previousEvents = ReadBytes(events);
  ui.messages.clear();

  cabinet.failRead = true;
  // On a failed read the document count is reset to 0, the two earlier files are unchanged,
  // exactly two entries remain in the folder, and the error names the daily path.
  const qel::LogbookDownloadResult r = Run(daily);

  EXPECT_TRUE(r.readAttempted);
  EXPECT_TRUE(r.readFailed);
  EXPECT_EQ(r.registersRead, 0u);
  EXPECT_EQ(doc.logCount.load(), 0u);
  EXPECT_EQ(ReadBytes(daily), previousDaily);
  EXPECT_EQ(ReadBytes(events), previousEvents);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
    ++entries;
  EXPECT_EQ(entries, 2u); // no temporary left behind
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].icon, qel::MessageIcon::Error);
  EXPECT_NE(ui.messages[0].text.find("a échoué"), std::string::npos);
  EXPECT_NE(ui.messages[0].text.find(daily), std::string::npos);
}

TEST_F(LogbookDownload, AFileThatCannotBeCreatedEndsTheDownload) {
  // A folder that does not exist ends the download before any read, and the message names the
  // path.
  const std::string missing = dir.file("absent/jdb.txt");
  EXPECT_FALSE(Run(missing).filesCreated);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find(missing), std::string::npos);
  EXPECT_EQ(cabinet.capacityGiven, 0u);

  // The events file's name is taken by a folder: nothing is written.
  ui.messages.clear();
  // A directory standing where the events file would go also blocks the daily file, so that
  // directory is the only entry left.
  std::filesystem::create_directory(dir.file("jdb_Evt.txt"));
  EXPECT_FALSE(Run(dir.file("jdb.txt")).filesCreated);
  EXPECT_FALSE(std::filesystem::exists(dir.file("jdb.txt")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find(dir.file("jdb_Evt.txt")), std::string::npos);
  EXPECT_EQ(cabinet.capacityGiven, 0u);
}

} // namespace
