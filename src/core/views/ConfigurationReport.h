#pragma once
// The configuration report "Configuration.doc": the whole record as
// tab-formatted text, printed page by page or kept as a file. Bytes are
// Windows-1252, lines end with "\n". Month and weekday names follow the
// current C locale (LC_TIME).
#include <string>

#include "config/ConfigRecord.h"

namespace qel {

inline constexpr const char* kReportFileName = "Configuration.doc";

std::string ConfigurationReportText(const ConfigRecord& rec);

// Writes the report to `path`; false with a French message on failure.
bool WriteConfigurationReport(const ConfigRecord& rec, const std::string& path,
                              std::string* errorUtf8);

} // namespace qel
