#pragma once
// The logbook's two tab-separated text files: the daily file the user
// chose and the exceptional-events file beside it. Both are Windows-1252
// text with "\n" line ends; numbers follow the C locale in effect (the
// user's: a decimal comma on a French system).
#include <cstdio>
#include <ctime>
#include <string>

#include "config/ConfigRecord.h"
#include "transfer/LogbookDecode.h"

namespace qel {

inline constexpr int kLogColumnCount = 26;
inline constexpr size_t kEventNameWidth = 32;

// The events file of a daily file: "_Evt" before the extension of the file
// name (jdb.txt -> jdb_Evt.txt), or after the name when it has none. Paths
// are UTF-8.
std::string EventsFilePath(const std::string& dailyPath);

// Header blocks and column titles, Windows-1252. Paths are UTF-8 (converted
// here); record texts are taken as they are.
std::string DailyFileHeader(const ConfigRecord& record, const std::string& dailyPath,
                            std::time_t transferTime);
std::string EventsFileHeader(const ConfigRecord& record, const std::string& eventsPath,
                             std::time_t transferTime);

// One line of each file.
std::string DailyFileLine(const DailyRecord& record);
std::string EventsFileLine(const EventRecord& record);

// Writes each record handed by the logbook walk as a line of its file.
// The files stay owned by the caller.
class LogbookFileWriter : public LogbookVisitor {
public:
  LogbookFileWriter(std::FILE* daily, std::FILE* events) : daily_(daily), events_(events) {}
  void OnDailyRecord(const DailyRecord& record) override;
  void OnEventRecord(const EventRecord& record) override;
  // Whether a line of that file could not be written whole.
  bool DailyFailed() const { return dailyFailed_; }
  bool EventsFailed() const { return eventsFailed_; }

private:
  std::FILE* daily_;
  std::FILE* events_;
  bool dailyFailed_ = false;
  bool eventsFailed_ = false;
};

// Writes `bytes` whole; false on a write error.
bool WriteAll(std::FILE* file, const std::string& bytes);

} // namespace qel
