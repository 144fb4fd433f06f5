/*
 * Tests for the consumption calculation. ComputeEnergies gives the yearly energies from a power,
 * the lit and night hours and three voltages. The calculation counts those hours from the record's
 * day schedules over a date range, reads lamp prices from a file, and fills result texts with
 * money, savings and payback. The price texts pass their currency sign to one another, and prices
 * typed with a point read the same as with a comma. The fixture writes a French price file into a
 * temporary directory and runs in Paris time with a French locale.
 */
#include <gtest/gtest.h>

#include "../schedule/ParisRecord.h"
#include "LampPricesFr.h"
#include "RecordingUi.h"
#include "TempDir.h"
#include "energy/Consumption.h"
#include "energy/LampPrices.h"
#include "energy/LampSet.h"
#include "energy/Simulation.h"
#include "schedule/LocalTime.h"
#include "schedule/ProgramOfDay.h"

namespace qel {
namespace {

using qeltest::ParisRecord;
using qeltest::SetProgram;

class ConsumptionTest : public testing::Test {
protected:
  void SetUp() override {
    if (!locale_.ok()) GTEST_SKIP() << "fr_FR.UTF-8 locale missing";
    qeltest::WriteBytes(prices_, qeltest::kLampPricesFr);
  }
  qeltest::ScopedTz tz_{"Europe/Paris"};
  qeltest::ScopedLocale locale_{"fr_FR.UTF-8"};
  qeltest::TempDir dir_;
  std::string prices_ = dir_.file("PrixLampe.txt");
  ConfigRecord rec_ = ParisRecord();
};

TEST(ComputeEnergies, TenKilowattExample) {
  const EnergyFigures f = ComputeEnergies(10.0f, 4000, 2000, 235, 230, 200);
  // The resistance comes from the nominal voltage and the power: 230² / 10000 W = 5.29 Ω.
  EXPECT_FLOAT_EQ(f.resistance, 5.29f);
  // Without the regulator, the lamps run at the mains voltage for all lit hours: 235² / 5.29 ≈
  // 10439.5 W, times 4000 h, times 0.001, gives 41758 kWh.
  EXPECT_EQ(StrPrintf("%.0f kWh", static_cast<double>(f.energyWithout)), "41758 kWh");
  // With the regulator, the lamps take the nominal voltage for 4000 − 2000 h and the night voltage
  // for 2000 h: 10000 W × 2000 h + 7561.4 W × 2000 h gives about 35123 kWh.
  EXPECT_EQ(StrPrintf("%.0f kWh", static_cast<double>(f.energyWith)), "35123 kWh");
  // Equal voltages: the whole time at Un.
  const EnergyFigures same = ComputeEnergies(10.0f, 4000, 2000, 235, 230, 230);
  EXPECT_FLOAT_EQ(same.energyWith, 230.0f * 230.0f / f.resistance * 4000 * 0.001f);
  // No installed power: both energies 0.
  const EnergyFigures none = ComputeEnergies(0.0f, 4000, 2000, 235, 230, 200);
  EXPECT_EQ(none.energyWithout, 0.0f);
  EXPECT_EQ(none.energyWith, 0.0f);
}

TEST(CurrencySign, EuroThenFrancThenUnknown) {
  EXPECT_EQ(CurrencySign("0,0451 €"), "€");
  EXPECT_EQ(CurrencySign("0,30 F"), "F");
  // When both signs appear, the euro wins, as the name of the test gives the order.
  EXPECT_EQ(CurrencySign("12 €F"), "€");
  EXPECT_EQ(CurrencySign("12"), "?");
}

TEST(ElectricalReadings, PowerFormula) {
  qeltest::ScopedLocale fr("fr_FR.UTF-8");
  if (!fr.ok()) GTEST_SKIP();
  // 230 × 10 × 0,9 = 2070. A voltage that does not read as a number gives 0.
  EXPECT_EQ(ElectricalReadingsPowerText(ElectricalReadingsPower("230", "10", "0,9")), "2070");
  EXPECT_EQ(ElectricalReadingsPowerText(ElectricalReadingsPower("abc", "10", "0,9")), "0");
  // The text rounds to whole watts, so 999.6 W prints as 1000.
  EXPECT_EQ(ElectricalReadingsPowerText(999.6), "1000");
  // The expected 2300 is 230 × 10 × 1, so the current's decimal part does not count.
  EXPECT_EQ(ElectricalReadingsPowerText(ElectricalReadingsPower("230", "10,7", "1")), "2300");
}

TEST_F(ConsumptionTest, FromAnotherPageUsesTheStandardYearAndRecordVoltages) {
  ConsumptionCalculation c(rec_, prices_);
  // A power handed over from another page takes the standard year of 365 days and the record's
  // nominal and night voltages, which are written back as texts.
  ASSERT_TRUE(c.CalculateWithPower(10.0f));
  EXPECT_EQ(c.dayCount, 365);
  EXPECT_EQ(c.nominalVoltageText, "210 V");
  EXPECT_EQ(c.nightVoltageText, "185 V");
  EXPECT_EQ(c.results.litHours, StrPrintf("%d h", c.litHours));
  EXPECT_GT(c.litHours, 3900);
  EXPECT_LT(c.litHours, 4400);
  EXPECT_GT(c.nightHours, 1800);
  EXPECT_EQ(c.labourPriceText, "19,80 €");
  // The mains voltage here is the default 235 V. The same inputs given straight to ComputeEnergies
  // must give the same energies.
  const EnergyFigures e = ComputeEnergies(10.0f, c.litHours, c.nightHours, 235, 210, 185);
  EXPECT_EQ(c.energyWithout, e.energyWithout);
  EXPECT_EQ(c.energyWith, e.energyWith);
  EXPECT_EQ(c.results.energyWithout, StrPrintf("%.0f kWh", static_cast<double>(e.energyWithout)));
}

TEST_F(ConsumptionTest, HoursMatchTheDaySchedules) {
  ConsumptionCalculation c(rec_, prices_);
  ASSERT_TRUE(
      c.Calculate(MakeLocalTime(2026, 1, 1, 17, 45), MakeLocalTime(2026, 12, 31), 230, 200));
  // The start at 17:45 counts from its midnight, so 1 January to 31 December 2026 is 365 days.
  EXPECT_EQ(c.dayCount, 365); // the start counts from its midnight
  ConfigRecord copy = rec_;
  const std::time_t start = MakeLocalTime(2026, 1, 1);
  const auto days = BuildSpecialProgramDays(copy, start, MakeLocalTime(2026, 12, 31), 365);
  const auto months = BuildMonthCycles(copy);
  int64_t lit = 0, night = 0;
  // This rebuilds each day's schedule the way the calculation should. It sums the lit seconds and
  // the seconds of overlap with the night, then truncates each sum to whole hours.
  for (int i = 0; i < 365; ++i) {
    DaySchedule d;
    d.ComputeDay(copy, start, i, days.data(), months.data());
    lit += d.switchOff - d.switchOn;
    night += NightOverlapSeconds(d);
  }
  EXPECT_EQ(c.litHours, lit / 3600);
  EXPECT_EQ(c.nightHours, night / 3600);
  EXPECT_EQ(c.nominalVoltageText, ""); // typed voltages are not rewritten
}

TEST_F(ConsumptionTest, SingleDayAndEmptyRange) {
  qeltest::RecordingUi ui;
  ConsumptionCalculation c(rec_, prices_);
  ASSERT_TRUE(c.Calculate(MakeLocalTime(2026, 6, 1, 8), MakeLocalTime(2026, 6, 1, 23), 230, 200));
  EXPECT_EQ(c.dayCount, 1);
  const auto before = c.results.litHours;
  // The start lies after the end. The calculation is refused with one information message, and the
  // results from the earlier run stay as they were.
  EXPECT_FALSE(c.Calculate(MakeLocalTime(2026, 6, 2), MakeLocalTime(2026, 6, 1, 23), 230, 200));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], "La date de début doit précéder la date de fin");
  EXPECT_EQ(ui.icons[0], MessageIcon::Information);
  EXPECT_EQ(c.results.litHours, before);
}

