#include "views/CSearch.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "views/CommuneText.h"

namespace qel {

size_t ResultGrowthStep(size_t size) {
  return std::clamp<size_t>(size / 8, 4, 1024);
}

CSearch::CSearch(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    error_ = std::strerror(fd_ < 0 ? errno : EISDIR);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return;
  }
  length_ = static_cast<uint64_t>(st.st_size);
}

CSearch::~CSearch() {
  if (fd_ >= 0) ::close(fd_);
}

size_t CSearch::ReadAt(uint64_t pos, char* buffer, size_t size) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd_, buffer + got, size - got, static_cast<off_t>(pos + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break; // end of file, or a read error: the line ends there
    got += static_cast<size_t>(n);
  }
  probeBytes_ += got;
  return got;
}

void CSearch::SeekLineStart(uint64_t pos) {
  const uint64_t from = pos > kCommuneLineMax ? pos - kCommuneLineMax : 0;
  char window[kCommuneLineMax];
  const size_t got = ReadAt(from, window, static_cast<size_t>(pos - from));
  position_ = from;
  for (size_t i = got; i-- > 0;)
    if (window[i] == '\n') {
      position_ = from + i + 1;
      break;
    }
}

CLine CSearch::ReadLine() {
  char buffer[kCommuneLineMax];
  const size_t got = ReadAt(position_, buffer, sizeof buffer);
  const char* lf = static_cast<const char*>(std::memchr(buffer, '\n', got));
  // A line longer than the limit is cut there; the next read goes on after it.
  size_t length = lf ? static_cast<size_t>(lf - buffer) : got;
  position_ += lf ? length + 1 : got;
  if (length > 0 && buffer[length - 1] == '\r') --length;
  return CLine::Parse(std::string_view(buffer, length));
}

void CSearch::Append(CLine&& line) {
  if (results_.size() == results_.capacity())
    results_.reserve(results_.size() + ResultGrowthStep(results_.size()));
  results_.push_back(std::move(line));
}

CLine CSearch::ReadLineAhead() {
  // The matches follow one another: read them by blocks rather than one
  // system call per line; a line is still at most 1024 bytes.
  if (position_ < aheadStart_ || position_ + kCommuneLineMax > aheadStart_ + ahead_.size()) {
    ahead_.resize(kReadAhead);
    const size_t got = ReadAt(position_, ahead_.data(), ahead_.size());
    ahead_.resize(got);
    aheadStart_ = position_;
  }
  const size_t offset = static_cast<size_t>(position_ - aheadStart_);
  const size_t avail = std::min(ahead_.size() - offset, kCommuneLineMax);
  const char* begin = ahead_.data() + offset;
  const char* lf = static_cast<const char*>(std::memchr(begin, '\n', avail));
  size_t length = lf ? static_cast<size_t>(lf - begin) : avail;
  position_ += lf ? length + 1 : avail;
  if (length > 0 && begin[length - 1] == '\r') --length;
  return CLine::Parse(std::string_view(begin, length));
}

void CSearch::Search(std::string_view key) {
  results_.clear();
  probes_ = 0;
  largestProbe_ = 0;
  if (key.empty() || !IsOpen()) return;
  const std::string folded = FoldCommuneName(key);
  // The name's first characters against the key: <0, 0 or >0. Every byte
  // folds to one character or more: the key's length in bytes of the name
  // is enough.
  auto compare = [&folded](const CLine& line) {
    return FoldCommuneName(std::string_view(line.name).substr(0, folded.size()))
        .compare(0, folded.size(), folded);
  };

  low_ = 0;
  high_ = length_;
  bool everEqual = false;
  bool lastEqual = false;
  bool probed = false;
  CLine line;
  for (;;) {
    const uint64_t mid = (low_ + high_) / 2;
    probeBytes_ = 0;
    SeekLineStart(mid);
    // The same middle again: the position is the start of the line the
    // previous probe read.
    if (probed && mid == mid_) break;
    mid_ = mid;
    probed = true;
    line = ReadLine();
    ++probes_;
    largestProbe_ = std::max(largestProbe_, probeBytes_);
    const int c = compare(line);
    lastEqual = c == 0;
    everEqual = everEqual || lastEqual;
    if (c < 0)
      low_ = mid;
    else
      high_ = mid;
  }
  if (!everEqual) return;
  // The scan starts with the last line probed when it matched, after it
  // otherwise.
  ahead_.clear();
  if (!lastEqual) ReadLineAhead();
  for (;;) {
    line = ReadLineAhead();
    if (compare(line) != 0) break; // the end of the file gives an empty name
    Append(std::move(line));
  }
}

} // namespace qel
