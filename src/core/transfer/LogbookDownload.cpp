/*
 * Downloads the logbook into the document's buffer and exports it as a daily file and an events
 * file. Both files are written to temporaries beside their targets. The link is read only once
 * both temporaries exist, and ReplacePair puts them in place only after every write and finish
 * succeeded. ExportFiles removes the temporaries on any early return, and each outcome ends in one
 * message to the user.
 */
#include "transfer/LogbookDownload.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/FileReplace.h"
#include "platform/UserInterface.h"
#include "resources/Strings.h"
#include "text/Format.h"
#include "transfer/LogbookExport.h"

namespace qel {
namespace {

size_t BufferRegisters(const CEclairagePublicDoc& doc) {
  // logBuffer counts bytes, two per register.
  return std::min(kLogBufferRegisters, doc.logBuffer.size() / 2);
}

// The registers of the last download, bounded by the buffer.
std::vector<uint16_t> LogRegisters(const CEclairagePublicDoc& doc) {
  // Copies the registers, so the walk works on its own vector and not on the document's buffer.
  const size_t count = std::min<size_t>(doc.logCount.load(), BufferRegisters(doc));
  std::vector<uint16_t> registers(count);
  if (count) std::memcpy(registers.data(), doc.logBuffer.data(), count * 2);
  return registers;
}

void ShowCreateFailed(const std::string& path) {
  ShowMessage(StrPrintf(LoadString(res::kLogCreateFailed), path.c_str()), MessageIcon::Information);
}

// The two export temporaries, removed unless put in place.
class ExportFiles {
public:
  ~ExportFiles() { Discard(); }
  // nullptr when `target` could not be replaced (a folder of that name).
  std::FILE* Open(const std::string& target, std::string& tmp) {
    std::error_code ec;
    // A folder at the target's path is refused before any temporary is made.
    if (std::filesystem::is_directory(target, ec)) return nullptr;
    return OpenTemporaryBeside(target, tmp);
  }
  void Discard() {
    for (std::FILE** f : {&daily, &events})
      if (*f) {
        std::fclose(*f);
        *f = nullptr;
      }
    for (std::string* p : {&dailyTmp, &eventsTmp})
      if (!p->empty()) {
        ::unlink(p->c_str());
        // Clearing the name makes a second Discard, as from the destructor, unlink nothing.
        p->clear();
      }
  }
  std::FILE* daily = nullptr;
  std::FILE* events = nullptr;
  std::string dailyTmp;
  std::string eventsTmp;
};

} // namespace

bool CheckLogbookLink(const LogbookSource& link) {
  if (link.IsCommOK()) return true;
  ShowMessage(LoadString(res::kLogNoLink), MessageIcon::Error);
  return false;
}

LogbookRead ReadLogbook(CEclairagePublicDoc& doc, LogbookSource& link, TransferProgress* progress) {
  LogbookRead read;
  if (!CheckLogbookLink(link)) return read;
  // attempted becomes true only when the link reports communication; otherwise its error box has
  // already been shown.
  read.attempted = true;
  const size_t capacity = BufferRegisters(doc);
  // The read goes into a local vector first, and the document's buffer receives only the counted
  // registers.
  std::vector<uint16_t> registers(capacity);
  const std::optional<uint32_t> got = link.ReadLogRecord(registers.data(), capacity, progress);
  // A source that claims more than it was given room for is not trusted
  // beyond the room.
  const uint32_t count = got ? static_cast<uint32_t>(std::min<size_t>(*got, capacity)) : 0;
  if (count) std::memcpy(doc.logBuffer.data(), registers.data(), size_t{count} * 2);
  // logCount becomes 0 after a failed read, so LogRegisters then yields nothing.
  doc.logCount.store(count);
  if (got) read.count = count;
  return read;
}

LogbookDownloadResult DownloadLogbook(CEclairagePublicDoc& doc, LogbookSource& link,
                                      const std::string& dailyPath, TransferProgress* progress,
                                      const LogbookDownloadOptions& options) {
  LogbookDownloadResult result;
  result.eventsPath = EventsFilePath(dailyPath);

  // The export is written beside the files it replaces, which stay as they
  // were until the whole logbook has been read and written.
  ExportFiles files;
  files.daily = files.Open(dailyPath, files.dailyTmp);
  if (!files.daily) {
    ShowCreateFailed(dailyPath);
    return result;
  }
  std::this_thread::sleep_for(options.filePause);
  files.events = files.Open(result.eventsPath, files.eventsTmp);
  if (!files.events) {
    ShowCreateFailed(result.eventsPath);
    return result;
  }
  result.filesCreated = true;

  {
    std::lock_guard lock(doc.DocumentMutex());
    // The version decides how the walk scales the last daily value.
    result.deviceVersion = link.GetDeviceVersion();
  }
  const LogbookRead read = ReadLogbook(doc, link, progress);
  result.readAttempted = read.attempted;
  result.registersRead = read.count.value_or(0);
  if (progress) progress->SetPosition(0);
  if (!read.attempted) return result; // the link's error box was shown
  // An empty optional count is a failed read; a count of 0 is an empty logbook, exported with
  // headers only.
  if (!read.count) {
    result.readFailed = true;
    ShowMessage(
        StrPrintf(LoadString(res::kLogReadFailed), dailyPath.c_str(), result.eventsPath.c_str()),
        MessageIcon::Error);
    return result;
  }

  // A transferTime of 0 means the current time.
  const std::time_t now = options.transferTime ? options.transferTime : std::time(nullptr);
  bool dailyOk = WriteAll(files.daily, DailyFileHeader(doc.Record(), dailyPath, now));
  bool eventsOk = WriteAll(files.events, EventsFileHeader(doc.Record(), result.eventsPath, now));
  LogbookFileWriter writer(files.daily, files.events);
  const std::vector<uint16_t> registers = LogRegisters(doc);
  result.walk = WalkLogbook(registers, result.deviceVersion, writer);
  result.corrupt = result.walk.corrupt;
  dailyOk = dailyOk && !writer.DailyFailed();
  eventsOk = eventsOk && !writer.EventsFailed();
  // FinishTemporary is called for both files even after a failed write. std::exchange hands it the
  // handle and leaves nullptr behind, so Discard does not fclose the handle again.
  dailyOk = FinishTemporary(std::exchange(files.daily, nullptr), files.dailyTmp) && dailyOk;
  eventsOk = FinishTemporary(std::exchange(files.events, nullptr), files.eventsTmp) && eventsOk;
  if (!dailyOk || !eventsOk) {
    // Never report an incomplete export as done.
    result.writeFailed = true;
    ShowMessage(StrPrintf(LoadString(res::kLogWriteFailed),
                          (dailyOk ? result.eventsPath : dailyPath).c_str()),
                MessageIcon::Error);
    return result;
  }
  if (!ReplacePair(files.eventsTmp, result.eventsPath, files.dailyTmp, dailyPath)) {
    files.dailyTmp.clear(); // removed by the pair replace
    files.eventsTmp.clear();
    result.writeFailed = true;
    ShowMessage(StrPrintf(LoadString(res::kLogReplaceFailed), dailyPath.c_str()),
                MessageIcon::Error);
    return result;
  }
  // The temporaries are now the targets; clearing the names keeps the destructor from unlinking
  // them.
  files.dailyTmp.clear();
  files.eventsTmp.clear();

  // The corruption warning comes after the files are in place and before the completion message.
  if (result.corrupt)
    ShowMessage("Le journal de bord est corrompu suite a une interruption\ndu fonctionnement du "
                "QEL.\nIl est recommandé d'effacer le journal de bord.",
                "Corruption journal de bord", MessageIcon::Warning);
  ShowMessage(StrPrintf("%s %s %s %s %s", LoadString(res::kLogDoneFirst), dailyPath.c_str(),
                        LoadString(res::kLogDoneMiddle), result.eventsPath.c_str(),
                        LoadString(res::kLogDoneLast)),
              MessageIcon::Information);
  return result;
}

} // namespace qel
