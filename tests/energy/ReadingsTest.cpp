/*
 * Tests how typed readings become kilowatts, and how electrical power follows from voltage,
 * current and power factor. A reading is parsed from its leading number, with a comma or a point
 * as the separator. Anything after that number is ignored, and text with no leading number counts
 * as zero. Recompute rewrites powerText in whole watts, and InstalledPowerKw reads that text back
 * as kilowatts.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "energy/Readings.h"

namespace qel {
namespace {

TEST(Readings, MeterReadingIsKilowattsAsTyped) {
  qeltest::ScopedLocale fr("fr_FR.UTF-8");
  if (!fr.ok()) GTEST_SKIP() << "fr_FR.UTF-8 locale missing";
  // " 7 kW" shows that leading spaces are skipped and a trailing unit is ignored. "abc" and the
  // empty text both give 0.
  const std::pair<const char*, float> cases[] = {{"12,5", 12.5f}, {"12.5", 12.5f}, {"0", 0.0f},
                                                 {"abc", 0.0f},   {"", 0.0f},      {" 7 kW", 7.0f}};
  for (const auto& [text, kw] : cases) {
    MeterReading m;
    m.powerText = text;
    EXPECT_FLOAT_EQ(m.InstalledPowerKw(), kw) << text;
  }
  // A fresh reading already holds a number.
  EXPECT_EQ(MeterReading{}.powerText, "0");
}

TEST(Readings, ElectricalPowerFollowsTheThreeInputs) {
  qeltest::ScopedLocale fr("fr_FR.UTF-8");
  if (!fr.ok()) GTEST_SKIP() << "fr_FR.UTF-8 locale missing";
  struct Case {
    const char *volts, *amperes, *factor, *power;
    float kw;
  };
  // Power is volts × whole amperes × factor, rounded to the watt. For example, 230 × 10 × 0,9 =
  // 2070 W = 2.07 kW, and 10,7 A counts as 10, so 230 × 10 × 1 = 2300 W. A negative voltage keeps
  // its sign.
  const Case cases[] = {
      {"230", "10", "0,9", "2070", 2.07f},
      {"230", "10", "0.9", "2070", 2.07f}, // the keypad's point
      {"230", "10,7", "1", "2300", 2.3f},  // whole amperes only
      {"abc", "10", "0,9", "0", 0.0f},
      {"", "", "", "0", 0.0f},
      {"1666", "1", "0,6", "1000", 1.0f}, // 999.6 rounds to 1000 W
      {"-230", "10", "0,9", "-2070", -2.07f},
  };
  for (const Case& c : cases) {
    ElectricalReadings e;
    e.voltageText = c.volts;
    e.currentText = c.amperes;
    e.factorText = c.factor;
    e.Recompute();
    EXPECT_EQ(e.powerText, c.power) << c.volts << " " << c.amperes << " " << c.factor;
    EXPECT_FLOAT_EQ(e.InstalledPowerKw(), c.kw) << c.power;
  }
}

// No locale is set here. Only the first five digits are compared, because the rest of the
// floating-point text may vary.
TEST(Readings, HugeFactorsDoNotOverflow) {
  ElectricalReadings e;
  e.voltageText = "9223372036854775807";
  e.currentText = "4";
  e.factorText = "1";
  e.Recompute();
  EXPECT_EQ(e.powerText.substr(0, 5), "36893"); // 4 x (2^63 - 1), in floating point
}

TEST(Readings, LeadingDecimalTakesEitherSeparator) {
  // The C locale uses a point, yet a comma still parses, so LeadingDecimal does not depend on the
  // locale. A text with no leading digit gives 0.
  qeltest::ScopedLocale c("C");
  EXPECT_DOUBLE_EQ(LeadingDecimal("0,0451 €"), 0.0451);
  EXPECT_DOUBLE_EQ(LeadingDecimal("3.5"), 3.5);
  EXPECT_DOUBLE_EQ(LeadingDecimal("€"), 0.0);
}

} // namespace
} // namespace qel
