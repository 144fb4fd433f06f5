/*
 * Writes link trace lines to a file opened for appending, each prefixed with the local date, time
 * and milliseconds. MakeConfiguredTraceSink picks that sink from the settings, or a sink that
 * drops every line.
 */
#include "link/TraceSink.h"

#include <chrono>
#include <ctime>

#include "platform/Settings.h"

namespace qel {

FileTraceSink::FileTraceSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileTraceSink::~FileTraceSink() {
  if (file_) std::fclose(file_);
}

void FileTraceSink::Line(const std::string& text) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  // Milliseconds within the current second: an epoch count ending in ...123456 ms gives 456,
  // printed as ".456" by %03d.
  const int ms =
      static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  localtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
  // The stamp is built outside the lock; only the write and flush are serialised, so lines from
  // several threads never interleave.
  std::lock_guard lock(mutex_);
  if (!file_) return;
  std::fprintf(file_, "%s.%03d %s\n", stamp, ms, text.c_str());
  std::fflush(file_);
}

std::shared_ptr<TraceSink> MakeConfiguredTraceSink() {
  const std::string path = AppSettings().Get("Ligne/TraceLiaison", "");
  if (!path.empty()) {
    auto sink = std::make_shared<FileTraceSink>(path);
    // A path that cannot be opened falls back to the discarding sink.
    if (sink->IsOpen()) return sink;
  }
  return std::make_shared<DiscardTraceSink>();
}

} // namespace qel
