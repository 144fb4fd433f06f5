#pragma once
// The program's settings, in the same INI file the Qt application reads
// through QSettings (organisation "Veltrane Electric", application "QEL"):
// ~/.config/Veltrane Electric/QEL.conf, or the file named by
// QEL_SETTINGS_FILE. Keys are "Group/key"; values are plain texts.
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace qel {

class Settings {
public:
  explicit Settings(std::string path);

  const std::string& Path() const { return path_; }
  // Re-reads the file (a missing file gives no settings).
  void Load();
  // Writes the keys changed here over the file's current content, so that
  // keys another writer (the Qt application) saved meanwhile are kept.
  bool Save();

  std::string Get(const std::string& key, const std::string& def) const;
  int GetInt(const std::string& key, int def) const;
  bool Contains(const std::string& key) const;
  void Set(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int value);
  void Remove(const std::string& key);

private:
  std::string path_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> values_; // "Group/key" -> value
  std::map<std::string, std::optional<std::string>> changes_; // since Load
};

// Default location of the settings file.
std::string DefaultSettingsPath();

// The process-wide settings, loaded on first use.
Settings& AppSettings();

// Serial port "COM<n>" as a device path: setting "Ligne/COM<n>", by default
// /dev/ttyS<n-1> (COM1 is the first serial port). USB adapters are mapped
// by setting, e.g. Ligne/COM3=/dev/ttyUSB0.
std::string ComDevicePath(int com);

} // namespace qel