TEST_F(ConsumptionTest, MissingPricesStopTheCalculation) {
  qeltest::RecordingUi ui;
  // With no price file, the calculation stops before any result is written. The one message it
  // shows names the missing file.
  ConsumptionCalculation c(rec_, dir_.file("absent.txt"));
  c.results.litHours = "avant";
  EXPECT_FALSE(c.CalculateWithPower(10.0f));
  EXPECT_EQ(c.results.litHours, "avant");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].find("absent.txt"), std::string::npos);
}

TEST_F(ConsumptionTest, MoneyTextsAndPayback) {
  LampSet::ResetExampleLine();
  LampSet lamps;
  ASSERT_TRUE(lamps.Load(QEL_SOURCE_DIR "/data/typeslampeSimu.txt", prices_));
  ConsumptionCalculation c(rec_, prices_);
  c.investmentText = "1845 €";
  ASSERT_TRUE(c.CalculateFromLampSet(lamps));
  EXPECT_EQ(c.mainsVoltageText, "235 V");
  // The lamp set gives the installed power: 51 lamps × 116 W × 0.001 = 5.916 kW.
  EXPECT_FLOAT_EQ(c.installedPowerKw, 51 * 116 * 0.001f);
  // 51 high-pressure sodium lamps of 100 W at 16,50.
  const float value = 51 * 16.50f;
  // The value of the lamps, 51 × 16,50 = 841,5, and the labour for 51 lamps at 19,80 are each
  // taken at the type's per-value and per-count rate, then multiplied by 365 days.
  const float expectedSaving = (value * 0.0002283105f + 19.80f * 51 * 0.0002283105f) * 365.0f;
  EXPECT_FLOAT_EQ(c.maintenanceSaving, expectedSaving);
  EXPECT_EQ(c.results.maintenanceSaving, StrPrintf("%5.0f €", static_cast<double>(expectedSaving)));
  const float money = (c.energyWithout - c.energyWith) * 0.0451f;
  EXPECT_EQ(c.results.energyMoneySaving, StrPrintf("%5.0f €", static_cast<double>(money)));
  EXPECT_EQ(c.results.totalSaving,
            StrPrintf("%5.0f €", static_cast<double>(money + c.maintenanceSaving)));
  EXPECT_EQ(c.results.paybackYears,
            StrPrintf("%.1f", static_cast<double>(
                                  1845.0f / ((money + c.maintenanceSaving) * 365.0f / 365.0f))));
  EXPECT_EQ(c.results.costWithout,
            StrPrintf("%.0f €", static_cast<double>(c.energyWithout * 0.0451f)));
  const float percent = (c.energyWithout - c.energyWith) * 100.0f / c.energyWithout;
  // The percent text ends with a space here, but the zero case below gives "0" with no space.
  EXPECT_EQ(c.results.savingPercent, StrPrintf("%.0f ", static_cast<double>(percent)));
}

