/*
 * Keeps the page's date pickers and its calculation in step. Picked calendar dates become local
 * midnights for the calculation, and each calculate path records where the power came from. Calls
 * from other pages record the standard year 2001 as the range, whatever the pickers show. A failed
 * calculation leaves the earlier results and range in place.
 */
#include "energy/ConsumptionPage.h"

#include "energy/LampSet.h"
#include "energy/Readings.h"
#include "text/Numbers.h"

namespace qel {
namespace {

// Local midnight of a calendar date, the instant that both the pickers and the calculate command
// pass on.
std::time_t Midnight(const LocalDate& d) {
  return MakeLocalTime(d.year, d.month, d.day);
}

} // namespace

ConsumptionPage::ConsumptionPage(ConfigRecord& rec, std::string pricesPath)
    : calc(rec, std::move(pricesPath)) {}

int32_t ConsumptionPage::InitRange(std::time_t now) {
  const int32_t offset = calc.InitRange(now);
  // The pickers show the calendar dates of the calculation's stored instants, which already
  // include the offset.
  startDate = LocalDateOf(calc.start);
  endDate = LocalDateOf(calc.end);
  rangeInitialised_ = true;
  return offset;
}

void ConsumptionPage::PickStart(const LocalDate& d) {
  startDate = d;
  calc.SetStartPicked(Midnight(d));
}

void ConsumptionPage::PickEnd(const LocalDate& d) {
  endDate = d;
  calc.SetEndPicked(Midnight(d));
}

// Only a calculation that went through marks the page as having results and records its range.
bool ConsumptionPage::Done(bool ok, std::time_t first, std::time_t last) {
  if (!ok) return false;
  hasResults_ = true;
  rangeFirst = first;
  rangeLast = last;
  return true;
}

bool ConsumptionPage::CalculateCommand() {
  // This is cleared before calculating, so the outdated notice goes even when the calculation
  // fails.
  calc.resultsOutdated = false;
  const std::time_t first = Midnight(startDate), last = Midnight(endDate);
  const bool ok =
      calc.Calculate(first, last, static_cast<float>(LeadingLong(calc.nominalVoltageText)),
                     static_cast<float>(LeadingLong(calc.nightVoltageText)));
  return Done(ok, first, last);
}

bool ConsumptionPage::CalculateFromLampSet(const LampSet& lamps) {
  // The power and the lamps are the page's from now on, whether or not the
  // calculation goes through.
  source = PowerSource::LampSet;
  lampLines = lamps.Lines();
  const bool ok = calc.CalculateFromLampSet(lamps);
  return Done(ok, MakeLocalTime(2001, 1, 1), MakeLocalTime(2001, 12, 31));
}

bool ConsumptionPage::CalculateFromMeter(const MeterReading& reading) {
  source = PowerSource::MeterReading;
  const bool ok = calc.CalculateWithPower(reading.InstalledPowerKw());
  return Done(ok, MakeLocalTime(2001, 1, 1), MakeLocalTime(2001, 12, 31));
}

bool ConsumptionPage::CalculateFromElectrical(const ElectricalReadings& readings) {
  source = PowerSource::ElectricalReadings;
  const bool ok = calc.CalculateWithPower(readings.InstalledPowerKw());
  return Done(ok, MakeLocalTime(2001, 1, 1), MakeLocalTime(2001, 12, 31));
}

} // namespace qel
