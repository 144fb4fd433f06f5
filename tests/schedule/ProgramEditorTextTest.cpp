#include <gtest/gtest.h>

#include "schedule/ProgramEditorText.h"

namespace qel {
namespace {

TEST(ProgramEditorText, ParsesTypedTimesAndOffsets) {
  const std::pair<const char*, std::optional<int>> times[] = {
      {"01h00mn", 60}, {"23h30", 1410}, {"7:05", 425}, {" 00 00 ", 0},
      {"24h00mn", {}}, {"12h60mn", {}}, {"12", {}},    {"12h30s", {}},
      {"h30mn", {}},   {"1234h00", {}}, {"", {}},
  };
  for (const auto& [text, expected] : times)
    EXPECT_EQ(ParseEditorTime(text), expected) << text;
  EXPECT_EQ(ParseEditorTime("24h00mn", 24), 1440);
  EXPECT_EQ(ParseEditorTime("24h01mn", 24), std::nullopt);
  EXPECT_EQ(ParseEditorOffset("40mn"), 40);
  EXPECT_EQ(ParseEditorOffset("125"), 125);
  EXPECT_EQ(ParseEditorOffset("-5"), std::nullopt);
  EXPECT_EQ(FormatDuration(1440), "24h00mn");
}

// Clock times typed in the night fields land on the right side of midnight.
TEST(ProgramEditorText, TypedClockTimesFollowTheNight) {
  DayProgram p{};
  p.nightStart = 1380; // 23h00
  p.nightDuration = 300;
  ProgramEditor e;
  e.Load(p);
  EXPECT_TRUE(TypeNightEnd(e, 6 * 60)); // 06h00 the next morning
  EXPECT_EQ(e.NightEnd(), 1800);
  EXPECT_TRUE(TypeNightStart(e, 60)); // 01h00 after midnight
  EXPECT_EQ(e.NightStart(), 1500);
  EXPECT_EQ(e.NightDuration(), 300);
  EXPECT_EQ(ProgramEditor::FormatTime(e.NightStart()), "01h00mn");
  EXPECT_FALSE(TypeNightEnd(e, 11 * 60)); // 11h00 next morning: beyond the limit
  EXPECT_TRUE(TypeNightEnd(e, 10 * 60 + 59));
  EXPECT_EQ(e.NightEnd(), 2099);
  EXPECT_FALSE(TypeNightStart(e, 11 * 60)); // after the night end
  EXPECT_EQ(e.NightStart(), 1500);
  EXPECT_TRUE(TypeNightStart(e, 12 * 60 + 30)); // 12h30 is raised to 13h00
  EXPECT_EQ(e.NightStart(), 780);
}

} // namespace
} // namespace qel