TEST_F(ConsumptionTest, NoPowerGivesZeroPercent) {
  ConsumptionCalculation c(rec_, prices_);
  ASSERT_TRUE(c.CalculateWithPower(0.0f));
  EXPECT_EQ(c.results.energyWithout, "0 kWh");
  EXPECT_EQ(c.results.savingPercent, "0");
  // With no power, both energies are 0. The percent is "0" and not a division by zero, and the
  // payback divides by a nil saving.
  EXPECT_EQ(c.results.paybackYears, "inf"); // nothing saved: as the C library prints it
}

TEST_F(ConsumptionTest, PriceTextRewrites) {
  ConsumptionCalculation c(rec_, prices_);
  EXPECT_EQ(c.energyPriceText, "0,0451 €");
  // A sign on the energy price is copied to the labour price, which is reprinted with two
  // decimals.
  c.SetEnergyPriceText("0,90 F");
  EXPECT_EQ(c.labourPriceText, "19,80 F");
  c.SetLabourPriceText("25 €");
  // Setting the labour price reprints the energy price with six decimals and its sign taken from
  // the labour price, and marks the results as outdated.
  EXPECT_EQ(c.energyPriceText, "0,900000 €");
  EXPECT_TRUE(c.resultsOutdated);
  c.SetEnergyPriceText("0,12");
  // An energy price with no sign gives the labour price "?".
  EXPECT_EQ(c.labourPriceText, "25,00 ?");
  // The calculation rewrites the labour price with the energy price's sign.
  c.SetEnergyPriceText("0,12 F");
  c.labourPriceText = "30";
  ASSERT_TRUE(c.CalculateCommand());
  EXPECT_FALSE(c.resultsOutdated);
  EXPECT_EQ(c.labourPriceText, "30,00 F");
}

// Prices typed with the keypad's point read as with the comma (read as 0,
// "0.0451" would make every cost and the energy saving nil).
TEST_F(ConsumptionTest, PricesTypedWithAPointReadAsWithAComma) {
  // Run 0 types the texts with commas and run 1 with points. The four texts kept must match in
  // both runs.
  std::string results[2][4];
  for (int i = 0; i < 2; ++i) {
    ConsumptionCalculation c(rec_, prices_);
    c.SetEnergyPriceText(i ? "0.0451 €" : "0,0451 €");
    c.SetLabourPriceText(i ? "19.80 €" : "19,80 €");
    c.mainsVoltageText = i ? "235.0 V" : "235,0 V";
    ASSERT_TRUE(c.CalculateWithPower(10.0f));
    results[i][0] = c.results.costWith;
    results[i][1] = c.results.energyMoneySaving;
    results[i][2] = c.results.energyWith;
    results[i][3] = c.labourPriceText;
  }
  // A non-zero cost in the comma run makes sure the equality below is not just two nil results.
  EXPECT_NE(results[0][0], "0 €");
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(results[1][k], results[0][k]) << k;
}

TEST_F(ConsumptionTest, InitialRangeAddsTheStandardOffset) {
  ConsumptionCalculation c(rec_, prices_);
  const std::time_t now = MakeLocalTime(2026, 7, 14, 10, 30);
  // The standard offset of Paris is added even in July. The range spans 364 days after the start.
  EXPECT_EQ(c.InitRange(now), 3600);
  EXPECT_EQ(c.start, now + 3600);
  EXPECT_EQ(c.end, now + 3600 + 364 * 86400);
  c.SetStartPicked(MakeLocalTime(2026, 8, 1));
  // A picked midnight becomes 01:00, the same one-hour offset.
  EXPECT_EQ(c.start, MakeLocalTime(2026, 8, 1, 1));
}

} // namespace
} // namespace qel
