/*
 * Checks ProgramEditor, which holds an editable copy of a DayProgram's four times, keeps them
 * within limits and writes them back with Apply. Night times are minutes from midnight of the
 * evening's day, so values past 1440 fall on the next morning. The start cannot be earlier than
 * 780 (13:00) and the end cannot pass 2099 (10:59); offsets keep a sign and a magnitude of at most
 * 125.
 */
#include <gtest/gtest.h>

#include "schedule/ProgramEditor.h"

namespace qel {
namespace {

// Builds an editor loaded with the four raw times, cast to the widths DayProgram stores them in.
ProgramEditor EditorWith(int on, int start, int duration, int off) {
  DayProgram p{};
  p.onOffset = static_cast<int16_t>(on);
  p.nightStart = static_cast<uint16_t>(start);
  p.nightDuration = static_cast<uint16_t>(duration);
  p.offOffset = static_cast<int16_t>(off);
  ProgramEditor e;
  e.Load(p);
  return e;
}

// A sign set on a zero offset gives 15 minutes that way, a nonzero offset keeps its magnitude, and
// None gives 0. Each call counts as an edit, even when -7 stays -7.
TEST(ProgramEditor, OffsetSignChoices) {
  struct Case {
    int from;
    OffsetSign sign;
    int to;
  } cases[] = {
      {0, OffsetSign::After, 15},   {0, OffsetSign::Before, -15}, {40, OffsetSign::Before, -40},
      {-40, OffsetSign::After, 40}, {40, OffsetSign::None, 0},    {-7, OffsetSign::Before, -7},
  };
  for (const auto& c : cases) {
    ProgramEditor on = EditorWith(c.from, 1380, 300, 0);
    on.SetOnSign(c.sign);
    EXPECT_EQ(on.OnOffset(), c.to) << c.from;
    EXPECT_TRUE(on.IsModified());
    ProgramEditor off = EditorWith(0, 1380, 300, c.from);
    off.SetOffSign(c.sign);
    EXPECT_EQ(off.OffOffset(), c.to) << c.from;
  }
}

// Magnitude steps keep the sign and clamp to 1..125: -120 stepped by 10 would be -130 and becomes
// -125, and 2 stepped by -5 would be -3 and becomes 1.
TEST(ProgramEditor, OffsetMagnitudeClampsAndKeepsTheSign) {
  struct Case {
    int from, step, to;
  } cases[] = {
      {-120, 10, -125}, {120, 10, 125}, {-2, -5, -1}, {2, -5, 1}, {40, 1, 41}, {-40, 1, -41},
  };
  for (const auto& c : cases) {
    ProgramEditor e = EditorWith(c.from, 1380, 300, c.from);
    e.StepOnMagnitude(c.step);
    e.StepOffMagnitude(c.step);
    EXPECT_EQ(e.OnOffset(), c.to) << c.from << " " << c.step;
    EXPECT_EQ(e.OffOffset(), c.to);
  }
  ProgramEditor none = EditorWith(0, 1380, 300, 0);
  none.StepOnMagnitude(5);
  EXPECT_EQ(none.OnOffset(), 0); // no sign chosen
  EXPECT_FALSE(none.IsModified());
}

// Moving the start keeps the end fixed: 840 - 60 = 780 with end 1140 gives a duration of 360. A
// start past the end is refused and leaves nothing modified.
TEST(ProgramEditor, NightStartSteps) {
  struct Case {
    int start, duration, step;
    bool taken;
    int newStart, newDuration;
  } cases[] = {
      {840, 300, -60, true, 780, 360},    // 13:00 is the earliest
      {800, 300, -60, true, 780, 320},    // 740 is raised to 780
      {780, 300, -1, true, 780, 300},     // 779 is raised to 780
      {1380, 300, 60, true, 1440, 240},   // the end stays
      {1380, 300, 300, true, 1680, 0},    // up to the end
      {1380, 300, 301, false, 1380, 300}, // past the end: refused
  };
  for (const auto& c : cases) {
    ProgramEditor e = EditorWith(0, c.start, c.duration, 0);
    EXPECT_EQ(e.StepNightStart(c.step), c.taken) << c.start << " " << c.step;
    EXPECT_EQ(e.NightStart(), c.newStart);
    EXPECT_EQ(e.NightDuration(), c.newDuration);
    EXPECT_EQ(e.IsModified(), c.taken);
  }
}

TEST(ProgramEditor, NightDurationAndEndSteps) {
  ProgramEditor e = EditorWith(0, 1380, 30, 0);
  EXPECT_FALSE(e.StepNightDuration(-31));
  EXPECT_EQ(e.NightDuration(), 30);
  EXPECT_TRUE(e.StepNightDuration(-30));
  EXPECT_EQ(e.NightDuration(), 0);
  EXPECT_FALSE(e.StepNightDuration(-1));

  // SetNightEnd sets the duration to end minus start: 2099 - 1380 = 719.
  ProgramEditor end = EditorWith(0, 1380, 300, 0); // ends 1680
  EXPECT_TRUE(end.SetNightEnd(2099));              // 10:59 next morning
  EXPECT_EQ(end.NightDuration(), 719);
  EXPECT_FALSE(end.StepNightEnd(1)); // 2100 = 11h00mn: refused
  EXPECT_EQ(end.NightEnd(), 2099);
  EXPECT_FALSE(end.SetNightEnd(1379)); // before the start
  EXPECT_TRUE(end.SetNightEnd(1380));
  EXPECT_EQ(end.NightDuration(), 0);
  // 1380 + 700 + 20 = 2100, one minute past the latest end.
  EXPECT_FALSE(EditorWith(0, 1380, 700, 0).StepNightDuration(20)); // would end at 2100
}

TEST(ProgramEditor, ApplyWritesTheFourTimes) {
  DayProgram p{};
  std::snprintf(p.name, sizeof p.name, "Cycle 1");
  p.colour = 0x123456;
  p.nightStart = 1380;
  p.nightDuration = 300;
  ProgramEditor e;
  e.Load(p);
  e.SetOnSign(OffsetSign::Before);
  e.SetOffSign(OffsetSign::After);
  e.StepOffMagnitude(10);
  // The start becomes 1380 + 60 = 1440 and the end stays at 1680, so the duration is 240. The off
  // offset is 15 from the sign plus 10.
  e.StepNightStart(60);
  EXPECT_TRUE(e.IsModified());
  e.Apply(p);
  EXPECT_FALSE(e.IsModified());
  EXPECT_EQ(p.onOffset, -15);
  EXPECT_EQ(p.offOffset, 25);
  EXPECT_EQ(p.nightStart, 1440);
  EXPECT_EQ(p.nightDuration, 240);
  EXPECT_EQ(p.colour, 0x123456u);
  EXPECT_STREQ(p.name, "Cycle 1");
}

TEST(ProgramEditor, Texts) {
  // FormatTime wraps past midnight, so 1500 - 1440 = 60 shows as 01h00mn; FormatOffset shows the
  // magnitude without a sign.
  EXPECT_EQ(ProgramEditor::FormatTime(1500), "01h00mn");
  EXPECT_EQ(ProgramEditor::FormatTime(1800), "06h00mn");
  EXPECT_EQ(ProgramEditor::FormatTime(780), "13h00mn");
  EXPECT_EQ(ProgramEditor::FormatTime(2099), "10h59mn");
  EXPECT_EQ(ProgramEditor::FormatTime(5), "00h05mn");
  EXPECT_EQ(ProgramEditor::FormatOffset(-40), "40mn");
  EXPECT_EQ(ProgramEditor::FormatOffset(0), "0mn");
}

} // namespace
} // namespace qel
