/*
 * Estimates the yearly energy, maintenance and money savings of a lighting installation, with and
 * without reduced voltage. Calculate walks every day of a date range through the day schedule
 * built from the configuration record and sums the lit seconds and the night-overlap seconds. It
 * then reads the lamp prices and combines them with the lamp counts, the rates, the price texts
 * and the voltages into numbers and formatted result texts. The price setters keep both price
 * texts in one currency and mark the results outdated. CalculateCommand, CalculateFromLampSet and
 * CalculateWithPower fill inputs first and then call Calculate.
 */
#include "energy/Consumption.h"

#include <algorithm>

#include "energy/LampSet.h"
#include "energy/Simulation.h"
#include "platform/UserInterface.h"
#include "schedule/DaySchedule.h"
#include "schedule/LocalTime.h"
#include "schedule/ProgramOfDay.h"
#include "text/Format.h"
#include "text/Numbers.h"

namespace qel {

// "€" is checked before 'F'; a text with neither gives "?".
std::string CurrencySign(const std::string& text) {
  if (text.find("€") != std::string::npos) return "€";
  if (text.find('F') != std::string::npos) return "F";
  return "?";
}

double ElectricalReadingsPower(const std::string& voltageText, const std::string& factorText,
                               const std::string& decimalFactorText) {
  // The leading numbers of the factor and voltage texts are multiplied, then scaled by the decimal
  // factor. For example, "3", "230 V" and "0.5" give 345.
  const long product = LeadingLong(factorText) * LeadingLong(voltageText);
  return static_cast<double>(product) * LeadingDecimal(decimalFactorText);
}

std::string ElectricalReadingsPowerText(double power) {
  return StrPrintf("%.0lf", power);
}

EnergyFigures ComputeEnergies(float installedPowerKw, int litHours, int nightHours,
                              float mainsVoltage, float nominalVoltage, float nightVoltage) {
  EnergyFigures f;
  const auto h = static_cast<float>(litHours);
  const auto hn = static_cast<float>(nightHours);
  const float u = mainsVoltage, un = nominalVoltage, ux = nightVoltage;
  // Resistance comes from the installed power: 10 kW gives r = 52900 / 10000 = 5.29. With u = 235
  // and 4000 lit hours, energyWithout = 4000 × 55225 / 5.29 × 0.001 ≈ 41758.
  f.resistance = 52900.0f / (installedPowerKw * 1000.0f);
  const float r = f.resistance;
  f.energyWithout = h * u * u / r * 0.001f;
  // Hours outside the night period run at the nominal voltage, and night hours run at the night
  // voltage.
  f.energyWith = (un * un / r) * static_cast<float>(litHours - nightHours) * 0.001f +
                 (ux * ux / r) * hn * 0.001f;
  return f;
}

ConsumptionCalculation::ConsumptionCalculation(ConfigRecord& rec, std::string pricesPath)
    : rec_(rec), pricesPath_(std::move(pricesPath)) {
  // The defaults are typed numbers: written with the locale's separator so
  // that they read back as the same values.
  energyPriceText = StrPrintf("%.4f €", 0.0451);
  labourPriceText = StrPrintf("%.2f €", 19.80);
}

int32_t ConsumptionCalculation::InitRange(std::time_t now) {
  offset_ = StandardOffset(now);
  start = now + offset_;
  // 31449600 s is 364 days, so the default range ends 364 days after start, both shifted by the
  // standard offset.
  end = now + offset_ + 31449600;
  return offset_;
}

void ConsumptionCalculation::SetEnergyPriceText(const std::string& text) {
  energyPriceText = text;
  // The labour price is rewritten with the energy price's currency sign, so "19.80 €" becomes
  // "19.80 F" once the energy price is in F.
  labourPriceText =
      StrPrintf("%.2f %s", LeadingDecimal(labourPriceText), CurrencySign(energyPriceText).c_str());
  resultsOutdated = true;
}

void ConsumptionCalculation::SetLabourPriceText(const std::string& text) {
  labourPriceText = text;
  energyPriceText =
      StrPrintf("%f %s", LeadingDecimal(energyPriceText), CurrencySign(labourPriceText).c_str());
  resultsOutdated = true;
}

bool ConsumptionCalculation::Calculate(std::time_t startDate, std::time_t endDate,
                                       float nominalVoltage, float nightVoltage) {
  std::time_t first, last;
  // A zero date on either end selects the whole of 2001, which gives 365 days.
  if (startDate != 0 && endDate != 0) {
    first = LocalMidnight(startDate);
    last = LocalMidnight(endDate);
  } else {
    first = MakeLocalTime(2001, 1, 1);
    last = MakeLocalTime(2001, 12, 31);
  }
  const int n = CalendarDaysBetween(first, last) + 1;
  // An end before the start gives n < 1; the user is told and nothing is computed.
  if (n < 1) {
    ShowMessage(kStartAfterEndMessage, MessageIcon::Information);
    return false;
  }
  std::string error;
  if (!ReadLampPrices(pricesPath_, prices, &error)) {
    ShowMessage(error, MessageIcon::Error);
    return false;
  }

  const std::vector<int32_t> days = BuildSpecialProgramDays(rec_, first, last, n);
  const auto months = BuildMonthCycles(rec_);
  int64_t lit = 0, night = 0;
  DaySchedule day;
  for (int i = 0; i < n; ++i) {
    day.ComputeDay(rec_, first, i, days.data(), months.data());
    // Seconds are summed over all days and turned into whole hours only at the end, so daily
    // fractions are not lost.
    lit += static_cast<int64_t>(day.switchOff) - day.switchOn;
    night += NightOverlapSeconds(day);
  }
  dayCount = n;
  litHours = static_cast<int>(lit / 3600);
  nightHours = static_cast<int>(night / 3600);
  const std::string sign = CurrencySign(energyPriceText);
  results.litHours = StrPrintf("%d h", litHours);
  results.nightHours = StrPrintf("%d h", nightHours);
  labourPriceText = StrPrintf("%.2f %s", LeadingDecimal(labourPriceText), sign.c_str());

  float lampValue = 0;
  // prices is indexed in step with lampCounts.
  for (size_t i = 0; i < lampCounts.size(); ++i)
    lampValue += static_cast<float>(lampCounts[i]) * prices[i];
  const auto labour = static_cast<float>(LeadingDecimal(labourPriceText));
  const auto rangeDays = static_cast<float>(n);
  // The rates are per day, hence the multiplication by the number of days in the range.
  maintenanceSaving =
      (lampValue * rates.savingPerValue + labour * rates.savingPerCount) * rangeDays;
  maintenanceCost =
      (lampValue * rates.replacementPerValue + labour * rates.replacementPerCount) * rangeDays;
  results.maintenanceSaving =
      StrPrintf("%5.0f %s", static_cast<double>(maintenanceSaving), sign.c_str());

  float un = nominalVoltage, ux = nightVoltage;
  // If either voltage is zero, both come from the record, read as signed 16-bit values, and the
  // texts shown are updated to match.
  if (nominalVoltage == 0 || nightVoltage == 0) {
    un = static_cast<float>(static_cast<int16_t>(rec_.reducedVoltage1));
    ux = static_cast<float>(static_cast<int16_t>(rec_.reducedVoltage2));
    nominalVoltageText = StrPrintf("%.0f V", static_cast<double>(un));
    nightVoltageText = StrPrintf("%.0f V", static_cast<double>(ux));
  }
  const auto mains = static_cast<float>(LeadingDecimal(mainsVoltageText));
  const EnergyFigures e = ComputeEnergies(installedPowerKw, litHours, nightHours, mains, un, ux);
  energyWithout = e.energyWithout;
  energyWith = e.energyWith;
  results.energyWithout = StrPrintf("%.0f kWh", static_cast<double>(energyWithout));
  results.energyWith = StrPrintf("%.0f kWh", static_cast<double>(energyWith));

  const auto price = static_cast<float>(LeadingDecimal(energyPriceText));
  const float saved = energyWithout - energyWith;
  const float money = saved * price;
  const float total = money + maintenanceSaving;
  results.totalSaving = StrPrintf("%5.0f %s", static_cast<double>(total), sign.c_str());
  results.energyMoneySaving = StrPrintf("%5.0f %s", static_cast<double>(money), sign.c_str());
  // The percentage is computed only when energyWithout is non-zero; otherwise it is "0".
  results.savingPercent =
      energyWithout != 0 ? StrPrintf("%.0f ", static_cast<double>(saved * 100.0f / energyWithout))
                         : std::string("0");
  results.costWith = StrPrintf("%.0f %s", static_cast<double>(energyWith * price), sign.c_str());
  results.costWithout =
      StrPrintf("%.0f %s", static_cast<double>(energyWithout * price), sign.c_str());
  const auto investment = static_cast<float>(LeadingDecimal(investmentText));
  // The payback divides the investment by the saving scaled to one year: total × 365 / rangeDays.
  const float payback = investment / (total * 365.0f / rangeDays);
  results.paybackYears = StrPrintf("%.1f", static_cast<double>(payback));
  return true;
}

bool ConsumptionCalculation::CalculateCommand() {
  // The outdated flag is cleared even when Calculate then fails. Voltage texts that read as 0 make
  // Calculate use the record's voltages.
  resultsOutdated = false;
  return Calculate(start, end, static_cast<float>(LeadingLong(nominalVoltageText)),
                   static_cast<float>(LeadingLong(nightVoltageText)));
}

bool ConsumptionCalculation::CalculateFromLampSet(const LampSet& lamps) {
  mainsVoltageText = "235 V";
  // The total power text is read in W and stored in kW.
  installedPowerKw = static_cast<float>(LeadingLong(lamps.TotalPowerText())) * 0.001f;
  for (size_t i = 0; i < lampCounts.size(); ++i)
    lampCounts[i] = lamps.Table().entries[i].count;
  rates = lamps.Rates();
  return Calculate(0, 0, 0, 0);
}

bool ConsumptionCalculation::CalculateWithPower(float kw) {
  installedPowerKw = kw;
  return Calculate(0, 0, 0, 0);
}

} // namespace qel
