/*
 * Collects a whole logbook into vectors for the viewer and turns records into display cells. The
 * walk fills the days and events in the order it hands them, and each event is tied to the day
 * most recently seen. The cells are produced by formatting the same line the export files hold,
 * splitting it on tabs and converting it to UTF-8, so the viewer and the files show identical
 * text.
 */
#include "transfer/LogbookTable.h"

#include "text/Cp1252.h"
#include "transfer/LogbookExport.h"

namespace qel {
namespace {

class Collector : public LogbookVisitor {
public:
  explicit Collector(LogbookTable& t) : t_(t) {}
  void OnDailyRecord(const DailyRecord& record) override { t_.days.push_back(record); }
  void OnEventRecord(const EventRecord& record) override {
    t_.events.push_back(record);
    // An event belongs to the last daily record seen before it. An event arriving before any day
    // gets index 0.
    t_.eventDay.push_back(t_.days.empty() ? 0 : t_.days.size() - 1);
  }

private:
  LogbookTable& t_;
};

// The tab-separated fields of one export line (Windows-1252), in UTF-8.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> cells;
  size_t start = 0;
  // The trailing newline is excluded, so the last cell does not end with it.
  const size_t end = line.size() && line.back() == '\n' ? line.size() - 1 : line.size();
  for (;;) {
    const size_t tab = line.find('\t', start);
    const size_t stop = tab == std::string::npos || tab > end ? end : tab;
    // "a\tb\n" gives "a" and "b", two tabs in a row give an empty cell, and an empty line gives
    // one empty cell.
    cells.push_back(Cp1252ToUtf8(line.substr(start, stop - start)));
    if (stop == end) break;
    start = stop + 1;
  }
  return cells;
}

} // namespace

LogbookTable CollectLogbook(std::span<const uint16_t> registers, int deviceVersion) {
  LogbookTable t;
  Collector c(t);
  t.walk = WalkLogbook(registers, deviceVersion, c);
  return t;
}

std::vector<std::string> DailyCells(const DailyRecord& record) {
  return Split(DailyFileLine(record));
}

std::vector<std::string> EventCells(const EventRecord& record) {
  std::vector<std::string> cells = Split(EventsFileLine(record));
  if (!cells.empty()) {
    std::string& name = cells.front();
    // This strips the padding added by "%-32s". A name made only of spaces becomes empty, because
    // npos + 1 wraps to 0.
    name.erase(name.find_last_not_of(' ') + 1);
  }
  return cells;
}

double DailyActiveEnergy(const DailyRecord& record) {
  return record.values[12] + record.values[13] + record.values[14];
}

double DailyLitHours(const DailyRecord& record) {
  return record.values[24];
}

} // namespace qel
