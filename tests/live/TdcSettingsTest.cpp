// The nine TDC settings as the TDC page edits them.
#include <clocale>
#include <gtest/gtest.h>

#include "config/Document.h"
#include "live/TdcSettings.h"

namespace {

// TdcEdits holds editable copies of three channels, each a high bound, a low bound and a factor in
// thousandths, loaded from the record's nine tdcSettings words with channel k at words k, 3 + k
// and 6 + k. Steps and typed values are checked against the channel's other bound and fixed
// limits; Apply writes the edits back and reports whether anything changed, and Cancel returns to
// the values last loaded or applied.
class TdcEditsTest : public ::testing::Test {
protected:
  TdcEditsTest() {
    doc.OnNewDocument();
    edits.Load(record);
  }
  qel::ConfigRecord record{};
  qel::CEclairagePublicDoc doc{record};
  qel::TdcEdits edits;
};

TEST_F(TdcEditsTest, ANewDocumentHasTheDefaultsOnEveryChannel) {
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(edits.Channel(k).high, 63);
    EXPECT_EQ(edits.Channel(k).low, 0);
    EXPECT_EQ(qel::TdcFactorText(edits.Channel(k).factor), "0.50");
  }
}

TEST_F(TdcEditsTest, UpDownRules) {
  struct Case {
    int low, high, factor;
    char which; // 'l', 'h', 'f'
    int delta;
    bool accepted;
  };
  // Low stays at 0 or above and below high, high stays at 999 or below and above low, and the
  // factor moves by 10 per step within 10 to 990.
  const Case cases[] = {
      {62, 63, 500, 'l', +1, false}, // low would reach high
      {61, 63, 500, 'l', +1, true},   {0, 63, 500, 'l', -1, false},
      {10, 999, 500, 'h', +1, false}, {10, 11, 500, 'h', -1, false},
      {10, 12, 500, 'h', -1, true},   {10, 63, 10, 'f', -1, false}, // 0.01 down
      {10, 63, 990, 'f', +1, false},                                // 0.99 up
      {10, 63, 980, 'f', +1, true},
  };
  for (const Case& c : cases) {
    record.tdcSettings[1] = static_cast<uint16_t>(c.high);
    record.tdcSettings[4] = static_cast<uint16_t>(c.low);
    record.tdcSettings[7] = static_cast<uint16_t>(c.factor);
    edits.Load(record);
    const bool got = c.which == 'l'   ? edits.StepLow(1, c.delta)
                     : c.which == 'h' ? edits.StepHigh(1, c.delta)
                                      : edits.StepFactor(1, c.delta);
    EXPECT_EQ(got, c.accepted) << c.which << c.low << " " << c.high << " " << c.factor;
    // Each Load resets the edits, so Changed reports only this case's step.
    EXPECT_EQ(edits.Changed(), c.accepted);
  }
  record.tdcSettings[7] = 980;
  edits.Load(record);
  edits.StepFactor(1, 1);
  EXPECT_EQ(edits.Channel(1).factor, 990);
}

TEST_F(TdcEditsTest, TypedBounds) {
  struct Case {
    bool low;
    const char* text;
    int kept;
  };
  // Underscores around the digits are dropped; a low reaching high (63), a high not above low (0)
  // or above 999, an empty text or a non-number is refused and the loaded value kept.
  const Case cases[] = {
      {true, "12_", 12}, {true, "63", 0},     {true, "_5_", 5}, {false, "999", 999},
      {false, "0", 63},  {false, "1000", 63}, {false, "", 63},  {false, "abc", 63},
  };
  for (const Case& c : cases) {
    edits.Load(record);
    if (c.low)
      edits.TypeLow(0, c.text);
    else
      edits.TypeHigh(0, c.text);
    EXPECT_EQ(c.low ? edits.Channel(0).low : edits.Channel(0).high, c.kept) << c.text;
  }
}

TEST_F(TdcEditsTest, ApplyMapsChannelsToRecordWordsAndCancelRestores) {
  edits.StepHigh(0, 1);    // 64
  edits.StepLow(1, 3);     // 3
  edits.StepFactor(2, -2); // 480
  EXPECT_TRUE(edits.Apply(record));
  // Highs sit in words 0 to 2, lows in 3 to 5 and factors in 6 to 8, one per channel.
  const uint16_t expected[9] = {64, 63, 63, 0, 3, 0, 500, 500, 480};
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(record.tdcSettings[i], expected[i]) << i;
  EXPECT_FALSE(edits.Apply(record)); // nothing changed since

  edits.StepHigh(2, 5);
  edits.Cancel();
  EXPECT_EQ(edits.Channel(2).high, 63);
  EXPECT_EQ(edits.Channel(0).high, 64); // the last apply is kept
  EXPECT_FALSE(edits.Changed());
}

TEST(TdcFactorText, FollowsTheLocaleSeparator) {
  // LC_NUMERIC is saved and restored; a failed setlocale leaves it unchanged, so the skip needs no
  // restore.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) GTEST_SKIP() << "fr_FR.UTF-8 absent";
  EXPECT_EQ(qel::TdcFactorText(500), "0,50");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

} // namespace
