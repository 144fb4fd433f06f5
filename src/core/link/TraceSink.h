#pragma once
// Where the link's diagnostic lines go: nowhere by default, or a file with
// a time stamp per line when the user turns the link trace on (setting
// Ligne/TraceLiaison = path of the file).
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

namespace qel {

class TraceSink {
public:
  virtual ~TraceSink() = default;
  // Called from any thread.
  virtual void Line(const std::string& text) = 0;
};

class DiscardTraceSink : public TraceSink {
public:
  void Line(const std::string&) override {}
};

class FileTraceSink : public TraceSink {
public:
  // Appends to `path`; IsOpen() tells whether that worked.
  explicit FileTraceSink(const std::string& path);
  ~FileTraceSink() override;
  FileTraceSink(const FileTraceSink&) = delete;
  FileTraceSink& operator=(const FileTraceSink&) = delete;
  bool IsOpen() const { return file_ != nullptr; }
  void Line(const std::string& text) override;

private:
  std::mutex mutex_;
  FILE* file_ = nullptr;
};

// The sink the settings ask for: a file sink when Ligne/TraceLiaison names
// a file that can be opened, else a discarding one.
std::shared_ptr<TraceSink> MakeConfiguredTraceSink();

} // namespace qel
