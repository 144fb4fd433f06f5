// What the live pages show from the rings, the status block and the record.
#include <gtest/gtest.h>

#include "FakeLive.h"
#include "TempDir.h"
#include "live/LiveDisplay.h"
#include "resources/Strings.h"

namespace {

using qel::LivePageKind;

// The fixture pairs a document over a zeroed record with a FakeLive: tests set raw bytes, push
// samples into the document's rings with SampleMeasures, refresh flags with UpdatePhaseFlags where
// needed, then check the strings ShowLive builds. Its constructor marks phases 1 to 3 present with
// flag 4 clear, sets device state 1 and optionByte 1, and Show passes /opt/qel as the directory of
// the cycle pictures.
class LiveDisplay : public ::testing::Test {
protected:
  LiveDisplay() {
    for (auto& flag : doc.phaseFlags)
      flag.store(1);
    doc.phaseFlags[3].store(0);
    doc.deviceState.store(1);
    record.optionByte = 1;
  }
  // Fills every ring with `samples` samples of the measures set in `live`.
  void Sample(int samples = 10) {
    for (int i = 0; i < samples; ++i)
      ASSERT_TRUE(qel::SampleMeasures(doc, live));
  }
  // Currents of the three phases well above the low-current limit.
  void HealthyCurrents() {
    // Raw measures are thousandths, so 12000 is 12.0 A on measures 3 to 5.
    for (int k : {3, 4, 5})
      live.SetMeasure(k, 12000);
  }
  qel::LiveDisplay Show(LivePageKind kind = LivePageKind::Voltage) {
    return qel::ShowLive(doc, live, kind, "/opt/qel");
  }

