/*
 * Loads and saves the configuration record as a pair of files: the companion .qid holds the site
 * section and the .qel holds the operating section. Loading reads both files into a scratch record
 * in file byte order, then converts it with SwapConfigImage and checks the regulation limits. Only
 * then is it copied over the caller's record. Saving stamps a copy with the configuration name and
 * save time and converts a second copy to file order. It writes both halves to temporaries beside
 * their targets and replaces the two files together, and only then writes the two stamped fields
 * back to the caller's record. Errors are resource strings returned through an optional pointer.
 */
#include "config/ConfigFiles.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "config/SwapConfigImage.h"
#include "platform/FileReplace.h"
#include "resources/Strings.h"
#include "text/Cp1252.h"
#include "text/Format.h"

namespace qel {
namespace fs = std::filesystem;

namespace {

// Case folding covers ASCII A..Z only, so "SITE.QID" equals "site.qid", but any other byte, such
// as an accented Windows-1252 letter, must match exactly.
bool EqualsNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// A null pointer means the caller wants no text; every error path in this file goes through here.
void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// The resource string is a printf format taking the path as its single string argument.
std::string Message(unsigned id, const std::string& path) {
  return StrPrintf(LoadString(id), path.c_str());
}

// Reads at most `max` bytes of a regular file. Returns the byte count, or
// -1 with `error` set.
long ReadSection(const std::string& path, uint8_t* dst, size_t max, bool companion,
                 std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Only the companion gets the specific missing-file message; a missing .qel falls through to
    // the generic text with the path in parentheses.
    if (errno == EACCES)
      SetError(error, Message(res::kOpenUnreadable, path));
    else if (companion && errno == ENOENT)
      SetError(error, Message(res::kOpenNoCompanion, path));
    else
      SetError(error, std::string(LoadString(res::kOpenFailed)) + " (" + path + ")");
    return -1;
  }
  struct stat st {};
  // Rejects directories, devices and pipes. `st` is zero-initialised, so when fstat itself fails
  // S_ISDIR is false and the unreadable message is chosen.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    SetError(error,
             Message(S_ISDIR(st.st_mode) ? res::kOpenIsDirectory : res::kOpenUnreadable, path));
    return -1;
  }
  size_t got = 0;
  // Short reads continue and EINTR retries. A file longer than `max` is cut at `max`, and a
  // shorter one leaves the rest of `dst` as the caller prefilled it: a 3984-byte .qel fills bytes
  // 626..4609 and leaves the limits at 4610 untouched.
  while (got < max) {
    const ssize_t n = ::read(fd, dst + got, max - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      SetError(error, Message(res::kOpenUnreadable, path));
      return -1;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (got == 0) {
    // An empty file is a failed copy or save, not a configuration: opening
    // it would replace the configuration in memory with zeros.
    SetError(error, Message(res::kOpenEmptyFile, path));
    return -1;
  }
  return static_cast<long>(got);
}

} // namespace

// Drops the last four characters whatever they are, so "a.qel" gives "a.qid"; a path shorter than
// four characters gets ".qid" appended whole. When no entry matches, the exact path is returned,
// so the later open reports the missing companion.
std::string CompanionPath(const std::string& qelPath) {
  const std::string base = qelPath.size() >= 4 ? qelPath.substr(0, qelPath.size() - 4) : qelPath;
  const std::string exact = base + ".qid";
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact;
  const fs::path p(exact);
  // A bare file name has no parent: the current directory is scanned and the bare candidate
  // returned, keeping the result relative like the input.
  const fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
  const std::string name = p.filename().string();
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string candidate = e.path().filename().string();
    if (EqualsNoCase(candidate, name))
      return p.has_parent_path() ? (dir / candidate).string() : candidate;
  }
  return exact;
}

// The record's text fields are Windows-1252, so the file name is converted from UTF-8 before it is
// stored.
std::string FileTitleAnsi(const std::string& path) {
  return Utf8ToCp1252(fs::path(path).filename().string());
}

// Each word is read as int16, so 0xFFFF becomes -1 and fails every lower bound. Any single miss
// resets all eight words. The open range is used, so a fourth limit of 40 (open range 32..64) is
// kept even though the setter would store 34.
bool CheckRegulationLimits(ConfigRecord& rec) {
  bool inRange = true;
  for (int i = 0; i < kRegulationLimitCount; ++i) {
    const int v = static_cast<int16_t>(rec.regulationLimits[i]);
    if (v < kRegulationLimitOpenRange[i].low || v > kRegulationLimitOpenRange[i].high)
      inRange = false;
  }
  if (inRange) return false;
  for (int i = 0; i < kRegulationLimitCount; ++i)
    rec.regulationLimits[i] = kRegulationLimitDefaults[i];
  return true;
}

