/*
 * Appends time-stamped lines to an optional trace file, written only while a file is open. Frame
 * writes bytes as hex and Note writes free text. A mutex guards the file pointer in Open, Close
 * and Line, and each line is flushed as soon as it is written.
 */
#include "driver/FrameTrace.h"

#include <chrono>
#include <ctime>

#include "text/Format.h"

namespace qel::driver {

bool FrameTrace::Open(const std::string& path) {
  // Closing first means a second Open replaces the earlier file, and an empty path leaves the
  // trace off.
  Close();
  if (path.empty()) return true;
  std::lock_guard<std::mutex> lock(mutex_);
  file_ = std::fopen(path.c_str(), "a");
  return file_ != nullptr;
}

void FrameTrace::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

void FrameTrace::Line(const std::string& body) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!file_) return;
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  // These are the milliseconds within the current second, printed after the seconds as three
  // digits.
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  std::tm tm{};
  localtime_r(&t, &tm);
  std::fprintf(file_, "%s.%03d %s\n", FormatTime("%Y-%m-%d %H:%M:%S", tm).c_str(),
               static_cast<int>(ms.count()), body.c_str());
  std::fflush(file_); // the trace must survive a crash or a pulled cable
}

void FrameTrace::Frame(const char* direction, const uint8_t* data, size_t size) {
  // Line checks the file again under the lock, so a Close in between only drops this line.
  if (!IsOn()) return;
  std::string body = direction;
  for (size_t i = 0; i < size; ++i)
    body += StrPrintf(" %02X", data[i]);
  Line(body);
}

void FrameTrace::Note(const std::string& text) {
  if (IsOn()) Line("-- " + text);
}

} // namespace qel::driver
