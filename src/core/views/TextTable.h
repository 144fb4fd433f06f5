#pragma once
// A tab-separated text file as a table for printing: one row per line, one
// cell per field; the first line decides the column count (shorter rows are
// padded with empty cells, longer ones cut).
#include <string>
#include <string_view>
#include <vector>

namespace qel {

struct TextTable {
  size_t columns = 0;
  std::vector<std::vector<std::string>> rows; // cells as in the file
};

TextTable ParseTextTable(std::string_view bytes);

} // namespace qel
