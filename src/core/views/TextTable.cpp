/*
 * Splits text into lines, accepting both "\n" and "\r\n", and splits each line into tab-separated
 * cells. The first line's cell count fixes the width of every row.
 */
#include "views/TextTable.h"

namespace qel {

namespace {

std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> cells;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    // With no tab left, the length npos takes the rest of the line. "a\t\tb" gives the three cells
    // "a", "" and "b", and an empty line gives one empty cell.
    cells.emplace_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return cells;
}

} // namespace

TextTable ParseTextTable(std::string_view bytes) {
  TextTable t;
  size_t pos = 0;
  // A final "\n" adds no empty row, because pos then equals the size and the loop ends. Empty
  // input gives no rows and 0 columns.
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    std::vector<std::string> cells = SplitTabs(line);
    if (t.rows.empty()) t.columns = cells.size();
    // Pads shorter rows with empty cells or cuts longer ones to the first row's width.
    cells.resize(t.columns);
    t.rows.push_back(std::move(cells));
  }
  return t;
}

} // namespace qel
