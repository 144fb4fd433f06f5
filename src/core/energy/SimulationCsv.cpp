/*
 * Builds the result grid as spreadsheet bytes: the titles row, then one row per grid row. Each
 * cell is converted from UTF-8 to Windows-1252 before quoting, and the bytes are written through
 * ReplaceFile.
 */
#include "energy/SimulationCsv.h"

#include "platform/FileReplace.h"
#include "resources/Strings.h"
#include "text/Cp1252.h"
#include "text/Format.h"

namespace qel {

std::string CsvField(const std::string& text) {
  // Fields without ';', '"', CR or LF pass unchanged; any other is wrapped in quotes with inner
  // quotes doubled, so a"b becomes "a""b".
  if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

namespace {
void AppendLine(std::string& out, const std::array<std::string, kSimulationColumns>& cells) {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i) out += ';';
    // Conversion comes before quoting, so the quote check sees the bytes actually written.
    out += CsvField(Utf8ToCp1252(cells[i]));
  }
  out += "\r\n";
}
} // namespace

std::string SimulationCsv(const SimulationResultModel& result) {
  std::string out;
  out.reserve(64 * (result.Rows().size() + 1));
  AppendLine(out, SimulationResultModel::ColumnTitles());
  for (const SimulationRow& row : result.Rows())
    AppendLine(out, row.cells);
  return out;
}

bool WriteSimulationCsv(const std::string& path, const SimulationResultModel& result,
                        std::string* errorUtf8) {
  if (ReplaceFile(path, SimulationCsv(result))) return true;
  if (errorUtf8) *errorUtf8 = StrPrintf(LoadString(res::kSimCsvWriteFailed), path.c_str());
  return false;
}

} // namespace qel
