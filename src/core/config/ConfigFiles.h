#pragma once
// The .qel/.qid pair: two headerless big-endian images of the record, the
// .qid holding bytes 0..625 and the .qel bytes 626..4903.
#include <string>

#include "config/ConfigRecord.h"

namespace qel {

// The .qid path beside `qelPath`: its last four characters replaced by
// ".qid". When no file of exactly that name exists but one differing only
// in letter case does (files from a Windows PC: SITE.QID), that one is used.
std::string CompanionPath(const std::string& qelPath);

// Reads the pair into `out`. On any failure returns false, leaves `out`
// untouched and, when `errorUtf8` is given, says why in French.
// Sets configName from the companion's title; out-of-range regulation
// limits are replaced, all eight together, by their defaults.
bool LoadConfigFiles(const std::string& qelPath, ConfigRecord& out, std::string* errorUtf8);

// Writes the pair for `rec` (configName and savedAt updated in `rec` on
// success only). Both files are first written beside their targets and then
// renamed over them, so a failure leaves the previous pair as it was.
bool SaveConfigFiles(const std::string& qelPath, ConfigRecord& rec, std::string* errorUtf8);

// The file title (name with extension) of `path`, in Windows-1252 as the
// record stores it.
std::string FileTitleAnsi(const std::string& path);

// Resets all eight regulation limits to their defaults when any is outside
// the range a file may hold. Returns whether it did.
bool CheckRegulationLimits(ConfigRecord& rec);

} // namespace qel
