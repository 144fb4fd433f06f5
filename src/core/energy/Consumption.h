#pragma once
// The consumption page's model: lit and night-interval hours over a date
// range, energy with and without the regulator, savings and payback. The
// arithmetic is single precision on purpose, as the results are quoted.
#include <array>
#include <cstdint>
#include <ctime>
#include <string>

#include "config/ConfigRecord.h"
#include "energy/LampPrices.h"
#include "energy/LampTable.h"

namespace qel {

class LampSet;

inline constexpr const char* kStartAfterEndMessage =
    "La date de début doit précéder la date de fin";

// "€" when the text holds one, else "F" when it holds an F, else "?".
std::string CurrencySign(const std::string& priceText);

// The installed power from the electrical-readings page: the integer
// product of the two whole factors times the decimal factor; texts that
// are not numbers count 0.
double ElectricalReadingsPower(const std::string& voltageText, const std::string& factorText,
                               const std::string& decimalFactorText);
std::string ElectricalReadingsPowerText(double power); // "%.0lf"

// Energy over the range: the installation is a resistive load rated at
// 230 V; without the regulator it burns H hours at the mains voltage U, with
// it H - Hn hours at Un and Hn hours at Ux.
struct EnergyFigures {
  float resistance = 0;    // ohms
  float energyWithout = 0; // kWh
  float energyWith = 0;    // kWh
};
EnergyFigures ComputeEnergies(float installedPowerKw, int litHours, int nightHours,
                              float mainsVoltage, float nominalVoltage, float nightVoltage);

class ConsumptionCalculation {
public:
  ConsumptionCalculation(ConfigRecord& rec, std::string pricesPath);

  // ---- inputs (texts as typed, UTF-8) ----
  float installedPowerKw = 0;
  std::string mainsVoltageText = "235 V";
  std::string energyPriceText; // "0,0451 €" with the locale's separator
  std::string labourPriceText; // "19,80 €"
  std::string investmentText = "1845 €";
  std::time_t start = 0, end = 0;
  std::string nominalVoltageText, nightVoltageText;
  std::array<int32_t, kLampEntryCount> lampCounts{};
  ReplacementRates rates;

  // ---- results ----
  struct Texts {
    std::string litHours, nightHours, energyWithout, energyWith, energyMoneySaving, costWith,
        costWithout, maintenanceSaving, totalSaving, savingPercent, paybackYears;
  } results;
  int litHours = 0, nightHours = 0, dayCount = 0;
  float energyWithout = 0, energyWith = 0;
  float maintenanceSaving = 0, maintenanceCost = 0;
  LampPrices prices{};
  // Control 2597 ("inputs changed") shown instead of 2598 (results).
  bool resultsOutdated = false;

  // First showing: today plus the standard-time offset, and 364 days later.
  // Returns the offset (the document keeps it).
  int32_t InitRange(std::time_t now);
  void SetStartPicked(std::time_t picked) { start = picked + offset_, resultsOutdated = true; }
  void SetEndPicked(std::time_t picked) { end = picked + offset_, resultsOutdated = true; }
  // Any other input changed.
  void InputChanged() { resultsOutdated = true; }
  // Typing a price rewrites the other one with this one's currency sign.
  void SetEnergyPriceText(const std::string& text);
  void SetLabourPriceText(const std::string& text);

  // 0 for start/end means the standard year 2001, 0 for a voltage the
  // record's reduced voltages. False (with a message, results unchanged)
  // when the range is empty or the prices cannot be read.
  bool Calculate(std::time_t startDate, std::time_t endDate, float nominalVoltage,
                 float nightVoltage);
  // The page's own calculate command: its dates and typed output voltages.
  bool CalculateCommand();
  // From the lamp-set page: its power, counts and rates, mains at 235 V.
  bool CalculateFromLampSet(const LampSet& lamps);
  // From the meter or electrical-readings pages.
  bool CalculateWithPower(float kw);

private:
  ConfigRecord& rec_;
  std::string pricesPath_;
  int32_t offset_ = 0;
};

} // namespace qel
