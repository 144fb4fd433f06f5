#pragma once
// The simulation grid as a spreadsheet file: the column titles, then one
// line per night, fields separated by semicolons (the list separator of a
// French spreadsheet), Windows-1252 text with CR LF line ends.
#include <string>

#include "energy/SimulationResultModel.h"

namespace qel {

// A field quoted when it holds a separator, a quote or a line end.
std::string CsvField(const std::string& text);
// The whole file, as bytes.
std::string SimulationCsv(const SimulationResultModel& result);
// Writes it to `path`, replacing the file only once it is fully written.
// On failure returns false with a French message.
bool WriteSimulationCsv(const std::string& path, const SimulationResultModel& result,
                        std::string* errorUtf8);

} // namespace qel
