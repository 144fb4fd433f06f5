/*
 * Builds a configuration record from defaults plus a few set values, renders it with
 * ConfigurationReportText and checks that expected fragments appear in the given order. It then
 * checks that WriteConfigurationReport writes exactly that text, or fails and reports the path it
 * could not write. The time zone and locale are fixed so that dates and month and day names come
 * out the same on every machine.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "config/Defaults.h"
#include "text/Cp1252.h"
#include "views/ConfigurationReport.h"

using namespace qel;

namespace {

// Positions of `parts` in `text`, in order; fails on the first one missing
// or out of order.
void ExpectInOrder(const std::string& text, std::initializer_list<std::string> parts) {
  // Each search starts after the end of the previous match, so a fragment listed twice must appear
  // twice.
  size_t pos = 0;
  for (const std::string& p : parts) {
    const size_t at = text.find(p, pos);
    ASSERT_NE(at, std::string::npos) << "missing or out of order: [" << p << "]";
    pos = at + p.size();
  }
}

time_t LocalDate(int y, int m, int d) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = m - 1;
  tm.tm_mday = d;
  // -1 lets mktime decide whether daylight saving applies, giving local midnight of that date.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

} // namespace

TEST(ConfigurationReport, HoldsTheRecordInItsOrder) {
  qeltest::ScopedTz tz("Europe/Paris");
  qeltest::ScopedLocale loc("fr_FR.UTF-8");
  ConfigRecord r;
  ResetToDefaults(r);
  r.SetCabinetId("ARMOIRE 12");
  r.SetDeviceName("KV12");
  r.SetSiteNote("Place de l'\xC9glise");
  r.SetCommune("Besan\xE7on");
  r.SetDepartement("25 - Doubs");
  r.latDeg = 47;
  r.latMin = 14;
  r.latSec = 12;
  r.lonDeg = 6;
  r.lonMin = 1;
  r.lonSec = 5;
  // 0 selects the west label, printed as "Longitude Ouest".
  r.lonEast = 0;
  for (int i = 0; i < 9; ++i)
    r.tdcSettings[i] = static_cast<uint16_t>(100 + i);
  r.unitPowerW[1] = 3000;
  r.optionFlags = 0x4;
  // Both periods carry 2 first and come out together under special program 2; the one ending in 1
  // prints its date without a year.
  r.devicePeriods[3] = {2, 0, static_cast<uint32_t>(LocalDate(2024, 12, 25)), 1};
  r.devicePeriods[7] = {2, 0, static_cast<uint32_t>(LocalDate(2025, 7, 14)), 0};
  r.contactorPeriods[0] = {4, 1, static_cast<uint32_t>(LocalDate(2025, 6, 1)),
                           static_cast<uint32_t>(LocalDate(2025, 6, 30)), 0};

  const std::string text = ConfigurationReportText(r);
  // rfind from position 0 checks only whether the text starts with the heading.
  EXPECT_EQ(text.rfind("\t\t\t\n\nECLAIRAGE PUBLIC SYSTEME QEL\n", 0), 0u);
  ExpectInOrder(text, {
                          "ARMOIRE 12 - Place de l'\xC9glise", // heading
                          "ARMOIRE 12\n",
                          "Mnemonique kavro :\tKV12\n",
                          "Place de l'\xC9glise\n",
                          "Besan\xE7on\n",
                          "25 - Doubs\n",
                          "Latitude Nord :\t47\xB0\t14'\t12\"\n",
                          "Longitude Ouest :\t6\xB0\t1'\t5\"\n",
                          "\t210 V\n",
                          "\t185 V\n",
                          "\t103\t104\t105\n", // TDC words 3..5, then 0..2, then 6..8
                          "\t100\t101\t102\n",
                          "\t106\t107\t108\n",
                          "Mode 1 :\toui\n",
                          "Mode 2 :\tnon\n",
                          "Mode 3 :\tnon\n",
                          "\t6000, 3000, 0 W\n",
                          "Cycle 1 :\tCycle 1\ten service\n",
                          "\tjanvier\tf\xE9vrier",
                          "\td\xE9"
                          "cembre\n",
                          "\tlundi\tmardi\tmercredi\tjeudi\tvendredi\n",
                          "\tdimanche\tsamedi\n",
                          "Cycle 2 :",
                          "Programme sp\xE9"
                          "cial 2 :",
                          "Dates :\t25/12/\t14/07/2025\n",
                          "Programme sp\xE9"
                          "cial 3 :",
                          "Dates :\taucune\n",
                          "\t01/06/2025 - 30/06/2025\tProgramme du contacteur 4 :\n",
                          "Cont. Ext_1",
                          "Cont. Ext_8",
                      });
  // Month names only for the months the cycle covers: cycle 2 covers none.
  const size_t cycle2 = text.find("Cycle 2 :");
  const size_t cycle3 = text.find("Cycle 3 :");
  // Searches only the text between the two cycle headings.
  EXPECT_EQ(text.substr(cycle2, cycle3 - cycle2).find("janvier"), std::string::npos);
}

TEST(ConfigurationReport, WritesTheFileOrSaysWhy) {
  qeltest::TempDir dir;
  ConfigRecord r;
  ResetToDefaults(r);
  std::string error;
  ASSERT_TRUE(WriteConfigurationReport(r, dir.file(kReportFileName), &error)) << error;
  EXPECT_EQ(qeltest::ReadBytes(dir.file(kReportFileName)), ConfigurationReportText(r));
  // A directory that does not exist makes the write fail, and the error must name the path.
  EXPECT_FALSE(WriteConfigurationReport(r, dir.file("absent/Configuration.doc"), &error));
  EXPECT_NE(error.find("absent/Configuration.doc"), std::string::npos);
}
