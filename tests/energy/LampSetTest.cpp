/*
 * Tests for LampSet, the list of lamp lines built over the lamp type catalogue and the price file.
 * A set reads both files, tallies each type's counts per power step, totals the consumed power,
 * and derives replacement rates per count and per value from the lines. The first set loaded in a
 * run gets one example line. SetUp writes a price file with point decimals and resets that example
 * line so each test starts the same way.
 */
#include <gtest/gtest.h>

#include "RecordingUi.h"
#include "TempDir.h"
#include "energy/LampPrices.h"
#include "energy/LampSet.h"
#include "text/Cp1252.h"

namespace qel {
namespace {

const char* kPrices =
    "50 4.90\n80 5.20\n125 5.60\n250 9.80\n400 12.90\n35 27.50\n55 31.00\n90 38.50\n"
    "135 45.00\n180 52.00\n50 14.20\n70 14.90\n100 16.50\n150 17.80\n250 19.90\n400 23.40\n"
    "1000 58.00\n";

class LampSetTest : public testing::Test {
protected:
  void SetUp() override {
    qeltest::WriteBytes(prices_, kPrices);
    LampSet::ResetExampleLine();
  }
  qeltest::TempDir dir_;
  std::string prices_ = dir_.file("PrixLampe.txt");
  std::string types_ = QEL_SOURCE_DIR "/data/typeslampeSimu.txt";
};

TEST_F(LampSetTest, ShippedCatalogueStartsWithThePricedTypes) {
  LampTable t;
  std::string error;
  ASSERT_TRUE(ReadLampTypes(types_, t, &error)) << error;
  // The first three catalogue types match the price lines in order. Each rated power equals the
  // line's power, and consumption is above it.
  ASSERT_GE(t.types.size(), 5u);
  EXPECT_EQ(t.types[0].name, "Lampe à vapeur de mercure");
  EXPECT_EQ(t.types[2].name, "Lampe à vapeur de sodium à haute pression");
  // The price lines name the powers of the first three types, in order.
  for (int line = 0; line < kPriceLineCount; ++line) {
    const int entry = PriceLineEntry(line);
    EXPECT_EQ(t.entries[static_cast<size_t>(entry)].ratedPower, kPriceLinePowers[line]) << line;
    EXPECT_GT(t.entries[static_cast<size_t>(entry)].consumedPower, kPriceLinePowers[line]);
  }
  EXPECT_EQ(t.types[0].stepCount, 5);
  EXPECT_EQ(t.types[1].stepCount, 5);
  EXPECT_EQ(t.types[2].stepCount, 7);
  LampTable other;
  ASSERT_TRUE(ReadLampTypes(QEL_SOURCE_DIR "/data/typeslampe.txt", other, &error)) << error;
  // The record's lamp mask has one bit per type, which limits the other catalogue to 16 types.
  EXPECT_LE(other.types.size(), 16u); // one bit each in the record's lamp mask
  EXPECT_EQ(other.types[1].name, "Lampe à vapeur de sodium à basse pression");
}

TEST_F(LampSetTest, ExampleLineOncePerRun) {
  LampSet first;
  ASSERT_TRUE(first.Load(types_, prices_));
  ASSERT_EQ(first.Lines().size(), 1u);
  EXPECT_EQ(first.Lines()[0], "Lampe à vapeur de sodium à haute pression : 100 W (x51)");
  // Each lamp consumes 116 W, so 51 lamps give 5916 W. Step 2 of type 2 is the 100 W lamp.
  EXPECT_EQ(first.TotalPower(), 51 * 116);
  EXPECT_EQ(first.TotalPowerText(), "5916 W");
  EXPECT_EQ(first.Table().At(2, 2).count, 51);
  // Loading the same set again keeps its single example line. A second set in the same run gets
  // none.
  ASSERT_TRUE(first.Load(types_, prices_)); // shown again
  EXPECT_EQ(first.Lines().size(), 1u);
  LampSet second;
  ASSERT_TRUE(second.Load(types_, prices_));
  EXPECT_TRUE(second.Lines().empty());
}

TEST_F(LampSetTest, LaterLineOfTheSameTypeKeepsTheCountsButTotalCountsBoth) {
  LampSet s;
  ASSERT_TRUE(s.Load(types_, prices_));
  ASSERT_TRUE(s.AddLine(2, 150, 10, prices_)); // high-pressure sodium
  // The later line of the same type clears the 100 W count. The total still adds both lines: 5916
  // + 10 × 171 = 7626 W.
  EXPECT_EQ(s.Table().At(2, 2).count, 0);      // 100 W cleared by the later line
  EXPECT_EQ(s.Table().At(2, 3).count, 10);
  EXPECT_EQ(s.TotalPower(), 51 * 116 + 10 * 171);
  // Per value rates multiply by the number of lines of the type, here 2. Per count rates multiply
  // by the number of lamps, here 51 + 10 = 61.
  EXPECT_FLOAT_EQ(s.Rates().savingPerValue, 2 * 0.0002283105f);
  EXPECT_FLOAT_EQ(s.Rates().savingPerCount, 61 * 0.0002283105f);
}

TEST_F(LampSetTest, RatesByType) {
  struct Case {
    int type, count;
    ReplacementRates rates;
  } cases[] = {
      {0, 3, {3 * 0.000456621f, 3 * 0.001369863f, 0.000456621f, 0.001369863f}},
      {1, 2, {2 * 0.000456621f, 2 * 0.001369863f, 0.000456621f, 0.001369863f}},
      {2, 4, {4 * 0.0002283105f, 4 * 0.000913242f, 0.0002283105f, 0.000913242f}},
      {7, 9, {0, 0, 0, 0}}, // LED: no replacement saving
  };
  for (const auto& c : cases) {
    LampSet s;
    ASSERT_TRUE(s.Load(types_, prices_));
    // Only the first set loaded since the reset holds the example line, so only that case has a
    // line to remove.
    s.selectedLine = 0;
    if (!s.Lines().empty()) {
      ASSERT_TRUE(s.RemoveLine(prices_));
    }
    ASSERT_TRUE(s.AddLine(c.type, s.RatedPowers(c.type)[0], c.count, prices_));
    EXPECT_FLOAT_EQ(s.Rates().savingPerCount, c.rates.savingPerCount) << c.type;
    EXPECT_FLOAT_EQ(s.Rates().replacementPerCount, c.rates.replacementPerCount) << c.type;
    EXPECT_FLOAT_EQ(s.Rates().savingPerValue, c.rates.savingPerValue) << c.type;
    EXPECT_FLOAT_EQ(s.Rates().replacementPerValue, c.rates.replacementPerValue) << c.type;
  }
}

TEST_F(LampSetTest, TwoLinesOfTypeZeroDoubleThePerValueRates) {
  LampSet s;
  ASSERT_TRUE(s.Load(types_, prices_));
  s.selectedLine = 0;
  ASSERT_TRUE(s.RemoveLine(prices_));
  ASSERT_TRUE(s.AddLine(0, 125, 4, prices_));
  ASSERT_TRUE(s.AddLine(0, 250, 6, prices_));
  // Two lines of type 0 double the per-value rates, whatever their counts.
  EXPECT_FLOAT_EQ(s.Rates().savingPerValue, 2 * 0.000456621f);
  EXPECT_FLOAT_EQ(s.Rates().replacementPerValue, 2 * 0.001369863f);
}

TEST_F(LampSetTest, NegativeCountSubtracts) {
  LampSet s;
  ASSERT_TRUE(s.Load(types_, prices_));
  ASSERT_TRUE(s.AddLine(2, 70, -1, prices_));
  // A count of -1 subtracts the 70 W lamp's 83 W from the total, and the line prints as x-1.
  EXPECT_EQ(s.TotalPower(), 51 * 116 - 83);
  EXPECT_EQ(s.Table().At(2, 1).count, -1);
  EXPECT_EQ(s.Lines()[1], "Lampe à vapeur de sodium à haute pression : 70 W (x-1)");
}

TEST_F(LampSetTest, LineOfATypeNoLongerInTheCatalogueCountsNothing) {
  const std::string other = dir_.file("types.txt");
  qeltest::WriteBytes(other, "Luminaire \xE0 LED\n1\n40 42\n0 0\n");
  LampSet s;
  ASSERT_TRUE(s.Load(types_, prices_));
  // The example line stays after reloading with a one-type catalogue. Its type is gone, so it adds
  // no power and no rates.
  ASSERT_TRUE(s.Load(other, prices_));
  ASSERT_EQ(s.Lines().size(), 1u);
  EXPECT_EQ(s.TotalPower(), 0);
  EXPECT_FLOAT_EQ(s.Rates().savingPerValue, 0.0f);
}

TEST_F(LampSetTest, RemoveSelectsTheFirstLine) {
  LampSet s;
  ASSERT_TRUE(s.Load(types_, prices_));
  ASSERT_TRUE(s.AddLine(0, 80, 2, prices_));
  s.selectedLine = 1;
  ASSERT_TRUE(s.RemoveLine(prices_));
  // Removing the selected line selects the first line. Removing the last line leaves no selection
  // (-1) and no power.
  EXPECT_EQ(s.selectedLine, 0);
  ASSERT_TRUE(s.RemoveLine(prices_));
  EXPECT_EQ(s.selectedLine, -1);
  EXPECT_EQ(s.TotalPower(), 0);
}

TEST_F(LampSetTest, MissingFilesReportInFrench) {
  qeltest::RecordingUi ui;
  LampSet s;
  EXPECT_FALSE(s.Load(dir_.file("absent.txt"), prices_));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].find("types de lampes"), std::string::npos);
  LampSet t;
  EXPECT_FALSE(t.Load(types_, dir_.file("absent.txt")));
  // A missing price file fails the load, but the catalogue already read stays.
  EXPECT_FALSE(t.TypeNames().empty()); // the catalogue read so far stays
}

TEST_F(LampSetTest, MalformedCatalogueKeepsWhatWasRead) {
  const std::string path = dir_.file("types.txt");
  qeltest::WriteBytes(path, "Lampe \xE0 LED\r\n2\r\n20 21\r\n30 32\r\n0 0\r\nAutre\r\ndeux\r\n");
  LampTable t;
  std::string error;
  EXPECT_FALSE(ReadLampTypes(path, t, &error));
  EXPECT_NE(error.find("ligne 7"), std::string::npos) << error;
  ASSERT_EQ(t.types.size(), 1u);             // the second block broke at its count
  EXPECT_EQ(t.types[0].name, "Lampe à LED"); // Windows-1252 read, CR LF tolerated
  EXPECT_EQ(t.At(0, 1).consumedPower, 32);
}

TEST_F(LampSetTest, LampDialogTexts) {
  LampDialog d;
  d.ratedPowers = {50, 70};
  // StepCount changes the count by -3, and the power texts add " W" to each rated power.
  d.StepCount(-3);
  EXPECT_EQ(d.count, -3);
  EXPECT_EQ(d.PowerTexts(), (std::vector<std::string>{"50 W", "70 W"}));
}

} // namespace
} // namespace qel
