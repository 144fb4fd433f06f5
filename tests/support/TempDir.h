#pragma once
// A fresh folder under the system's temporary folder, removed with the object.
#include <filesystem>
#include <string>

namespace qeltest {

class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

// Whole file as bytes; empty when it cannot be read.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// Sets TZ for the test's lifetime and restores it afterwards.
class ScopedTz {
public:
  explicit ScopedTz(const char* tz);
  ~ScopedTz();

private:
  std::string old_;
  bool had_ = false;
};

// Sets LC_ALL (setlocale) for the scope; `ok()` says whether the locale
// exists on this machine.
class ScopedLocale {
public:
  explicit ScopedLocale(const char* name);
  ~ScopedLocale();
  bool ok() const { return ok_; }

private:
  std::string old_;
  bool ok_ = false;
};

} // namespace qeltest
