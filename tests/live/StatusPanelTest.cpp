// The status panel of the parametrisation, bypass and download pages.
#include <gtest/gtest.h>

#include "FakeLive.h"
#include "live/StatusPanel.h"
#include "resources/Strings.h"

namespace {

// BuildStatusPanel turns the record's identity and the live copy's measure 0 and status bytes 5,
// 6, 8, 9 and 11 into panel texts; without the link the identity stays and every live text reports
// the missing link. The fixture stores the commune in Windows-1252 and sets optionByte 1 so the
// remote signal is read.
class StatusPanelTest : public ::testing::Test {
protected:
  StatusPanelTest() {
    record.SetCabinetId("QEL-07");
    record.SetCommune("Besan\xe7on"); // Windows-1252
    record.optionByte = 1;
  }
  qel::ConfigRecord record{};
  qel::CEclairagePublicDoc doc{record};
  qeltest::FakeLive live;
};

TEST_F(StatusPanelTest, WithoutLinkEveryLiveTextSaysSoAndTheIdentityStays) {
  live.comm = false;
  const qel::StatusPanel p = qel::BuildStatusPanel(doc, live);
  EXPECT_FALSE(p.communicating);
  EXPECT_EQ(p.cabinetId, "QEL-07");
  // The Windows-1252 name comes out in UTF-8.
  EXPECT_EQ(p.commune, "Besançon");
  EXPECT_EQ(p.voltage, "xxxxx");
  const std::string none = qel::LoadString(qel::res::kLiveNoLink);
  for (const std::string* s : {&p.remoteSignal, &p.startUp, &p.cabinetState, &p.operatingLevel,
                               &p.state5, &p.state4, &p.command})
    EXPECT_EQ(*s, none);
  EXPECT_EQ(p.cycleNumber, 50);
}

TEST_F(StatusPanelTest, StateWordsFromTheStatusBlock) {
  live.SetMeasure(0, 231999); // whole volts, truncated
  live.SetStatusByte(8, 0x4A);
  live.SetStatusByte(9, 0x02);
  live.SetStatusByte(6, 0x08);
  live.SetStatusByte(5, 9);
  const qel::StatusPanel p = qel::BuildStatusPanel(doc, live);
  EXPECT_TRUE(p.communicating);
  EXPECT_EQ(p.voltage, "231 V");
  EXPECT_EQ(p.cabinetState, "Actif");
  EXPECT_EQ(p.startUp, "En cours");
  EXPECT_EQ(p.operatingLevel, "Economique");
  EXPECT_EQ(p.state5, "Inactif");
  EXPECT_EQ(p.state4, "Inactif");
  EXPECT_EQ(p.remoteSignal, "non recue");
  // Byte 9's two low bits, 2 here, pick Nominal, and a byte 5 of 9 is past the cycles and shows
  // 255.
  EXPECT_EQ(p.command, "Nominal");
  EXPECT_EQ(p.cycleNumber, 255);
}

TEST_F(StatusPanelTest, SecondSourceOfTheAuxiliaryStateAndNoRemoteSignalWired) {
  record.optionByte = 0;
  live.SetStatusByte(11, 0x04);
  live.SetStatusByte(6, 0x08);
  const qel::StatusPanel p = qel::BuildStatusPanel(doc, live);
  EXPECT_EQ(p.state4, "Actif");
  EXPECT_EQ(p.remoteSignal, "NC");
}

TEST(LevelCommandText, TwoLowBits) {
  EXPECT_STREQ(qel::LevelCommandText(0), "Aucun");
  EXPECT_STREQ(qel::LevelCommandText(1), "Extinction");
  // Only the two low bits count: 0xFE reads as 2.
  EXPECT_STREQ(qel::LevelCommandText(0xFE), "Nominal");
  EXPECT_STREQ(qel::LevelCommandText(3), "Economique");
}

TEST(CyclePictures, WideOnesForTheDownloadPage) {
  EXPECT_EQ(qel::WideCyclePicturePath("/d", 3), "/d/cycles/cycle_3_small2.bmp");
}

} // namespace
