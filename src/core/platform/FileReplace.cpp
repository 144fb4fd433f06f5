#include "platform/FileReplace.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace qel {
namespace {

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

} // namespace

std::string WriteTemporaryBeside(const std::string& target, const uint8_t* data, size_t size) {
  const std::filesystem::path t(target);
  std::string tmpl = (t.parent_path() / ("." + t.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return {};
  struct stat st {};
  const mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  const bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, data, size) && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !ok) {
    ::unlink(tmpl.c_str());
    return {};
  }
  return tmpl;
}

bool ReplaceFile(const std::string& target, const std::string& bytes) {
  const std::string tmp =
      WriteTemporaryBeside(target, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  if (tmp.empty()) return false;
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

} // namespace qel
