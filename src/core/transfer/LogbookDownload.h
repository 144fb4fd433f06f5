#pragma once
// The logbook download without its page: read the whole logbook from the
// cabinet into the document, decode it and export it to the daily and
// events files. The page runs DownloadLogbook on a worker thread of its
// own; messages go through the process's UserInterface from that thread.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "config/Document.h"
#include "transfer/LogbookDecode.h"
#include "transfer/LogbookSource.h"

namespace qel {

inline constexpr size_t kLogBufferRegisters = kLogBufferSize / 2; // 327,680

// Before asking for the file: false, with an error box, when the cabinet
// does not communicate.
bool CheckLogbookLink(const LogbookSource& link);

struct LogbookRead {
  // The link communicated: the read was made.
  bool attempted = false;
  // The registers read (0 for an empty logbook); nothing when the read
  // failed.
  std::optional<uint32_t> count;
};

// Reads the whole logbook into the document's buffer (host-order
// registers) and stores the count of registers read in `logCount` (a
// failed read counts 0). When the link does not communicate: an error box
// and nothing read.
LogbookRead ReadLogbook(CEclairagePublicDoc& doc, LogbookSource& link, TransferProgress* progress);

struct LogbookDownloadOptions {
  // Between creating the daily file and the events file.
  std::chrono::milliseconds filePause{150};
  // The transfer date of the headers; 0 takes the current time.
  std::time_t transferTime = 0;
};

struct LogbookDownloadResult {
  bool filesCreated = false;
  // The read was made (the link communicated).
  bool readAttempted = false;
  // The read was made and failed: the previous files are untouched.
  bool readFailed = false;
  // The export could not be written or put in place: the previous files
  // are untouched.
  bool writeFailed = false;
  uint32_t registersRead = 0;
  int deviceVersion = 0;
  std::string eventsPath;
  // The corrupt flag of the download (cleared at its start).
  bool corrupt = false;
  LogbookWalk walk;
};

// Writes the export of `dailyPath` (UTF-8) and of its events file to
// temporaries beside them, reads the logbook, and only when the read
// succeeded replaces both files (the headers alone for an empty logbook),
// then shows the corrupt warning when needed and the final message.
// Failures are shown as messages and told by the result; they leave the
// previous files as they were.
LogbookDownloadResult DownloadLogbook(CEclairagePublicDoc& doc, LogbookSource& link,
                                      const std::string& dailyPath,
                                      TransferProgress* progress = nullptr,
                                      const LogbookDownloadOptions& options = {});

} // namespace qel
