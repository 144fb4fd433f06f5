/*
 * Keeps an INI settings file in memory, with keys flattened to "group/key"; keys of the General
 * group have no prefix. Set and Remove update values_ and record each change in changes_. Save
 * rereads the file, applies only the recorded changes and rewrites it through ReplaceFile, so keys
 * that another writer saved in the meantime are kept. A mutex guards both maps.
 */
#include "platform/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/FileReplace.h"
#include "text/Format.h"
#include "text/Numbers.h"

namespace qel {
namespace fs = std::filesystem;

namespace {

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  // e is never before b here, so the length cannot be negative.
  return s.substr(b, e - b + 1);
}

// QSettings quotes values holding characters it would otherwise misread.
std::string Unquote(const std::string& v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
  return v;
}

} // namespace

Settings::Settings(std::string path) : path_(std::move(path)) {
  Load();
}

namespace {

std::map<std::string, std::string> ReadIni(const std::string& path) {
  std::map<std::string, std::string> values;
  std::ifstream in(path);
  std::string line, group;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      group = line.substr(1, line.size() - 2);
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, eq));
    // Keys of [General], or before any group, are stored bare: "[Ligne]" followed by "COM1=x"
    // gives "Ligne/COM1".
    const std::string full = (group.empty() || group == "General") ? key : group + "/" + key;
    // A repeated key keeps its last value.
    values[full] = Unquote(Trim(line.substr(eq + 1)));
  }
  return values;
}

} // namespace

void Settings::Load() {
  std::lock_guard lock(mutex_);
  values_ = ReadIni(path_);
  // Reloading drops any changes not yet saved.
  changes_.clear();
}

bool Settings::Save() {
  std::lock_guard lock(mutex_);
  // Merging onto the file's current content, rather than onto values_, keeps what other writers
  // saved since Load.
  std::map<std::string, std::string> merged = ReadIni(path_);
  for (const auto& [k, v] : changes_) {
    if (v)
      merged[k] = *v;
    else
      merged.erase(k);
  }
  values_ = merged;
  changes_.clear();
  // Keys split at their first slash: "a/b/c" goes to group "a" as key "b/c".
  std::map<std::string, std::map<std::string, std::string>> groups;
  for (const auto& [k, v] : values_) {
    const auto slash = k.find('/');
    if (slash == std::string::npos)
      groups["General"][k] = v;
    else
      groups[k.substr(0, slash)][k.substr(slash + 1)] = v;
  }
  std::error_code ec;
  const fs::path p(path_);
  // Creating the folder lets the first save on a new machine succeed; its error is ignored, and
  // ReplaceFile reports any failure.
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  std::ostringstream out;
  for (const auto& [g, entries] : groups) {
    out << '[' << g << "]\n";
    for (const auto& [k, v] : entries)
      out << k << '=' << v << '\n';
    out << '\n';
  }
  return ReplaceFile(path_, out.str());
}

std::string Settings::Get(const std::string& key, const std::string& def) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  return it == values_.end() ? def : it->second;
}

int Settings::GetInt(const std::string& key, int def) const {
  // A missing or non-numeric value gives def.
  const auto v = ParseLong(Get(key, ""));
  return v ? static_cast<int>(*v) : def;
}

bool Settings::Contains(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return values_.count(key) != 0;
}

void Settings::Set(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  values_[key] = value;
  changes_[key] = value;
}

void Settings::SetInt(const std::string& key, int value) {
  Set(key, std::to_string(value));
}

void Settings::Remove(const std::string& key) {
  std::lock_guard lock(mutex_);
  values_.erase(key);
  // nullopt marks a removal, so Save erases the key from the file too.
  changes_[key] = std::nullopt;
}

std::string DefaultSettingsPath() {
  if (const char* f = std::getenv("QEL_SETTINGS_FILE"); f && *f) return f;
  std::string base;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
    base = x;
  else if (const char* h = std::getenv("HOME"); h && *h)
    base = std::string(h) + "/.config";
  else
    base = ".";
  return base + "/Veltrane Electric/QEL.conf";
}

Settings& AppSettings() {
  // A function-local static is built on first use, so the file is read once.
  static Settings settings(DefaultSettingsPath());
  return settings;
}

std::string ComDevicePath(int com) {
  // COMn defaults to /dev/ttyS(n-1): COM1 gives /dev/ttyS0, and numbers of zero or less give
  // ttyS0.
  return AppSettings().Get(StrPrintf("Ligne/COM%d", com),
                           StrPrintf("/dev/ttyS%d", com > 0 ? com - 1 : 0));
}

} // namespace qel
