// The two reduced voltages of the voltage test page, and the level byte
// it writes.
#include <gtest/gtest.h>

#include "live/VoltageTest.h"
#include "resources/Strings.h"

namespace {

// The fixture loads a record whose reduced voltages are 200 and 210, so every test starts from
// those two values unless it changes the record and reloads.
class VoltageEditsTest : public ::testing::Test {
protected:
  VoltageEditsTest() {
    record.reducedVoltage1 = 200;
    record.reducedVoltage2 = 210;
    edits.Load(record);
  }
  qel::ConfigRecord record{};
  qel::VoltageEdits edits;
};

TEST_F(VoltageEditsTest, TypedVoltages) {
  struct Case {
    const char* text;
    int kept;
    bool changed;
  };
  // Only values from 180 to 230 are taken; a value outside that range, equal to the loaded one, or
  // unreadable keeps 200 and reports no change.
  const Case cases[] = {
      {"2_5 V", 205, true}, // the mask's blanks read as 0
      {"180 V", 180, true},  {"230 V", 230, true}, {"179 V", 200, false}, {"231 V", 200, false},
      {"200 V", 200, false}, {"", 200, false},     {"abc", 200, false},   {"___ V", 200, false},
  };
  for (const Case& c : cases) {
    // Reloading before each case stops an accepted value from carrying into the next case; only
    // edit 0 is typed, so edit 1 must stay at 210 throughout.
    edits.Load(record);
    EXPECT_EQ(edits.Type(0, c.text), c.changed) << c.text;
    EXPECT_EQ(edits.Value(0), c.kept) << c.text;
    EXPECT_EQ(edits.Changed(), c.changed) << c.text;
    EXPECT_EQ(edits.Value(1), 210) << c.text;
  }
}

TEST_F(VoltageEditsTest, UpDownStopsAtBothEnds) {
  record.reducedVoltage1 = 230;
  record.reducedVoltage2 = 180;
  edits.Load(record);
  // At 230 and 180 a step past the end is refused and returns false, and a refused step does not
  // count as a change.
  EXPECT_FALSE(edits.Step(0, +1));
  EXPECT_FALSE(edits.Step(1, -1));
  EXPECT_FALSE(edits.Changed());
  EXPECT_TRUE(edits.Step(0, -1));
  EXPECT_TRUE(edits.Step(1, +1));
  EXPECT_EQ(edits.Value(0), 229);
  EXPECT_EQ(edits.Value(1), 181);
  EXPECT_TRUE(edits.Changed());
  EXPECT_TRUE(edits.SteppedSinceLoad());
  EXPECT_FALSE(edits.TypedSinceLoad());
}

TEST_F(VoltageEditsTest, ApplyStoresAndCancelGoesBackToTheLastApply) {
  // A step of 5 from 200 gives 205; Apply writes it into the record and makes it the new baseline,
  // so Changed is false again afterwards.
  edits.Step(0, 5);
  edits.Apply(record);
  EXPECT_EQ(record.reducedVoltage1, 205);
  EXPECT_FALSE(edits.Changed());
  edits.Type(1, "222 V");
  // Cancel returns both edits to the last applied values, 205 and 210, and leaves the record as it
  // was.
  edits.Cancel();
  EXPECT_EQ(edits.Value(0), 205);
  EXPECT_EQ(edits.Value(1), 210);
  EXPECT_EQ(record.reducedVoltage2, 210);
  EXPECT_FALSE(edits.Changed());
}

TEST(VoltageTexts, FormatAndReadBack) {
  EXPECT_EQ(qel::VoltageText(205), "205 V");
  EXPECT_EQ(qel::VoltageOfText("205 V"), 205);
  // A four-digit text reads back as its first three digits, 199 here.
  EXPECT_EQ(qel::VoltageOfText("1999"), 199);
}

TEST(ForcedLevel, ReplacesTheTwoLowBitsAndNamesTheLevel) {
  // Only the two low bits change: 0x07 with level 2 gives 0x06, and 0xFF with level 0 gives 0xFC.
  EXPECT_EQ(qel::ForcedLevelByte(0x07, 2), 0x06);
  EXPECT_EQ(qel::ForcedLevelByte(0xF0, 3), 0xF3);
  EXPECT_EQ(qel::ForcedLevelByte(0xFF, 0), 0xFC);
  EXPECT_EQ(qel::ForcedLevelMessage(0), qel::res::kForcedLevel0);
  EXPECT_EQ(qel::ForcedLevelMessage(1), 243u);
  EXPECT_EQ(qel::ForcedLevelMessage(2), 186u);
  EXPECT_EQ(qel::ForcedLevelMessage(3), 187u);
}

} // namespace
