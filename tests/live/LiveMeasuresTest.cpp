// Sampling of the measure block and the flags taken from the status block.
#include <gtest/gtest.h>

#include "FakeLive.h"
#include "live/LiveMeasures.h"

namespace {

// SampleMeasures pushes each measure of the live copy, scaled from thousandths, into a ten-slot
// ring per measure held in doc.liveStatus, and MeasureMean averages all ten slots, unwritten zeros
// included. UpdatePhaseFlags copies bits of the signal and state bytes into the document's atomic
// phase and level flags. Both return false and leave the document as it was while the link is
// down.
class LiveMeasures : public ::testing::Test {
protected:
  void Sample(int times) {
    for (int i = 0; i < times; ++i)
      ASSERT_TRUE(qel::SampleMeasures(doc, live));
  }
  double Mean(int k) { return qel::MeasureMean(doc.liveStatus, k); }

  qel::ConfigRecord record{};
  qel::CEclairagePublicDoc doc{record};
  qeltest::FakeLive live;
};

TEST_F(LiveMeasures, TheMeanCoversTheLastTenSamples) {
  live.SetMeasure(0, 230000);
  Sample(10);
  EXPECT_NEAR(Mean(0), 230.0, 1e-9);
  live.SetMeasure(0, 0);
  Sample(1);
  // The mean is (9 × 230 + 0) / 10 = 207; nine more zero samples push out the rest.
  EXPECT_NEAR(Mean(0), 207.0, 1e-9);
  Sample(9);
  EXPECT_EQ(Mean(0), 0.0);
}

TEST_F(LiveMeasures, EachMeasureHasItsOwnRingNewestLast) {
  for (int k = 0; k < qel::kMeasureCount; ++k)
    live.SetMeasure(k, (k + 1) * 1000);
  Sample(1);
  live.SetMeasure(20, -5500);
  Sample(1);
  for (int k = 0; k < 20; ++k) {
    // Index 9 is the newest sample and 8 the one before; index 7 was never written and reads 0.
    EXPECT_FLOAT_EQ(qel::RingSample(doc.liveStatus, k, 9), static_cast<float>(k + 1)) << k;
    EXPECT_FLOAT_EQ(qel::RingSample(doc.liveStatus, k, 8), static_cast<float>(k + 1)) << k;
    EXPECT_EQ(qel::RingSample(doc.liveStatus, k, 7), 0.0f) << k;
  }
  EXPECT_FLOAT_EQ(qel::RingSample(doc.liveStatus, 20, 9), -5.5f);
  EXPECT_FLOAT_EQ(qel::RingSample(doc.liveStatus, 20, 8), 21.0f);
  // The eight empty slots still count: (21 − 5.5) / 10.
  EXPECT_NEAR(Mean(20), (21.0 - 5.5) * 0.1, 1e-6);
  // A k outside the measures, 21 or −1, gives 0.
  EXPECT_EQ(Mean(21), 0.0);
  EXPECT_EQ(Mean(-1), 0.0);
}

TEST_F(LiveMeasures, WithoutTheLinkTheRingsStayAsTheyAre) {
  live.SetMeasure(3, 12000);
  Sample(10);
  live.comm = false;
  live.SetMeasure(3, 0);
  EXPECT_FALSE(qel::SampleMeasures(doc, live));
  EXPECT_NEAR(Mean(3), 12.0, 1e-5);
}

TEST_F(LiveMeasures, DelaysAreUnsignedMilliseconds) {
  live.SetStatus32(qel::kStatusDelay, 90500);
  live.SetStatus32(qel::kStatusDelayMode1, 0xFFFFFFFFu);
  // Four bytes read as unsigned milliseconds, so 0xFFFFFFFF gives 4294967.295 s rather than a
  // negative value.
  EXPECT_DOUBLE_EQ(qel::DelaySeconds(live, qel::kStatusDelay), 90.5);
  EXPECT_NEAR(qel::DelaySeconds(live, qel::kStatusDelayMode1), 4294967.295, 1e-6);
  EXPECT_EQ(qel::DelaySeconds(live, 50), 0.0); // past the status block
  live.comm = false;
  EXPECT_EQ(qel::DelaySeconds(live, qel::kStatusDelay), 0.0);
}

TEST_F(LiveMeasures, PhaseFlagsFollowBitsFourToSixOfByte6) {
  struct Case {
    uint8_t byte6;
    uint16_t p1, p2, p3;
  };
  // Bits 4, 5 and 6 of byte 6 mark phases 1, 2 and 3 absent; other bits, as in 0x8F, are ignored.
  const Case cases[] = {
      {0x00, 1, 1, 1}, {0x10, 0, 1, 1}, {0x20, 1, 0, 1},
      {0x40, 1, 1, 0}, {0x8F, 1, 1, 1}, {0x70, 0, 0, 0},
  };
  for (const Case& k : cases) {
    live.SetStatusByte(qel::kStatusSignalByte, k.byte6);
    ASSERT_TRUE(qel::UpdatePhaseFlags(doc, live));
    EXPECT_EQ(doc.phaseFlags[0].load(), k.p1) << int{k.byte6};
    EXPECT_EQ(doc.phaseFlags[1].load(), k.p2) << int{k.byte6};
    EXPECT_EQ(doc.phaseFlags[2].load(), k.p3) << int{k.byte6};
  }
}

TEST_F(LiveMeasures, Flag4AndLevelFlagsFollowByte8) {
  struct Case {
    uint8_t byte8;
    bool flag4;
    uint16_t l0, l1, l2;
  };
  // The two low bits of byte 8 raise one of the three level flags, 3 raising none; bit 2 sets flag
  // 4, as in 0x06 and 0xFC.
  const Case cases[] = {
      {0x00, false, 1, 0, 0}, {0x01, false, 0, 1, 0}, {0x06, true, 0, 0, 1},
      {0x03, false, 0, 0, 0}, {0xFC, true, 1, 0, 0},
  };
  for (const Case& k : cases) {
    live.SetStatusByte(qel::kStatusStateByte, k.byte8);
    ASSERT_TRUE(qel::UpdatePhaseFlags(doc, live));
    EXPECT_EQ(qel::PhaseOption4Set(doc), k.flag4) << int{k.byte8};
    EXPECT_EQ(doc.levelFlags[0].load(), k.l0) << int{k.byte8};
    EXPECT_EQ(doc.levelFlags[1].load(), k.l1) << int{k.byte8};
    EXPECT_EQ(doc.levelFlags[2].load(), k.l2) << int{k.byte8};
  }
}

TEST_F(LiveMeasures, WithoutTheLinkTheFlagsKeepTheirValues) {
  live.SetStatusByte(qel::kStatusSignalByte, 0x70);
  live.SetStatusByte(qel::kStatusStateByte, 0x06);
  ASSERT_TRUE(qel::UpdatePhaseFlags(doc, live));
  live.comm = false;
  // The bytes are zeroed so that any recomputation would show in the flags.
  live.bytes.fill(0);
  EXPECT_FALSE(qel::UpdatePhaseFlags(doc, live));
  EXPECT_EQ(doc.phaseFlags[0].load(), 0);
  EXPECT_TRUE(qel::PhaseOption4Set(doc));
  EXPECT_EQ(doc.levelFlags[2].load(), 1);
}

} // namespace
