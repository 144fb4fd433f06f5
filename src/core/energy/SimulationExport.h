#pragma once
// "Journal de bord - Simulation/simulation.txt": the configuration's header
// and one tab-separated line per simulated night, Windows-1252 text with
// CR LF line ends, rewritten on every run.
#include "platform/DataFolder.h"
#include <cstdio>
#include <ctime>
#include <string>

#include "config/ConfigRecord.h"
#include "schedule/DaySchedule.h"

namespace qel {

struct NightTexts;

inline constexpr const char* kSimulationExportFolder = kSimulationFolder;
inline constexpr const char* kSimulationExportPath = "Journal de bord - Simulation/simulation.txt";

class SimulationExportFile {
public:
  SimulationExportFile() = default;
  ~SimulationExportFile();
  SimulationExportFile(const SimulationExportFile&) = delete;
  SimulationExportFile& operator=(const SimulationExportFile&) = delete;

  // Creates or truncates the file; its folder must exist. On failure
  // returns false with a French message.
  bool Create(const std::string& path, std::string* errorUtf8);
  // The header lines, the blank lines and the column titles.
  void WriteHeader(const ConfigRecord& rec, std::time_t start, std::time_t end);
  void WriteNight(const DaySchedule& night);
  void WriteNight(const NightTexts& texts);
  // Flushes and closes; false (with a message) when a write failed.
  bool Close(std::string* errorUtf8);

private:
  void Write(const std::string& bytes);
  std::FILE* file_ = nullptr;
  std::string path_;
  bool failed_ = false;
};

} // namespace qel