  qel::ConfigRecord record{};
  qel::CEclairagePublicDoc doc{record};
  qeltest::FakeLive live;
};

TEST(LiveMeasureText, RulesByMeasure) {
  struct Case {
    int k;
    double mean;
    const char* text;
  };
  // Scale and decimals depend on k: 0 shows none, 5 one, 9 and 11 two, 12 and 20 are divided by
  // 1000, and a current of 0.4 gives the fixed 0.0.
  const Case cases[] = {
      {0, 229.6, "230"},  {2, 0.4, "0"},       {3, 0.4, "0.0"},       {4, 0.5, "0.5"},
      {5, 12.34, "12.3"}, {6, 4.9, "0"},       {7, 5.0, "5"},         {8, 1234.4, "1234"},
      {9, 0.876, "0.88"}, {11, -0.5, "-0.50"}, {12, 1500.0, "1.500"}, {20, 12.0, "0.012"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qel::MeasureText(c.k, c.mean), c.text) << c.k;
}

TEST_F(LiveDisplay, VoltagesAreMeansOfTheLastTenSamples) {
  HealthyCurrents();
  live.SetMeasure(0, 230000);
  Sample();
  EXPECT_EQ(Show().measures[0], "230");
  live.SetMeasure(0, 0);
  Sample(1);
  // One zero sample pushes out one of the ten 230 V samples: 9 × 230 / 10 = 207.
  EXPECT_EQ(Show().measures[0], "207");
}

TEST_F(LiveDisplay, ALowCurrentOrAMissingPhaseBlanksThePhase) {
  live.SetMeasure(3, 4000); // 4.0 A: not enough
  live.SetMeasure(4, 4100); // 4.1 A: shown
  live.SetMeasure(5, 400);  // 0.4 A
  for (int k = 9; k <= 20; ++k)
    live.SetMeasure(k, 2000);
  Sample();
  const qel::LiveDisplay d = Show();
  EXPECT_EQ(d.measures[3], "I<4");
  EXPECT_EQ(d.measures[4], "4.1");
  EXPECT_EQ(d.measures[5], "I<4");
  // Measures 9 to 20 cycle through the phases, k % 3 being 0, 1, 2 for phases 1, 2, 3, so low
  // currents on phases 1 and 3 blank these eight.
  for (int k : {9, 12, 15, 18, 11, 14, 17, 20})
    EXPECT_EQ(d.measures[static_cast<size_t>(k)], "*") << k;
  EXPECT_EQ(d.measures[10], "2.00");
  // A raw 2000 shows as 2.00 on measure 10 and, divided by 1000, as 0.002 on 13, 16 and 19.
  for (int k : {13, 16, 19})
    EXPECT_EQ(d.measures[static_cast<size_t>(k)], "0.002") << k;
}

TEST_F(LiveDisplay, BitFiveOfByte6BlanksPhase2WhateverItsCurrent) {
  HealthyCurrents();
  live.SetStatusByte(qel::kStatusSignalByte, 0x20);
  // Bit 5 of the signal byte clears phase 2's flag, which blanks that phase despite its 12 A.
  ASSERT_TRUE(qel::UpdatePhaseFlags(doc, live));
  Sample();
  const qel::LiveDisplay d = Show();
  EXPECT_EQ(d.measures[3], "12.0");
  EXPECT_EQ(d.measures[4], "I<4");
  EXPECT_EQ(d.measures[10], "*");
  EXPECT_EQ(d.phases[0], qel::LoadString(qel::res::kPhasePresent));
  EXPECT_EQ(d.phases[1], qel::LoadString(qel::res::kPhaseAbsent));
  EXPECT_EQ(d.phases[2], qel::LoadString(qel::res::kPhasePresent));
}

TEST_F(LiveDisplay, StateWordsOfBytes8And11) {
  struct Case {
    uint8_t byte8, byte11;
    const char *cabinet, *startUp, *level, *state5, *state4;
  };
  // Byte 8's two low bits pick the level (0 Inactive, 1 Nominale, 2 Economique, 3 Indéfinie), bit
  // 5 drives state5 and bit 4 state4; bit 2 of byte 11 is a second source of state4, and its other
  // bits (0xFB) leave it off.
  const Case cases[] = {
      {0x4A, 0x00, "Actif", "En cours", "Economique", "Inactif", "Inactif"},
      {0x00, 0x00, "Inactif", "Inactif", "Inactive", "Inactif", "Inactif"},
      {0x21, 0x00, "Inactif", "Inactif", "Nominale", "Actif", "Inactif"},
      {0x13, 0x00, "Inactif", "Inactif", "Indéfinie", "Inactif", "Actif"},
      {0x00, 0x04, "Inactif", "Inactif", "Inactive", "Inactif", "Actif"},
      {0x00, 0xFB, "Inactif", "Inactif", "Inactive", "Inactif", "Inactif"},
  };
  for (const Case& c : cases) {
    live.SetStatusByte(qel::kStatusStateByte, c.byte8);
    live.SetStatusByte(qel::kStatusStateByte2, c.byte11);
    const qel::LiveDisplay d = Show();
    EXPECT_EQ(d.cabinetState, c.cabinet) << int{c.byte8};
    EXPECT_EQ(d.startUp, c.startUp) << int{c.byte8};
    EXPECT_EQ(d.operatingLevel, c.level) << int{c.byte8};
    EXPECT_EQ(d.state5, c.state5) << int{c.byte8};
    EXPECT_EQ(d.state4, c.state4) << int{c.byte8} << " " << int{c.byte11};
  }
}

TEST_F(LiveDisplay, RemoteSignal) {
  struct Case {
    uint8_t optionByte, byte6;
    const char* text;
  };
  // With optionByte 0 the signal is NC; with 1, bit 3 of byte 6 set means not received and clear
  // means received.
  const Case cases[] = {
      {0, 0x08, "NC"}, {0, 0x00, "NC"}, {1, 0x08, "non recue"}, {1, 0xF7, "recue"}};
  for (const Case& c : cases) {
    record.optionByte = c.optionByte;
    live.SetStatusByte(qel::kStatusSignalByte, c.byte6);
    EXPECT_EQ(Show().remoteSignal, c.text) << int{c.optionByte} << " " << int{c.byte6};
  }
}

TEST_F(LiveDisplay, Flag4Text) {
  // The flag 4 text follows doc.phaseFlags[3], not the live bytes.
  doc.phaseFlags[3].store(1);
  EXPECT_EQ(Show().option4, qel::LoadString(qel::res::kOption4Set));
  doc.phaseFlags[3].store(0);
  EXPECT_EQ(Show().option4, qel::LoadString(qel::res::kOption4Clear));
}

TEST_F(LiveDisplay, DelaysDependOnTheDeviceState) {
  // Delays are milliseconds: the general and status delays show whole seconds (90900 gives 90),
  // the mode delays two decimals (333 gives 0.33).
  live.SetStatus32(qel::kStatusDelay, 90900);
  live.SetStatus32(qel::kStatusDelayMode1, 1250);
  live.SetStatus32(qel::kStatusDelayMode2, 2500);
  live.SetStatus32(qel::kStatusDelayMode3, 333);
  qel::LiveDisplay d = Show();
  EXPECT_EQ(d.generalDelay, "90");
  EXPECT_EQ(d.delay, "90");
  EXPECT_EQ(d.delayMode1, "1.25");
  EXPECT_EQ(d.delayMode2, "2.50");
  EXPECT_EQ(d.delayMode3, "0.33");

  // In device state 0 the status and mode 1 delays read unavailable, while the general delay and
  // modes 2 and 3 are still shown.
  doc.deviceState.store(0);
  d = Show();
  EXPECT_EQ(d.generalDelay, "90");
  EXPECT_EQ(d.delay, qel::LoadString(qel::res::kDelayUnavailable));
  EXPECT_EQ(d.delayMode1, qel::LoadString(qel::res::kDelayUnavailable));
  EXPECT_EQ(d.delayMode2, "2.50");
  EXPECT_EQ(d.delayMode3, "0.33");
}

TEST_F(LiveDisplay, CyclePicture) {
  // Cycles 0 to 6 show their own picture; byte 5 from 7 up gives 255.
  const std::vector<std::pair<uint8_t, int>> cases = {{0, 0},   {3, 3},   {6, 6},
                                                      {7, 255}, {9, 255}, {255, 255}};
  for (const auto& [byte5, shown] : cases) {
    live.SetStatusByte(qel::kStatusCycleByte, byte5);
    const qel::LiveDisplay d = Show();
    EXPECT_EQ(d.cycleNumber, shown) << int{byte5};
    EXPECT_EQ(d.cyclePicture, "/opt/qel/cycles/cycle_" + std::to_string(shown) + "_small.bmp");
  }
}

TEST_F(LiveDisplay, WithoutTheLinkEveryStatusTextSaysSo) {
  // Byte 5 is set to 3 so the 50 shown below proves it is not read without the link.
  live.SetStatusByte(qel::kStatusCycleByte, 3);
  live.comm = false;
  const qel::LiveDisplay d = Show();
  const std::string none = qel::LoadString(qel::res::kLiveNoLink);
  for (const std::string* s :
       {&d.option4, &d.phases[0], &d.phases[1], &d.phases[2], &d.cabinetState, &d.startUp,
        &d.operatingLevel, &d.state5, &d.state4, &d.remoteSignal, &d.delayMode1, &d.delayMode2,
        &d.delayMode3, &d.delay, &d.generalDelay})
    EXPECT_EQ(*s, none);
  EXPECT_FALSE(d.controlsEnabled);
  EXPECT_EQ(d.cycleNumber, 50);
  EXPECT_EQ(d.cyclePicture, "/opt/qel/cycles/cycle_50_small.bmp");
  // The mode label and banner come from the record and the document, so they survive the lost
  // link.
  EXPECT_EQ(d.modeLabel, "EP Nuit");
  EXPECT_EQ(d.banner, qel::LoadString(qel::res::kBannerRunning));
  live.comm = true;
  EXPECT_TRUE(Show().controlsEnabled);
}

TEST_F(LiveDisplay, ModeLabels) {
  // The name is Windows-1252 and is shown in UTF-8; the literal is split because the hex escape
  // would otherwise swallow the following d.
  record.SetModeName(0, "R\xE9"
                        "duit");
  record.SetModeName(1, "Veille");
  record.SetModeName(2, "Option");
  const std::vector<std::pair<uint16_t, std::string>> cases = {
      {0x0, "EP Nuit"}, {0x4, "Réduit"}, {0x8, "Veille"}, {0xC, "Réduit"}, {0x3, "EP Nuit"}};
  for (const auto& [flags, label] : cases) {
    record.optionFlags = flags;
    const qel::LiveDisplay d = Show();
    EXPECT_EQ(d.modeLabel, label) << flags;
    EXPECT_EQ(d.modeLabel2, "Option");
  }
}

TEST_F(LiveDisplay, BannerByDeviceStateAndNoneOnTheTdcPage) {
  doc.deviceState.store(0);
  qel::LiveDisplay d = Show();
  EXPECT_TRUE(d.hasBanner);
  EXPECT_EQ(d.banner, qel::LoadString(qel::res::kBannerReady));
  EXPECT_EQ(d.bannerLabels, qel::LoadString(qel::res::kBannerLabelsReady));
  doc.deviceState.store(1);
  d = Show();
  EXPECT_EQ(d.banner, qel::LoadString(qel::res::kBannerRunning));
  EXPECT_EQ(d.bannerLabels, qel::LoadString(qel::res::kBannerLabelsRunning));

  live.SetStatus32(qel::kStatusDelay, 7000);
  // The TDC page drops the banner and the general delay, leaving them empty.
  d = Show(LivePageKind::Tdc);
  EXPECT_FALSE(d.hasBanner);
  EXPECT_EQ(d.banner, "");
  EXPECT_FALSE(d.hasGeneralDelay);
  EXPECT_EQ(d.generalDelay, "");
  EXPECT_EQ(d.delay, "7"); // the status delay stays
}

TEST_F(LiveDisplay, NumbersFollowTheUserLocale) {
  qeltest::ScopedLocale french("fr_FR.UTF-8");
  // The test is skipped when the French locale cannot be set.
  if (!french.ok()) GTEST_SKIP() << "fr_FR.UTF-8 is not installed";
  live.SetMeasure(3, 12340);
  live.SetMeasure(4, 12340);
  live.SetMeasure(5, 12340);
  live.SetMeasure(9, 876);
  Sample();
  const qel::LiveDisplay d = Show();
  EXPECT_EQ(d.measures[3], "12,3");
  EXPECT_EQ(d.measures[9], "0,88");
  EXPECT_EQ(qel::MeasureText(3, 0.4), "0.0"); // a fixed text, not a number
}

} // namespace
