/*
 * Test helpers for scratch folders, whole-file reads and writes, and scoped process settings.
 * TempDir makes a unique folder with mkdtemp, and on destruction gives back owner permissions
 * throughout before removing it, ignoring filesystem errors. ScopedTz and ScopedLocale save the
 * current TZ or LC_ALL value, set the new one, and put the old one back in their destructors, so
 * nested scopes must end in reverse order.
 */
#include "TempDir.h"

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace qeltest {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "qeltest-XXXXXX").string();
  // mkdtemp fills in the X's in place, so the template must be a writable string; failing to make
  // the folder aborts the run.
  if (!mkdtemp(tmpl.data())) std::abort();
  path_ = tmpl;
}

TempDir::~TempDir() {
  // The error_code overloads keep the destructor from throwing; on failure the folder is simply
  // left behind.
  std::error_code ec;
  // Tests may remove permissions to provoke failures; give them back.
  for (auto& e : std::filesystem::recursive_directory_iterator(
           path_, std::filesystem::directory_options::skip_permission_denied, ec))
    std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  // The iterator does not visit the root itself, so the root gets its permissions back separately.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

ScopedTz::ScopedTz(const char* tz) {
  if (const char* old = std::getenv("TZ")) {
    had_ = true;
    old_ = old;
  }
  setenv("TZ", tz, 1);
  // tzset makes the C library reread TZ now, so local-time conversions see the new zone.
  tzset();
}

ScopedTz::~ScopedTz() {
  if (had_)
    setenv("TZ", old_.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

ScopedLocale::ScopedLocale(const char* name) {
  // The current name is copied first because a later setlocale call may overwrite the returned
  // string.
  if (const char* old = std::setlocale(LC_ALL, nullptr)) old_ = old;
  ok_ = std::setlocale(LC_ALL, name) != nullptr;
}

ScopedLocale::~ScopedLocale() {
  std::setlocale(LC_ALL, old_.c_str());
}

} // namespace qeltest
