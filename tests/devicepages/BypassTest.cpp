// The bypass bits of status byte 10 and the per-unit measurement grid.
#include <gtest/gtest.h>

#include "../live/FakeLive.h"
#include "config/Document.h"
#include "devicepages/BypassTest.h"

namespace {

// BypassByte sets or clears one bit per unit: unit 1 is bit 0 (0x01) and unit 3 is bit 2 (0x04).
// Other bits are kept, so 0xF8 with unit 3 on gives 0xFC. Units 0 and 4 leave the byte as it is.
TEST(BypassByte, OneBitPerUnit) {
  struct Case {
    uint8_t before;
    int unit;
    bool on;
    uint8_t after;
  };
  const Case cases[] = {
      {0x07, 2, false, 0x05}, {0x00, 1, true, 0x01},  {0x00, 3, true, 0x04},
      {0xF8, 3, true, 0xFC},  {0x05, 1, false, 0x04}, {0x02, 2, true, 0x02},
      {0x07, 4, false, 0x07}, {0x07, 0, false, 0x07}, // no such unit
  };
  for (const Case& c : cases)
    EXPECT_EQ(qel::BypassByte(c.before, c.unit, c.on), c.after) << int(c.before) << c.unit;
}

class UnitGrid : public ::testing::Test {
protected:
  // Rings passes the fake live values through SampleMeasures ten times before SnapshotRings, so
  // the snapshot reflects the values set with Fill.
  void Fill(int k, int32_t raw) { live.SetMeasure(k, raw); }
  qel::LiveRings Rings() {
    for (int i = 0; i < 10; ++i)
      qel::SampleMeasures(doc, live);
    return qel::SnapshotRings(doc);
  }
  qel::ConfigRecord record{};
  qel::CEclairagePublicDoc doc{record};
  qeltest::FakeLive live;
};

TEST_F(UnitGrid, AHealthyUnitShowsEveryValue) {
  const int32_t raw[7] = {231400, 12140, 210300, 921, 2348700, 994300, 2553100};
  for (int r = 0; r < 7; ++r)
    Fill(3 * r + 1, raw[r]); // unit 2
  const auto t = qel::UnitGridTexts(Rings(), 2, true);
  const char* expected[7] = {"231", "12.1", "210", "0.92", "2.349", "0.994", "2.553"};
  for (size_t r = 0; r < 7; ++r)
    EXPECT_EQ(t[r], expected[r]) << r;
}

// Indexes 3, 4 and 5 are row 1 of units 1, 2 and 3, and index 8 is row 2 of unit 3. At 3.9 A unit
// 1 shows "I<4" in row 1 and "*" in rows 3 to 6, and a value of 5000 for unit 3 shows "0".
TEST_F(UnitGrid, LowCurrentOrAbsentPhaseShowsIBelow4AndStars) {
  Fill(3, 3900);  // unit 1: 3.9 A
  Fill(4, 12000); // unit 2
  Fill(5, 500);   // unit 3: 0.5 A
  Fill(8, 5000);  // unit 3 output voltage 5.0: "0"
  const qel::LiveRings rings = Rings();
  const auto low = qel::UnitGridTexts(rings, 1, true);
  EXPECT_EQ(low[1], "I<4");
  for (size_t r : {3u, 4u, 5u, 6u})
    EXPECT_EQ(low[r], "*");
  const auto absent = qel::UnitGridTexts(rings, 2, false);
  EXPECT_EQ(absent[1], "I<4");
  EXPECT_EQ(absent[3], "*");
  const auto none = qel::UnitGridTexts(rings, 3, true);
  EXPECT_EQ(none[2], "0");
  // With true as the third argument, unit 2 shows "12.0", so its "I<4" above comes from passing
  // false alone.
  EXPECT_EQ(qel::UnitGridTexts(rings, 2, true)[1], "12.0");
}

} // namespace
