#include "transfer/LogbookDownload.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/UserInterface.h"
#include "resources/Strings.h"
#include "text/Format.h"
#include "transfer/LogbookExport.h"

namespace qel {
namespace {

size_t BufferRegisters(const CEclairagePublicDoc& doc) {
  return std::min(kLogBufferRegisters, doc.logBuffer.size() / 2);
}

// The registers of the last download, bounded by the buffer.
std::vector<uint16_t> LogRegisters(const CEclairagePublicDoc& doc) {
  const size_t count = std::min<size_t>(doc.logCount.load(), BufferRegisters(doc));
  std::vector<uint16_t> registers(count);
  if (count) std::memcpy(registers.data(), doc.logBuffer.data(), count * 2);
  return registers;
}

void ShowCreateFailed(const std::string& path) {
  ShowMessage(StrPrintf(LoadString(res::kLogCreateFailed), path.c_str()), MessageIcon::Information);
}

// Closes `file`; false when something written to it was lost.
bool Close(std::FILE* file) {
  const bool ok = !std::ferror(file);
  return std::fclose(file) == 0 && ok;
}

} // namespace

bool CheckLogbookLink(const LogbookSource& link) {
  if (link.IsCommOK()) return true;
  ShowMessage(LoadString(res::kLogNoLink), MessageIcon::Error);
  return false;
}

std::optional<uint32_t> ReadLogbook(CEclairagePublicDoc& doc, LogbookSource& link,
                                    TransferProgress* progress) {
  if (!CheckLogbookLink(link)) return std::nullopt;
  const size_t capacity = BufferRegisters(doc);
  std::vector<uint16_t> registers(capacity);
  // A source that claims more than it was given room for is not trusted
  // beyond the room.
  const uint32_t count = static_cast<uint32_t>(
      std::min<size_t>(link.ReadLogRecord(registers.data(), capacity, progress), capacity));
  if (count) std::memcpy(doc.logBuffer.data(), registers.data(), size_t{count} * 2);
  doc.logCount.store(count);
  return count;
}

LogbookDownloadResult DownloadLogbook(CEclairagePublicDoc& doc, LogbookSource& link,
                                      const std::string& dailyPath, TransferProgress* progress,
                                      const LogbookDownloadOptions& options) {
  LogbookDownloadResult result;
  result.eventsPath = EventsFilePath(dailyPath);

  std::FILE* daily = std::fopen(dailyPath.c_str(), "wb");
  if (!daily) {
    ShowCreateFailed(dailyPath);
    return result;
  }
  std::this_thread::sleep_for(options.filePause);
  std::FILE* events = std::fopen(result.eventsPath.c_str(), "wb");
  if (!events) {
    std::fclose(daily);
    ShowCreateFailed(result.eventsPath);
    return result;
  }
  result.filesCreated = true;

  {
    std::lock_guard lock(doc.DocumentMutex());
    result.deviceVersion = link.GetDeviceVersion();
  }
  const std::optional<uint32_t> read = ReadLogbook(doc, link, progress);
  result.readAttempted = read.has_value();
  result.registersRead = read.value_or(0);

  bool dailyOk = true;
  bool eventsOk = true;
  if (result.readAttempted) {
    const std::time_t now = options.transferTime ? options.transferTime : std::time(nullptr);
    dailyOk = WriteAll(daily, DailyFileHeader(doc.Record(), dailyPath, now));
    eventsOk = WriteAll(events, EventsFileHeader(doc.Record(), result.eventsPath, now));
    LogbookFileWriter writer(daily, events);
    const std::vector<uint16_t> registers = LogRegisters(doc);
    result.walk = WalkLogbook(registers, result.deviceVersion, writer);
    result.corrupt = result.walk.corrupt;
    dailyOk = dailyOk && !writer.DailyFailed();
    eventsOk = eventsOk && !writer.EventsFailed();
  }
  dailyOk = Close(daily) && dailyOk;
  eventsOk = Close(events) && eventsOk;

  if (result.corrupt)
    ShowMessage("Le journal de bord est corrompu suite a une interruption\ndu fonctionnement du "
                "QEL.\nIl est recommandé d'effacer le journal de bord.",
                "Corruption journal de bord", MessageIcon::Warning);
  if (progress) progress->SetPosition(0);
  if (!dailyOk || !eventsOk) {
    // Never report an incomplete export as done.
    result.writeFailed = true;
    ShowMessage(StrPrintf(LoadString(res::kLogWriteFailed),
                          (dailyOk ? result.eventsPath : dailyPath).c_str()),
                MessageIcon::Error);
    return result;
  }
  ShowMessage(StrPrintf("%s %s %s %s %s", LoadString(res::kLogDoneFirst), dailyPath.c_str(),
                        LoadString(res::kLogDoneMiddle), result.eventsPath.c_str(),
                        LoadString(res::kLogDoneLast)),
              MessageIcon::Information);
  return result;
}

} // namespace qel