bool LoadConfigFiles(const std::string& qelPath, ConfigRecord& out, std::string* error) {
  const std::string qidPath = CompanionPath(qelPath);
  // Read into a scratch image: the record in memory changes only when both
  // files were read.
  ConfigRecord image{};
  // Bytes that neither file reaches, for example past the end of a short .qel, stay zero.
  image.Zero();
  // A .qel of an older, shorter layout ends before the limits: they keep
  // their defaults (stored in file order, like the bytes read).
  for (int i = 0; i < kRegulationLimitCount; ++i) {
    // The image is still in file order here, so each default is written as a big-endian pair at
    // regulationLimits' offset 4610: 150 = 0x0096 becomes the bytes 0x00, 0x96, just as a full
    // .qel would hold it.
    const uint16_t v = kRegulationLimitDefaults[i];
    image.Bytes()[4610 + 2 * i] = static_cast<uint8_t>(v >> 8);
    image.Bytes()[4611 + 2 * i] = static_cast<uint8_t>(v & 0xFF);
  }
  // The .qel is read first, so a failure there is reported before the companion is even opened.
  if (ReadSection(qelPath, image.Bytes() + kOperatingSectionOffset, kOperatingSectionSize, false,
                  error) < 0)
    return false;
  if (ReadSection(qidPath, image.Bytes(), kSiteSectionSize, true, error) < 0) return false;
  // configName always comes from the companion's actual file name, replacing whatever the file
  // held.
  image.SetConfigNameFromTitle(FileTitleAnsi(qidPath));
  SwapConfigImage(image.Bytes());
  // Runs after the swap because it compares native values; its result is not needed, since loading
  // succeeds either way.
  CheckRegulationLimits(image);
  // The only write to `out`, reached only when both files were read.
  std::memcpy(out.Bytes(), image.Bytes(), kConfigRecordSize);
  return true;
}

bool SaveConfigFiles(const std::string& qelPath, ConfigRecord& rec, std::string* error) {
  const std::string now = FormatLocalTime("%d/%m/%y  %H:%M", std::time(nullptr));
  const std::string qidPath = CompanionPath(qelPath);
  std::error_code ec;
  // Directories are rejected before anything is written. The second test names the .qel when both
  // paths are directories.
  if (fs::is_directory(qelPath, ec) || fs::is_directory(qidPath, ec)) {
    SetError(error,
             Message(res::kOpenIsDirectory, fs::is_directory(qelPath, ec) ? qelPath : qidPath));
    return false;
  }
  // Stamping happens on a copy so `rec` is unchanged if the save fails.
  ConfigRecord image;
  std::memcpy(image.Bytes(), rec.Bytes(), kConfigRecordSize);
  image.SetConfigNameFromTitle(FileTitleAnsi(qidPath));
  image.SetSavedAt(now.c_str());
  // `image` stays in native order so its stamped text can be copied back; only `wire` is converted
  // to file order.
  ConfigRecord wire = image;
  SwapConfigImage(wire.Bytes());

  // What an interrupted save of this pair left behind goes first.
  RemoveStaleTemporaries(qidPath);
  RemoveStaleTemporaries(qelPath);
  // The .qel temporary is written only when the .qid one succeeded.
  const std::string qidTmp = WriteTemporaryBeside(qidPath, wire.Bytes(), kSiteSectionSize);
  const std::string qelTmp =
      qidTmp.empty() ? std::string()
                     : WriteTemporaryBeside(qelPath, wire.Bytes() + kOperatingSectionOffset,
                                            kOperatingSectionSize);
  // A leftover .qid temporary is removed; one message naming the .qel path covers a failure on
  // either file.
  if (qidTmp.empty() || qelTmp.empty()) {
    if (!qidTmp.empty()) ::unlink(qidTmp.c_str());
    SetError(error, std::string(LoadString(res::kSaveFailed)) + " (" + qelPath + ")");
    return false;
  }
  // Both files or neither: a .qid never stands beside the .qel of another save.
  if (!ReplacePair(qidTmp, qidPath, qelTmp, qelPath)) {
    SetError(error, std::string(LoadString(res::kSaveFailed)) + " (" + qelPath + ")");
    return false;
  }
  // Only the two stamped fields go back into `rec`; every other byte was written from `rec`
  // unchanged.
  std::memcpy(rec.configName, image.configName, sizeof rec.configName);
  std::memcpy(rec.savedAt, image.savedAt, sizeof rec.savedAt);
  return true;
}

} // namespace qel
