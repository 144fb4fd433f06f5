/*
 * Builds the texts of both export files in memory, then puts them in place through temporary
 * files. BuildLogbookTexts lays the headers down first and appends one line per record as
 * WalkLogbook hands them to a TextWriter, so nothing touches the disk while decoding.
 * WriteLogbookFiles writes the daily temporary, then the events temporary, then renames them in
 * that order, removing leftover temporaries on each failure path and naming the file that failed.
 * CanCreateBeside tests the target folder with an empty probe file that it deletes right away.
 */
#include "transfer/LogbookFiles.h"

#include <cstdio>
#include <unistd.h>

#include "platform/FileReplace.h"
#include "transfer/LogbookExport.h"

namespace qel {
namespace {

class TextWriter : public LogbookVisitor {
public:
  explicit TextWriter(LogbookTexts& out) : out_(out) {}
  // The visitor appends to strings rather than files, so the walk finishes before any file is
  // created.
  void OnDailyRecord(const DailyRecord& record) override { out_.daily += DailyFileLine(record); }
  void OnEventRecord(const EventRecord& record) override { out_.events += EventsFileLine(record); }

private:
  LogbookTexts& out_;
};

// Callers read an empty returned path as a failed write.
std::string Temporary(const std::string& target, const std::string& bytes) {
  return WriteTemporaryBeside(target, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

} // namespace

LogbookTexts BuildLogbookTexts(const ConfigRecord& site, std::span<const uint16_t> registers,
                               int deviceVersion, const std::string& dailyPath,
                               std::time_t transferTime) {
  LogbookTexts texts;
  texts.daily = DailyFileHeader(site, dailyPath, transferTime);
  // The events header shows the events path derived from the daily path.
  texts.events = EventsFileHeader(site, EventsFilePath(dailyPath), transferTime);
  TextWriter writer(texts);
  texts.walk = WalkLogbook(registers, deviceVersion, writer);
  return texts;
}

LogbookFilesResult WriteLogbookFiles(const ConfigRecord& site, std::span<const uint16_t> registers,
                                     int deviceVersion, const std::string& dailyPath,
                                     std::time_t transferTime) {
  LogbookFilesResult result;
  // The events path is set first so the result carries it even when a step fails.
  result.eventsPath = EventsFilePath(dailyPath);
  const LogbookTexts texts =
      BuildLogbookTexts(site, registers, deviceVersion, dailyPath, transferTime);
  result.walk = texts.walk;
  const std::string daily = Temporary(dailyPath, texts.daily);
  if (daily.empty()) {
    result.failedPath = dailyPath;
    return result;
  }
  const std::string events = Temporary(result.eventsPath, texts.events);
  // The daily temporary already written is removed so nothing is left behind.
  if (events.empty()) {
    ::unlink(daily.c_str());
    result.failedPath = result.eventsPath;
    return result;
  }
  // A failed daily rename removes both temporaries, leaving both targets as they were.
  if (std::rename(daily.c_str(), dailyPath.c_str()) != 0) {
    ::unlink(daily.c_str());
    ::unlink(events.c_str());
    result.failedPath = dailyPath;
    return result;
  }
  // By this point the daily temporary has been renamed, so only the events temporary is left to
  // remove.
  if (std::rename(events.c_str(), result.eventsPath.c_str()) != 0) {
    ::unlink(events.c_str());
    result.failedPath = result.eventsPath;
    return result;
  }
  result.written = true;
  return result;
}

bool CanCreateBeside(const std::string& path) {
  // A zero-byte probe written beside the path shows that the folder takes new files.
  const std::string probe = WriteTemporaryBeside(path, nullptr, 0);
  if (probe.empty()) return false;
  ::unlink(probe.c_str());
  return true;
}

} // namespace qel
