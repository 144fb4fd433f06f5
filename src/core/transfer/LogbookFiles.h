#pragma once
// The logbook's two export files written from a logbook read in full, so
// that a failed or cancelled download never touches the files of an
// earlier one: both texts are built first, written to temporary files
// beside their targets, and only then renamed over them.
#include <ctime>
#include <span>
#include <string>

#include "config/ConfigRecord.h"
#include "transfer/LogbookDecode.h"

namespace qel {

// The daily and events files' bytes (headers, column titles, one line per
// record) as the download writes them.
struct LogbookTexts {
  std::string daily;
  std::string events;
  LogbookWalk walk;
};
LogbookTexts BuildLogbookTexts(const ConfigRecord& site, std::span<const uint16_t> registers,
                               int deviceVersion, const std::string& dailyPath,
                               std::time_t transferTime);

struct LogbookFilesResult {
  bool written = false;
  std::string eventsPath;
  // The file that could not be written (both are then as they were).
  std::string failedPath;
  LogbookWalk walk;
};

// Writes the daily file `dailyPath` (UTF-8) and its events file. A file is
// never left half written; any failure before the renames leaves both
// files as they were.
LogbookFilesResult WriteLogbookFiles(const ConfigRecord& site, std::span<const uint16_t> registers,
                                     int deviceVersion, const std::string& dailyPath,
                                     std::time_t transferTime);

// Whether a file can be created beside `path` (the folder exists and takes
// new files); nothing is left behind.
bool CanCreateBeside(const std::string& path);

} // namespace qel
