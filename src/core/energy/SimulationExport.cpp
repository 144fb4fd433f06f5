/*
 * Writes the simulation export file through a C FILE. Create opens or truncates it, WriteHeader
 * and WriteNight append bytes, and Close reports whether any write or the close itself failed.
 * Write does nothing without an open file and only sets failed_, so errors surface once, at Close.
 * The destructor closes a file still open without reporting anything.
 */
#include "energy/SimulationExport.h"

#include "energy/NightTexts.h"
#include "resources/Strings.h"
#include "text/Format.h"

namespace qel {

SimulationExportFile::~SimulationExportFile() {
  if (file_) std::fclose(file_);
}

bool SimulationExportFile::Create(const std::string& path, std::string* errorUtf8) {
  // Calling Create again closes the previous file and resets the failure flag, so an earlier
  // file's write errors are forgotten.
  if (file_) std::fclose(file_);
  path_ = path;
  failed_ = false;
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    if (errorUtf8) *errorUtf8 = StrPrintf(LoadString(res::kSimExportCreateFailed), path.c_str());
    return false;
  }
  return true;
}

void SimulationExportFile::Write(const std::string& bytes) {
  if (!file_) return;
  // A short write only marks the failure; later writes are still attempted.
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
}

void SimulationExportFile::WriteHeader(const ConfigRecord& rec, std::time_t start,
                                       std::time_t end) {
  const auto line = [&](unsigned id, const std::string& value) {
    // Each header line is a format resource with one %s for the value, loaded through
    // LoadStringAnsi, the file being Windows-1252.
    Write(StrPrintf(LoadStringAnsi(id).c_str(), value.c_str()));
  };
  line(res::kSimHeaderConfigName, rec.ConfigName());
  line(res::kSimHeaderSavedAt, rec.SavedAt());
  line(res::kSimHeaderFirstDate, FormatLocalTime("%d/%m/%y", start));
  line(res::kSimHeaderLastDate, FormatLocalTime("%d/%m/%y", end));
  line(res::kSimHeaderCabinetId, rec.CabinetId());
  // This line's format is written here rather than loaded from a resource.
  Write(StrPrintf("Nom kavro : %s\r\n", rec.DeviceName().c_str()));
  line(res::kSimHeaderSiteNote, rec.SiteNote());
  line(res::kSimHeaderCommune, rec.Commune());
  // The configuration name is written a second time, under the configuration-file heading.
  line(res::kSimHeaderConfigFile, rec.ConfigName());
  Write("\r\n\r\n");
  Write(LoadStringAnsi(res::kSimColumnTitles1));
  Write(LoadStringAnsi(res::kSimColumnTitles2));
  Write("\r\n");
}

void SimulationExportFile::WriteNight(const DaySchedule& night) {
  WriteNight(NightTexts::Of(night));
}

void SimulationExportFile::WriteNight(const NightTexts& t) {
  // "%s %s\t%s\t%s\t%s\t%s\t%s\t%s\r\n", texts cut at a NUL as printf would.
  std::string line;
  line.reserve(80);
  const auto add = [&line](const std::string& text, const char* after) {
    line.append(text.c_str());
    line.append(after);
  };
  add(t.from, " ");
  add(t.to, "\t");
  add(t.switchOn, "\t");
  add(t.nightStart, "\t");
  add(t.nightEnd, "\t");
  add(t.switchOff, "\t");
  add(t.program, "\t");
  add(t.status, "\r\n");
  Write(line);
}

bool SimulationExportFile::Close(std::string* errorUtf8) {
  // With no open file (Create failed, or Close already ran) only the earlier failure flag is
  // returned, and no message is set.
  if (!file_) return !failed_;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  if (failed_ && errorUtf8)
    *errorUtf8 = StrPrintf(LoadString(res::kSimExportWriteFailed), path_.c_str());
  return !failed_;
}

} // namespace qel
