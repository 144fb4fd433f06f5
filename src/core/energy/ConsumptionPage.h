#pragma once
// The consumption page as a whole: the calculation (ConsumptionCalculation)
// with its two date pickers, where the installed power came from, the lamp
// lines behind it, and what the page shows beside the figures (the chart's
// bars, the printed report).
#include <ctime>
#include <string>
#include <vector>

#include "energy/Consumption.h"
#include "schedule/LocalTime.h"

namespace qel {

class LampSet;
struct MeterReading;
struct ElectricalReadings;

enum class PowerSource { None, LampSet, MeterReading, ElectricalReadings };

class ConsumptionPage {
public:
  ConsumptionPage(ConfigRecord& rec, std::string pricesPath);

  ConsumptionCalculation calc;

  // First showing: the calculation's range from today and the standard
  // offset (returned, the document keeps it); the pickers show its dates.
  int32_t InitRange(std::time_t now);
  bool RangeInitialised() const { return rangeInitialised_; }
  // The dates the two pickers show.
  LocalDate startDate, endDate;
  // A picker changed: its date is the one calculated from. (The offset is
  // added to the stored instant as before; the picked calendar date is what
  // counts, whatever the zone's side of Greenwich.)
  void PickStart(const LocalDate& d);
  void PickEnd(const LocalDate& d);

  // The page's calculate command: the picked dates, the typed voltages.
  bool CalculateCommand();
  // Calls from the other pages: the standard year and the record's
  // voltages, the power (and from the lamp set its counts and rates).
  bool CalculateFromLampSet(const LampSet& lamps);
  bool CalculateFromMeter(const MeterReading& reading);
  bool CalculateFromElectrical(const ElectricalReadings& readings);

  // A calculation went through (its figures are shown).
  bool HasResults() const { return hasResults_; }
  PowerSource source = PowerSource::None;
  // The lamp lines last given by the lamp-set page: their counts make the
  // maintenance figures, also of calculations from the readings pages.
  std::vector<std::string> lampLines;
  // Local midnights of the first and last day of the last calculation.
  std::time_t rangeFirst = 0, rangeLast = 0;

private:
  bool Done(bool ok, std::time_t first, std::time_t last);

  bool rangeInitialised_ = false;
  bool hasResults_ = false;
};

} // namespace qel
