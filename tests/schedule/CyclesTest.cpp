/*
 * Tests for CycleAssignment and CycleProperties. CycleAssignment copies from a ConfigRecord which
 * cycles are in use and which months each covers, and gives each month to one cycle. Ok writes the
 * copy back only when every month has a cycle; otherwise it shows one message and leaves the
 * record untouched. CycleProperties edits one cycle's name, main colour and split of days between
 * main and weekend, and stores them on Ok. RecordingUi captures the messages shown.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "../energy/RecordingUi.h"
#include "PackedValue.h"
#include "ParisRecord.h"
#include "schedule/CycleAssignment.h"
#include "schedule/CycleProperties.h"

namespace qel {
namespace {

TEST(CycleAssignment, LastCycleInUseStaysInUse) {
  ConfigRecord rec = qeltest::ParisRecord();
  CycleAssignment a;
  a.Open(rec);
  // Turning off the only cycle in use is ignored, so cycle 0 keeps May (index 4).
  a.SetInUse(0, false);
  EXPECT_TRUE(a.InUse(0));
  EXPECT_TRUE(a.Month(0, 4));
}

TEST(CycleAssignment, MonthsAreExclusive) {
  ConfigRecord rec = qeltest::ParisRecord();
  CycleAssignment a;
  a.Open(rec);
  // MonthEnabled is false while the cycle is out of use or another cycle holds the month, and
  // SetMonth then changes nothing.
  EXPECT_FALSE(a.MonthEnabled(2, 4)); // cycle 2 not in use
  a.SetMonth(2, 4, true);
  EXPECT_FALSE(a.Month(2, 4));
  a.SetInUse(2, true);
  EXPECT_FALSE(a.MonthEnabled(2, 4)); // May still held by cycle 0
  a.SetMonth(0, 4, false);
  EXPECT_TRUE(a.MonthEnabled(2, 4));
  a.SetMonth(2, 4, true);
  // Once cycle 2 holds May, no other cycle holds it or may take it.
  for (int c : {0, 1, 3}) {
    EXPECT_FALSE(a.Month(c, 4)) << c;
    EXPECT_FALSE(a.MonthEnabled(c, 4)) << c;
  }
  // Taking cycle 2 out of use frees May again.
  a.SetInUse(2, false);
  EXPECT_FALSE(a.Month(2, 4));
  EXPECT_TRUE(a.MonthEnabled(0, 4));
}

TEST(CycleAssignment, OkIsRefusedWhileAMonthHasNoCycle) {
  qeltest::RecordingUi ui;
  ConfigRecord rec = qeltest::ParisRecord();
  const ConfigRecord before = rec;
  CycleAssignment a;
  a.Open(rec);
  a.SetInUse(1, true);
  // Unassigning month 6 from cycle 0 leaves it with no cycle. Ok is then refused, and memcmp shows
  // the record is byte-for-byte unchanged.
  a.SetMonth(0, 6, false);
  EXPECT_FALSE(a.Ok(rec));
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(0, std::memcmp(&rec, &before, sizeof rec));
  a.SetMonth(1, 6, true);
  // qeltest::V reads the stored field values for comparison.
  EXPECT_TRUE(a.Ok(rec));
  EXPECT_EQ(qeltest::V(rec.deviceCycles[1].inUse), 1);
  EXPECT_EQ(qeltest::V(rec.deviceCycles[1].months[6]), 1);
  EXPECT_EQ(qeltest::V(rec.deviceCycles[0].months[6]), 0);
  EXPECT_EQ(qeltest::V(rec.deviceCycles[2].inUse), 0);
}

// The record has month 0 claimed both by cycle 0 and by cycle 3. After Open, cycle 3 keeps it and
// cycle 0 loses it.
TEST(CycleAssignment, OpeningResolvesAMonthClaimedTwice) {
  ConfigRecord rec = qeltest::ParisRecord();
  rec.deviceCycles[3].inUse = 1;
  rec.deviceCycles[3].months[0] = 1;
  CycleAssignment a;
  a.Open(rec);
  EXPECT_TRUE(a.Month(3, 0));
  EXPECT_FALSE(a.Month(0, 0));
  EXPECT_TRUE(a.MonthEnabled(3, 0));
}

TEST(CycleProperties, WeekendColourFollowsTheMainColour) {
  // The free function and the editor after SetMainColour must give the same weekend colour for
  // 0x808080.
  EXPECT_EQ(WeekendColourOf(0x808080), 0x606060u);
  EXPECT_EQ(WeekendColourOf(0xFF0102), 0xBF0001u);
  ConfigRecord rec = qeltest::ParisRecord();
  CycleProperties p;
  p.Open(rec, 1);
  p.SetMainColour(0x808080);
  EXPECT_EQ(p.WeekendColour(), 0x606060u);
  p.SetMainColour(0x99EAFD); // cycle 1's default main colour
  EXPECT_EQ(p.WeekendColour(), 0x00CBFAu);
}

TEST(CycleProperties, OkStoresNameColoursAndDays) {
  qeltest::RecordingUi ui;
  ConfigRecord rec = qeltest::ParisRecord();
  CycleProperties p;
  p.Open(rec, 0);
  EXPECT_EQ(p.Caption(), "Propriétés du cycle : Cycle 1");
  // A name of blanks only is refused with one message, and the stored name stays "Cycle 1".
  p.SetName("   ");
  EXPECT_FALSE(p.Ok(rec));
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_STREQ(rec.deviceCycles[0].name, "Cycle 1");

  // The leading blanks are dropped and the name is cut to 19 characters, with É stored as a single
  // byte. The weekend program gets the colour derived from the new main colour.
  p.SetName("  Éclairage nocturne du centre");
  p.SetMainColour(0x808080);
  // A day moved into one set leaves the other: Saturday leaves the weekend days and Monday joins
  // them.
  p.SetMainDay(6, true);  // Saturday joins the main days
  p.SetMainDay(1, false); // Monday leaves
  ASSERT_TRUE(p.Ok(rec));
  const DeviceCycle& c = rec.deviceCycles[0];
  EXPECT_EQ(std::string(c.name), "\xC9"
                                 "clairage nocturne "); // 19 characters kept
  EXPECT_EQ(uint32_t{c.colour}, 0x808080u);
  EXPECT_EQ(qeltest::V(c.mainProgram.colour), 0x808080u);
  EXPECT_EQ(qeltest::V(c.weekendProgram.colour), 0x606060u);
  EXPECT_EQ(qeltest::V(c.mainDays[6]), 1);
  EXPECT_EQ(qeltest::V(c.weekendDays[6]), 0);
  EXPECT_EQ(qeltest::V(c.mainDays[1]), 0);
  EXPECT_EQ(qeltest::V(c.weekendDays[1]), 1);
}

} // namespace
} // namespace qel
