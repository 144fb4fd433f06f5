#pragma once
// The folder holding the program's data files (accounts, connection
// settings, lamp tables, municipality data, cycle pictures, simulation
// exports). The application uses $QEL_DATA_DIR, else
// $XDG_DATA_HOME/qel (~/.local/share/qel), seeded on first run from the
// files the project ships; qelctl works in the current folder unless told
// otherwise.
#include <string>

namespace qel {

// Folder of the simulation exports, inside the data folder.
inline constexpr const char* kSimulationFolder = "Journal de bord - Simulation";

// The application's default data folder.
std::string DefaultAppDataFolder();
// The folder of the shipped seed files ($QEL_SEED_DIR, else the data folder
// of the installation or of the source tree).
std::string SeedFolder();
// The data installed with the program whose executable is `executable`
// (<prefix>/share/qel beside <prefix>/bin), or "" when there is none.
std::string InstalledSeedFolder(const std::string& executable);

// The folder of the user guide: $QEL_GUIDE_DIR, else the installed one
// (<prefix>/share/doc/qel/guide beside an installed program), else the
// source tree's docs/guide for a build tree, else /usr/share/doc/qel/guide.
std::string GuideFolder();

void SetDataFolder(const std::string& dir);
std::string DataFolder(); // "." until set

// `name` inside the data folder.
std::string DataPath(const std::string& name);
// The data folder's copy of `name` when it exists, else the shipped one.
std::string ExistingDataPath(const std::string& name);

// Creates `dir` and copies into it every shipped file or folder it lacks
// (existing files are never overwritten). Returns false with a French
// message on failure.
bool SeedDataFolder(const std::string& dir, std::string* errorUtf8);

} // namespace qel
