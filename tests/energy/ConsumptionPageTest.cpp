/*
 * Tests for the consumption page, which sits on top of the consumption calculation: the dates
 * picked on it, the power it takes from the lamp set, from electrical readings or from a meter,
 * and the chart bars and report text made from its results. Each test builds a fresh page on a
 * Paris record and a French price file written into a temporary directory. SetUp skips the test
 * when the French locale is missing, and resets the lamp set's example line, so a lamp set loaded
 * in a test starts with it.
 */
#include <cstring>
#include <gtest/gtest.h>

#include "../schedule/ParisRecord.h"
#include "LampPricesFr.h"
#include "RecordingUi.h"
#include "TempDir.h"
#include "energy/ConsumptionPage.h"
#include "energy/ConsumptionReport.h"
#include "energy/LampSet.h"
#include "energy/Readings.h"
#include "text/Cp1252.h"

namespace qel {
namespace {

class ConsumptionPageTest : public testing::Test {
protected:
  void SetUp() override {
    // Prices and numbers are read and printed with comma decimals, so without this locale every
    // expected text would differ.
    if (!locale_.ok()) GTEST_SKIP() << "fr_FR.UTF-8 locale missing";
    qeltest::WriteBytes(prices_, qeltest::kLampPricesFr);
    LampSet::ResetExampleLine();
  }
  qeltest::ScopedTz tz_{"Europe/Paris"};
  qeltest::ScopedLocale locale_{"fr_FR.UTF-8"};
  qeltest::TempDir dir_;
  std::string prices_ = dir_.file("PrixLampe.txt");
  ConfigRecord rec_ = qeltest::ParisRecord();
};

TEST_F(ConsumptionPageTest, PickedDatesAreTheDatesCalculated) {
  ConsumptionPage page(rec_, prices_);
  // In July, Paris is on summer time, but the offset returned is 3600 s, the standard one. The end
  // is 364 days after 14/07/2026, which is 13/07/2027 because February 2027 has 28 days.
  EXPECT_EQ(page.InitRange(MakeLocalTime(2026, 7, 14, 10, 30)), 3600);
  EXPECT_EQ(page.startDate.day, 14);
  EXPECT_EQ(page.endDate.month, 7);
  EXPECT_EQ(page.endDate.day, 13); // 364 days later
  EXPECT_EQ(page.endDate.year, 2027);
  page.PickStart({2026, 3, 1, 0});
  page.PickEnd({2026, 4, 1, 0});
  EXPECT_TRUE(page.calc.resultsOutdated);
  // A picked date comes in as local midnight and is stored shifted by the 3600 s standard offset,
  // as InitRange stores its start.
  EXPECT_EQ(page.calc.start, MakeLocalTime(2026, 3, 1) + 3600); // the offset as stored before
  page.calc.installedPowerKw = 10;
  ASSERT_TRUE(page.CalculateCommand());
  EXPECT_FALSE(page.calc.resultsOutdated);
  // From 1 March to 1 April both days count: 31 + 1 = 32. The night of 29 March loses an hour, and
  // that does not change the count.
  EXPECT_EQ(page.calc.dayCount, 32); // across the change to summer time
  EXPECT_EQ(page.rangeFirst, MakeLocalTime(2026, 3, 1));
  EXPECT_EQ(page.rangeLast, MakeLocalTime(2026, 4, 1));
}

// New York's standard offset is -18000 s. Shifting the stored date backwards must not move the
// picked day to the day before, so one picked day still gives a single day.
TEST_F(ConsumptionPageTest, WestOfGreenwichThePickedDayStays) {
  qeltest::ScopedTz ny("America/New_York");
  ConsumptionPage page(rec_, prices_);
  EXPECT_EQ(page.InitRange(MakeLocalTime(2026, 7, 14, 10, 30)), -18000);
  page.PickStart({2026, 6, 2, 0});
  page.PickEnd({2026, 6, 2, 0});
  page.calc.installedPowerKw = 10;
  ASSERT_TRUE(page.CalculateCommand());
  EXPECT_EQ(page.calc.dayCount, 1);
  EXPECT_EQ(page.rangeFirst, MakeLocalTime(2026, 6, 2));
}

TEST_F(ConsumptionPageTest, EndBeforeStartChangesNothing) {
  qeltest::RecordingUi ui;
  ConsumptionPage page(rec_, prices_);
  page.PickStart({2026, 6, 2, 0});
  // The end is a day before the start. Exactly one message is shown, and the page keeps no
  // results, so the chart and report are empty.
  page.PickEnd({2026, 6, 1, 0});
  EXPECT_FALSE(page.CalculateCommand());
  EXPECT_FALSE(page.HasResults());
  EXPECT_TRUE(ConsumptionChartBars(page).empty());
  EXPECT_EQ(ConsumptionReportText(page, rec_), "");
  ASSERT_EQ(ui.messages.size(), 1u);
}

TEST_F(ConsumptionPageTest, ReadingsGiveThePowerAndKeepTheLamps) {
  LampSet lamps;
  ASSERT_TRUE(lamps.Load(QEL_SOURCE_DIR "/data/typeslampeSimu.txt", prices_));
  ConsumptionPage page(rec_, prices_);
  page.calc.mainsVoltageText = "240 V";
  ASSERT_TRUE(page.CalculateFromLampSet(lamps));
  EXPECT_EQ(page.source, PowerSource::LampSet);
  // The lamp-set path rewrites the typed mains voltage to 235 V.
  EXPECT_EQ(page.calc.mainsVoltageText, "235 V");
  const float maintenance = page.calc.maintenanceSaving;
  EXPECT_GT(maintenance, 0.0f);

  page.calc.mainsVoltageText = "240 V";
  ElectricalReadings e{"230", "10", "0,9", ""};
  e.Recompute();
  ASSERT_TRUE(page.CalculateFromElectrical(e));
  // 230 V × 10 A × 0,9 = 2070 W, which is 2.07 kW. The maintenance saving computed from the lamp
  // set stays, and so do the lamp lines.
  EXPECT_FLOAT_EQ(page.calc.installedPowerKw, 2.07f);
  EXPECT_EQ(page.source, PowerSource::ElectricalReadings);
  EXPECT_EQ(page.calc.mainsVoltageText, "240 V"); // left as typed
  EXPECT_FLOAT_EQ(page.calc.maintenanceSaving, maintenance);
  EXPECT_EQ(page.lampLines, lamps.Lines());

  MeterReading m{"12,5"};
  ASSERT_TRUE(page.CalculateFromMeter(m));
  EXPECT_FLOAT_EQ(page.calc.installedPowerKw, 12.5f);
  // A meter reading of 12,5 gives 12.5 kW over the standard year of 365 days, which starts on
  // 01/01/2001.
  EXPECT_EQ(page.calc.dayCount, 365);
  EXPECT_EQ(page.rangeFirst, MakeLocalTime(2001, 1, 1));
}

TEST_F(ConsumptionPageTest, ChartAndReportShowTheFigures) {
  LampSet lamps;
  ASSERT_TRUE(lamps.Load(QEL_SOURCE_DIR "/data/typeslampeSimu.txt", prices_));
  // The 14 bytes are the 13 characters of the name plus its terminator. The expected report line
  // shows this name as UTF-8.
  std::memcpy(rec_.commune, "Saint-\xC9tienne", 14);
  ConsumptionPage page(rec_, prices_);
  ASSERT_TRUE(page.CalculateFromLampSet(lamps));
  const auto bars = ConsumptionChartBars(page);
  // The three bars are the energy without the regulator, the energy with it, and their difference.
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(bars[0].kwh, page.calc.energyWithout);
  EXPECT_EQ(bars[1].kwh, page.calc.energyWith);
  EXPECT_EQ(bars[2].kwh, page.calc.energyWithout - page.calc.energyWith);
  EXPECT_EQ(bars[1].text,
            StrPrintf("Avec régulateur : %.0f kWh", static_cast<double>(page.calc.energyWith)));

  const std::string report = ConsumptionReportText(page, rec_);
  const std::string expected[] = {
      "CALCUL DE CONSOMMATION",
      "Commune :\tSaint-Étienne\n",
      "Période :\tdu 01/01/2001 au 31/12/2001 (365 jours)\n",
      "Puissance installée :\t5,916 kW\n",
      "Puissance donnée par :\tle parc de lampes\n",
      "    Lampe à vapeur de sodium à haute pression : 100 W (x51)\n",
      "Tension nominale :\t" + page.calc.nominalVoltageText + "\n",
      "Heures d'allumage :\t" + page.calc.results.litHours + "\n",
      "Économie de maintenance :\t" + page.calc.results.maintenanceSaving + "\n",
      "Retour sur investissement (ans) :\t" + page.calc.results.paybackYears + "\n",
  };
  for (const std::string& line : expected)
    EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
  // Every result row is printed, in the page's order.
  size_t at = 0;
  for (const ResultRow& row : ConsumptionResultRows(page.calc)) {
    const size_t found = report.find(row.text + "\n", at);
    ASSERT_NE(found, std::string::npos) << row.control;
    // Each search starts where the previous row was found, so a row printed before the one ahead
    // of it fails the assert.
    at = found;
  }
}

} // namespace
} // namespace qel
