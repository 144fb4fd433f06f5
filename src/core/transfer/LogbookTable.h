#pragma once
// The downloaded logbook as the viewer shows it: every daily record with
// its events, the texts of their cells (the same as in the export files),
// and the two quantities charted day by day.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "transfer/LogbookDecode.h"

namespace qel {

struct LogbookTable {
  std::vector<DailyRecord> days;
  std::vector<EventRecord> events;
  std::vector<size_t> eventDay; // the day (index in `days`) of each event
  LogbookWalk walk;
};

LogbookTable CollectLogbook(std::span<const uint16_t> registers, int deviceVersion);

// Cells of a daily row: date, the 24 exported values and the last value,
// under the export's 26 column titles (UTF-8).
std::vector<std::string> DailyCells(const DailyRecord& record);
// Cells of an event row: name (without the export's padding), start, end,
// exceedances, value, minimum, maximum (UTF-8).
std::vector<std::string> EventCells(const EventRecord& record);

// Active energy of the day over the three phases (values 13 to 15, kWh).
double DailyActiveEnergy(const DailyRecord& record);
// Lit hours of the day (value 25).
double DailyLitHours(const DailyRecord& record);

} // namespace qel
