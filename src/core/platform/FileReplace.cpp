/*
 * Replaces files atomically. The content goes to an mkstemp temporary in the target's folder and
 * is flushed with fsync. It is then renamed over the target, and the folder is synced so that the
 * rename is on disk too. WriteTemporaryBeside, or OpenTemporaryBeside followed by FinishTemporary,
 * produces the temporary; ReplaceFile and ReplacePair do the renames. RemoveStaleTemporaries
 * clears leftovers named by the same ".NAME.XXXXXX" pattern.
 */
#include "platform/FileReplace.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace qel {
namespace {

namespace fs = std::filesystem;

// After a short write the pointer moves on and the rest is written; a write of zero bytes counts
// as failure, so the loop cannot spin.
bool WriteAll(int fd, const uint8_t* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// The mkstemp pattern of a temporary beside `target`.
std::string TemporaryPattern(const std::string& target) {
  const fs::path t(target);
  // The temporary stays in the same folder so that rename can replace the target in one step; for
  // "/d/a.conf" the pattern is "/d/.a.conf.XXXXXX".
  return (t.parent_path() / ("." + t.filename().string() + ".XXXXXX")).string();
}

// A new temporary beside `target`, with the permissions of `target` (0644
// when it does not exist); -1 on failure.
int CreateTemporary(const std::string& target, std::string& path) {
  path = TemporaryPattern(target);
  const int fd = ::mkstemp(path.data());
  if (fd < 0) return -1;
  struct stat st {};
  // Only the permission bits (07777) of the existing target are copied, not its file type.
  const mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  if (::fchmod(fd, mode) != 0) {
    ::close(fd);
    ::unlink(path.c_str());
    return -1;
  }
  return fd;
}

} // namespace

std::string WriteTemporaryBeside(const std::string& target, const uint8_t* data, size_t size) {
  std::string tmp;
  const int fd = CreateTemporary(target, tmp);
  if (fd < 0) return {};
  // fsync runs before close so the data is on disk before any rename makes it visible; close is
  // called even when writing failed.
  const bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !ok) {
    ::unlink(tmp.c_str());
    return {};
  }
  return tmp;
}

bool ReplaceFile(const std::string& target, const std::string& bytes) {
  const std::string tmp =
      WriteTemporaryBeside(target, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  if (tmp.empty()) return false;
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  // The result of the folder sync is not checked, because the replace has already happened.
  SyncFolderOf(target);
  return true;
}

std::FILE* OpenTemporaryBeside(const std::string& target, std::string& tmpPath) {
  const int fd = CreateTemporary(target, tmpPath);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    ::close(fd);
    ::unlink(tmpPath.c_str());
  }
  return file;
}

bool FinishTemporary(std::FILE* file, const std::string& tmpPath) {
  // fflush must come first to push the stdio buffer to the descriptor before fsync; ferror catches
  // buffered writes that failed earlier.
  bool ok = std::fflush(file) == 0 && !std::ferror(file) && ::fsync(::fileno(file)) == 0;
  // fclose runs even when flushing failed, so the stream is always released.
  ok = std::fclose(file) == 0 && ok;
  if (!ok) ::unlink(tmpPath.c_str());
  return ok;
}

bool ReplacePair(const std::string& tmpA, const std::string& targetA, const std::string& tmpB,
                 const std::string& targetB) {
  // The previous first file is kept under a second name until the second
  // rename is done, so that it can be put back.
  std::string backup = TemporaryPattern(targetA);
  bool hadA = false;
  {
    // mkstemp only reserves a unique name here; the file is removed at once so that link can
    // create the backup under that name.
    const int fd = ::mkstemp(backup.data());
    if (fd < 0) backup.clear();
    if (fd >= 0) {
      ::close(fd);
      ::unlink(backup.c_str());
    }
    // A hard link keeps the old content reachable without copying it. ENOENT means targetA did not
    // exist, which is allowed and leaves hadA false.
    if (!backup.empty() && ::link(targetA.c_str(), backup.c_str()) == 0)
      hadA = true;
    else if (errno != ENOENT || backup.empty()) {
      ::unlink(tmpA.c_str());
      ::unlink(tmpB.c_str());
      return false;
    }
  }
  if (::rename(tmpA.c_str(), targetA.c_str()) != 0) {
    if (hadA) ::unlink(backup.c_str());
    ::unlink(tmpA.c_str());
    ::unlink(tmpB.c_str());
    return false;
  }
  if (::rename(tmpB.c_str(), targetB.c_str()) != 0) {
    // To roll back, the backup link is renamed over the new first file, or the new file is removed
    // when there was no previous one.
    if (hadA)
      ::rename(backup.c_str(), targetA.c_str());
    else
      ::unlink(targetA.c_str());
    ::unlink(tmpB.c_str());
    SyncFolderOf(targetA);
    return false;
  }
  if (hadA) ::unlink(backup.c_str());
  SyncFolderOf(targetA);
  // The second folder is synced only when it differs from the first.
  if (fs::path(targetB).parent_path() != fs::path(targetA).parent_path()) SyncFolderOf(targetB);
  return true;
}

void RemoveStaleTemporaries(const std::string& target) {
  const fs::path t(target);
  const std::string prefix = "." + t.filename().string() + ".";
  const fs::path dir = t.has_parent_path() ? t.parent_path() : fs::path(".");
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    // mkstemp's six characters after the prefix, nothing else.
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
        e.is_regular_file(ec))
      fs::remove(e.path(), ec);
  }
}

bool SyncFolderOf(const std::string& path) {
  const fs::path p(path);
  const std::string dir = p.has_parent_path() ? p.parent_path().string() : std::string(".");
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

} // namespace qel
