/*
 * Checks that BuildHomeSummary turns a ConfigRecord and a LampCatalogue into display strings, with
 * "<NC>" standing in for empty or absent values, and that HomeDeviceStateDisplay gives distinct on
 * and off sets. Building a summary also writes bit 0 of the record's optionFlags, so tests read
 * the record back after each call.
 */
#include <gtest/gtest.h>

#include "config/Defaults.h"
#include "views/HomeSummary.h"

using namespace qel;

namespace {

struct NewRecord {
  ConfigRecord rec;
  LampCatalogue lamps;
  NewRecord() {
    ResetToDefaults(rec);
    // Each catalogue entry spans three lines (name, "0", "x"), so lampTypeMask bit 0 picks "Sodium
    // HP" and bit 2 picks the \xE9 entry, as the lamps test expects.
    lamps.Parse("Sodium HP\n0\nx\nIodures\n0\nx\nLED \xE9tanche\n0\nx\n");
  }
};

} // namespace

TEST(HomeSummary, NewConfiguration) {
  NewRecord n;
  const HomeSummary s = BuildHomeSummary(n.rec, n.lamps);
  EXPECT_EQ(s.cycleCount, "1");
  EXPECT_EQ(s.specialCount, "0");
  EXPECT_EQ(s.contactorCount, "0");
  EXPECT_EQ(s.externalContactor, "<NC>");
  EXPECT_EQ(s.modeText, "EP Nuit");
  EXPECT_EQ(s.totalPower, "6000 W");
  EXPECT_TRUE(s.lamps.empty());
  EXPECT_EQ(s.commune, "<NC>"); // empty commune
  for (const std::string* t :
       {&s.cabinetId, &s.deviceName, &s.siteNote, &s.departement, &s.configName, &s.savedAt})
    EXPECT_EQ(*t, "<NC>");
  EXPECT_EQ(s.latitude, "00°00'00\" N");
  EXPECT_EQ(s.longitude, "00°00'00\" E");
  EXPECT_EQ(s.contactorLabel, "Contacteur externe");
}

// BuildHomeSummary sets or clears optionFlags bit 0 in the record it is given, depending on
// whether any contactor period still has a nonzero activeDate.
TEST(HomeSummary, ContactorPeriodDrivesOptionBit0) {
  NewRecord n;
  ContactorPeriod& p = n.rec.contactorPeriods[42];
  p.program = 3;
  p.startDate = p.activeDate = 1700000000;
  HomeSummary s = BuildHomeSummary(n.rec, n.lamps);
  EXPECT_EQ(n.rec.optionFlags & 1, 1);
  EXPECT_EQ(s.contactorCount, "1");
  EXPECT_NE(s.externalContactor, "<NC>");

  p.activeDate = 0; // deactivated
  s = BuildHomeSummary(n.rec, n.lamps);
  EXPECT_EQ(n.rec.optionFlags & 1, 0);
  EXPECT_EQ(s.contactorCount, "0");
  EXPECT_EQ(s.externalContactor, "<NC>");
}

// Only periods with nonzero activeDate count, and each program number counts once. Program 2
// appears twice, 5 is inactive and 9 is not counted, so 2 and 8 give "2".
TEST(HomeSummary, ProgramsCountOncePerNumberAmongActivePeriods) {
  NewRecord n;
  auto set = [&](int i, int16_t program, uint32_t active) {
    n.rec.devicePeriods[i].program = program;
    n.rec.devicePeriods[i].date = 1700000000;
    n.rec.devicePeriods[i].activeDate = active;
  };
  set(0, 2, 1700000000);
  set(5, 2, 1700000000); // same program again
  set(7, 5, 0);          // inactive
  set(9, 8, 1700000000);
  set(11, 9, 1700000000); // names no program
  EXPECT_EQ(BuildHomeSummary(n.rec, n.lamps).specialCount, "2");
}

// Bit 0x4 wins over 0x8, so 0xC reads "Mode 1". With neither bit set the text falls back to "EP
// Nuit". modeOption shows for either bit and option1 for 0x2.
TEST(HomeSummary, CoordinatesModeAndLamps) {
  NewRecord n;
  n.rec.latDeg = 43;
  n.rec.latMin = 5;
  n.rec.latSec = 9;
  n.rec.latSouth = 1;
  n.rec.lonDeg = 1;
  n.rec.lonMin = 23;
  n.rec.lonSec = 45;
  n.rec.lonEast = 0;
  // Bit 15 is skipped rather than failing, leaving only entries 0 and 2.
  n.rec.lampTypeMask = 0b101 | 0x8000; // bit 15 has no catalogue entry
  n.rec.SetCommune("Besan\xE7on");
  n.rec.unitPowerW[1] = 3000;
  struct Mode {
    uint16_t flags;
    const char* text;
  } modes[] = {{0x4, "Mode 1"}, {0xC, "Mode 1"}, {0x8, "Mode 2"}, {0x2, "EP Nuit"}};
  for (const Mode& m : modes) {
    n.rec.optionFlags = m.flags;
    const HomeSummary s = BuildHomeSummary(n.rec, n.lamps);
    EXPECT_EQ(s.modeText, m.text) << m.flags;
    EXPECT_EQ(s.modeOption != "<NC>", (m.flags & 0xC) != 0);
    EXPECT_EQ(s.option1 != "<NC>", (m.flags & 0x2) != 0);
  }
  const HomeSummary s = BuildHomeSummary(n.rec, n.lamps);
  // Minutes and seconds are zero-padded (5 becomes "05"). latSouth 1 gives "S" and lonEast 0 gives
  // "O".
  EXPECT_EQ(s.latitude, "43°05'09\" S");
  EXPECT_EQ(s.longitude, "01°23'45\" O");
  EXPECT_EQ(s.lamps, (std::vector<std::string>{"Sodium HP", "LED étanche"}));
  EXPECT_EQ(s.commune, "Besançon");
  // The total rises from the default 6000 W to 9000 W once unitPowerW[1] is 3000.
  EXPECT_EQ(s.totalPower, "9000 W");
}

// Only relations are checked: each state has its own image and four non-empty texts, and no text
// is shared between states.
TEST(HomeSummary, DeviceStateDisplaysTheirOwnSets) {
  const HomeDeviceState on = HomeDeviceStateDisplay(1);
  const HomeDeviceState off = HomeDeviceStateDisplay(0);
  EXPECT_EQ(on.image, 2370u);
  EXPECT_EQ(off.image, 2421u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(on.texts[i].empty());
    EXPECT_NE(on.texts[i], off.texts[i]);
  }
}
