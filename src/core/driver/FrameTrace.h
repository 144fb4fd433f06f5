#pragma once
// Optional trace of a line for field diagnosis: every frame sent and
// received as hex with a time stamp, and the modem dialogue as text.
// Off unless a file is named (setting "Ligne/Trace").
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

namespace qel::driver {

class FrameTrace {
public:
  FrameTrace() = default;
  ~FrameTrace() { Close(); }
  FrameTrace(const FrameTrace&) = delete;
  FrameTrace& operator=(const FrameTrace&) = delete;

  // Appends to `path`; an empty path turns the trace off. False when the
  // file cannot be opened (the trace then stays off).
  bool Open(const std::string& path);
  void Close();
  bool IsOn() const { return file_ != nullptr; }

  // "2026-05-04 21:03:07.412 TX 01 03 07 D0 00 0F 04 83"
  void Frame(const char* direction, const uint8_t* data, size_t size);
  // A free text line (connection, modem dialogue, errors).
  void Note(const std::string& text);

private:
  void Line(const std::string& body);
  std::mutex mutex_;
  FILE* file_ = nullptr;
};

} // namespace qel::driver
