// The logbook's export files written only from a logbook read in full,
// through temporaries: the same bytes as the download writes, and earlier
// files kept whole when a write fails.
#include <gtest/gtest.h>

#include <filesystem>

#include "LogbookFakes.h"
#include "TempDir.h"
#include "transfer/LogbookDownload.h"
#include "transfer/LogbookExport.h"
#include "transfer/LogbookFiles.h"

namespace {

using qeltest::LogbookBuilder;
using qeltest::ReadBytes;

constexpr uint32_t kDay = 1609459200;
constexpr std::time_t kTransfer = 1700000000;

class LogbookFiles : public ::testing::Test {
protected:
  LogbookFiles() {
    record.SetCabinetId("Armoire 12");
    record.SetCommune("Saint-Etienne");
    record.latDeg = 45;
    record.lonDeg = 4;
    logbook.Day(kDay, 2).Event(7, kDay + 100, kDay + 200, 3).Event(30, kDay + 300, 0, 1);
    logbook.Day(kDay + 86400, 0);
  }
  qeltest::ScopedTz zone{"Europe/Paris"};
  qeltest::TempDir dir;
  qeltest::MessageRecorder ui;
  qel::ConfigRecord record{};
  LogbookBuilder logbook;
};

TEST_F(LogbookFiles, BytesEqualWhatTheDownloadWrites) {
  // The download of the core (qelctl's) and these files side by side.
  qel::CEclairagePublicDoc doc{record};
  qeltest::FakeLogbookSource cabinet;
  cabinet.logbook = logbook.words;
  qel::LogbookDownloadOptions options;
  options.filePause = std::chrono::milliseconds(0);
  options.transferTime = kTransfer;
  const std::string a = dir.file("a/jdb.txt");
  const std::string b = dir.file("b/jdb.txt");
  std::filesystem::create_directories(dir.file("a"));
  std::filesystem::create_directories(dir.file("b"));
  qel::DownloadLogbook(doc, cabinet, a, nullptr, options);

  const qel::LogbookFilesResult r =
      qel::WriteLogbookFiles(record, logbook.words, cabinet.version, b, kTransfer);
  ASSERT_TRUE(r.written);
  EXPECT_EQ(r.eventsPath, dir.file("b/jdb_Evt.txt"));
  EXPECT_EQ(r.walk.dailyRecords, 2u);
  EXPECT_EQ(r.walk.eventRecords, 2u);
  // Only the path in the first header line differs.
  auto withoutPath = [](std::string s, const std::string& path) {
    const size_t at = s.find(path);
    return at == std::string::npos ? s : s.erase(at, path.size());
  };
  EXPECT_EQ(withoutPath(ReadBytes(a), a), withoutPath(ReadBytes(b), b));
  EXPECT_EQ(withoutPath(ReadBytes(dir.file("a/jdb_Evt.txt")), dir.file("a/jdb_Evt.txt")),
            withoutPath(ReadBytes(r.eventsPath), r.eventsPath));
  // No temporary left beside them.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("b")), {}), 2);
}

TEST_F(LogbookFiles, AnEmptyLogbookGivesHeadersOnly) {
  const std::string path = dir.file("jdb.txt");
  const qel::LogbookFilesResult r = qel::WriteLogbookFiles(record, {}, 0, path, kTransfer);
  ASSERT_TRUE(r.written);
  EXPECT_EQ(ReadBytes(path), qel::DailyFileHeader(record, path, kTransfer));
  EXPECT_EQ(ReadBytes(r.eventsPath), qel::EventsFileHeader(record, r.eventsPath, kTransfer));
}

TEST_F(LogbookFiles, AFailedWriteLeavesTheEarlierFilesWhole) {
  // The events file of an earlier download, and a daily path that cannot
  // be replaced (a folder stands there): neither file is touched.
  const std::string path = dir.file("jdb.txt");
  qeltest::WriteBytes(dir.file("jdb_Evt.txt"), "anciens événements\n");
  std::filesystem::create_directories(path);
  const qel::LogbookFilesResult r =
      qel::WriteLogbookFiles(record, logbook.words, 0, path, kTransfer);
  EXPECT_FALSE(r.written);
  EXPECT_EQ(r.failedPath, path);
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(ReadBytes(dir.file("jdb_Evt.txt")), "anciens événements\n");
  // No temporary left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);

  // A folder that does not exist: told before any read.
  EXPECT_TRUE(qel::CanCreateBeside(dir.file("other.txt")));
  EXPECT_FALSE(qel::CanCreateBeside(dir.file("missing/jdb.txt")));
  EXPECT_FALSE(
      qel::WriteLogbookFiles(record, {}, 0, dir.file("missing/jdb.txt"), kTransfer).written);
}

} // namespace
