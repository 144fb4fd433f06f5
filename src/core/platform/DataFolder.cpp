#include "platform/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/FileReplace.h"
#include "resources/Strings.h"
#include "text/Format.h"

#ifndef QEL_SHIPPED_DATA_DIR
#define QEL_SHIPPED_DATA_DIR "/usr/share/qel"
#endif

namespace qel {
namespace fs = std::filesystem;

namespace {

std::mutex g_mutex;
std::string g_dataFolder = ".";

// Files of the program rather than of the user: a data folder seeded by an
// earlier version gets the shipped one again (an old municipality list is
// sorted in another order, which the search cannot read).
void RefreshProgramFile(const fs::path& shipped, const fs::path& target, const fs::path& rel) {
  if (rel != "sys_data.er1") return;
  std::ifstream a(shipped, std::ios::binary), b(target, std::ios::binary);
  std::ostringstream sa, sb;
  sa << a.rdbuf();
  sb << b.rdbuf();
  if (!a.bad() && !sa.str().empty() && sa.str() != sb.str()) ReplaceFile(target.string(), sa.str());
}

} // namespace

std::string DefaultAppDataFolder() {
  if (const char* d = std::getenv("QEL_DATA_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/qel";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/qel";
  return "./qel-data";
}

std::string InstalledSeedFolder(const std::string& executable) {
  std::error_code ec;
  const fs::path exe = fs::weakly_canonical(executable, ec);
  if (ec || exe.empty() || exe.parent_path().filename() != "bin") return {};
  // <prefix>/bin/qel -> <prefix>/share/qel
  const fs::path share = exe.parent_path().parent_path() / "share" / "qel";
  return fs::is_regular_file(share / "typeslampe.txt", ec) ? share.string() : std::string();
}

std::string SeedFolder() {
  if (const char* s = std::getenv("QEL_SEED_DIR"); s && *s) return s;
  // An installed program takes the data installed beside it; a build tree
  // takes the source tree's data folder.
  static const std::string installed = InstalledSeedFolder("/proc/self/exe");
  return installed.empty() ? QEL_SHIPPED_DATA_DIR : installed;
}

std::string GuideFolder() {
  if (const char* g = std::getenv("QEL_GUIDE_DIR"); g && *g) return g;
  std::error_code ec;
  // An installed program: <prefix>/share/qel -> <prefix>/share/doc/qel/guide.
  static const std::string installed = InstalledSeedFolder("/proc/self/exe");
  if (!installed.empty()) {
    const fs::path guide = fs::path(installed).parent_path() / "doc" / "qel" / "guide";
    if (fs::exists(guide / "README.md", ec)) return guide.string();
  }
  // A build tree: the source tree holds data/ and docs/guide/ side by side.
  const fs::path beside = fs::path(QEL_SHIPPED_DATA_DIR).parent_path() / "docs" / "guide";
  if (fs::exists(beside / "README.md", ec)) return beside.string();
  return "/usr/share/doc/qel/guide";
}

void SetDataFolder(const std::string& dir) {
  std::lock_guard lock(g_mutex);
  g_dataFolder = dir.empty() ? "." : dir;
}

std::string DataFolder() {
  std::lock_guard lock(g_mutex);
  return g_dataFolder;
}

std::string DataPath(const std::string& name) {
  return (fs::path(DataFolder()) / name).string();
}

std::string ExistingDataPath(const std::string& name) {
  const std::string local = DataPath(name);
  std::error_code ec;
  if (fs::exists(local, ec)) return local;
  const std::string seed = (fs::path(SeedFolder()) / name).string();
  return fs::exists(seed, ec) ? seed : local;
}

bool SeedDataFolder(const std::string& dir, std::string* error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    if (error)
      *error = StrPrintf(LoadString(res::kDataFolderFailed), dir.c_str(), ec.message().c_str());
    return false;
  }
  // The simulation exports go here; the folder is part of a fresh install.
  fs::create_directories(fs::path(dir) / kSimulationFolder, ec);
  const fs::path seed(SeedFolder());
  for (auto it = fs::recursive_directory_iterator(seed, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const auto& e = *it;
    const fs::path rel = fs::relative(e.path(), seed, ec);
    // data/src holds the sources the shipped files are generated from.
    if (it.depth() == 0 && e.is_directory() && rel == "src") {
      it.disable_recursion_pending();
      continue;
    }
    const fs::path target = fs::path(dir) / rel;
    if (fs::exists(target, ec)) {
      RefreshProgramFile(e.path(), target, rel);
      continue;
    }
    if (e.is_directory())
      fs::create_directories(target, ec);
    else
      fs::copy_file(e.path(), target, ec);
    if (ec) {
      if (error)
        *error = StrPrintf(LoadString(res::kDataFolderFailed), dir.c_str(), ec.message().c_str());
      return false;
    }
  }
  return true;
}

} // namespace qel
