// The live panel of the cabinet pages over a recorded live block and
// without a link.
#include <QLabel>

#include "GuiFixture.h"
#include "GuiText.h"
#include "live/LiveMeasures.h"
#include "live/RecordedLive.h"
#include "widgets/LivePanel.h"

using namespace qelgui;

namespace {

// ctx.live points at recorded, filled by ten SampleMeasures calls and UpdatePhaseFlags before
// Frame(), so the first panel refresh already has measures.
class LivePanelGui : public qeltest::GuiFixture {
protected:
  LivePanelGui() {
    ctx.live = &recorded;
    for (int i = 0; i < 10; ++i)
      qel::SampleMeasures(doc, recorded);
    qel::UpdatePhaseFlags(doc, recorded);
    Frame(); // the main view starts with the idle state
    doc.deviceState.store(0);
  }
  // A missing field fails with its name and returns an empty string, so the check that follows
  // fails instead of dereferencing null.
  QString Text(LivePanel& p, const char* name) {
    QLabel* l = p.Field(QLatin1String(name));
    EXPECT_NE(l, nullptr) << name;
    return l ? l->text() : QString();
  }
  qel::RecordedLive recorded;
};

TEST_F(LivePanelGui, VoltagePanelShowsMeasuresStatesDelaysAndTheCycle) {
  // Each panel is built directly over the frame; Refresh reads its values from ctx.live.
  LivePanel panel(Frame(), LivePanelKind::Voltage);
  panel.Refresh();
  EXPECT_TRUE(panel.Communicating());
  EXPECT_EQ(Text(panel, "measure0"), "231");
  EXPECT_EQ(Text(panel, "measure3"), "12.1");
  EXPECT_EQ(Text(panel, "measure9"), "0.92");
  EXPECT_EQ(Text(panel, "measure12"), "2.349");
  EXPECT_EQ(Text(panel, "cabinetState"), "Actif");
  EXPECT_EQ(Text(panel, "operatingLevel"), "Nominale");
  EXPECT_EQ(Text(panel, "delayMode2"), "30.00");
  EXPECT_EQ(Text(panel, "generalDelay"), "0");
  EXPECT_EQ(Text(panel, "banner"), Tr(qel::res::kBannerReady));
  EXPECT_TRUE(panel.PicturePath().endsWith("/cycles/cycle_1_small.bmp"))
      << panel.PicturePath().toStdString();
  ASSERT_NE(panel.findChild<QLabel*>("cyclePicture"), nullptr);
  EXPECT_FALSE(panel.findChild<QLabel*>("cyclePicture")->pixmap().isNull());

  // The message text is shown by RefreshClock, not by Refresh.
  doc.SetMessageText("Coffret : Actif");
  panel.RefreshClock();
  EXPECT_EQ(Text(panel, "message"), "Coffret : Actif");
}

TEST_F(LivePanelGui, TdcPanelHasNoGeneralDelayNorBanner) {
  LivePanel panel(Frame(), LivePanelKind::Tdc);
  panel.Refresh();
  // This kind never creates these two fields, so Field returns null for them.
  EXPECT_EQ(panel.Field("generalDelay"), nullptr);
  EXPECT_EQ(panel.Field("banner"), nullptr);
  EXPECT_EQ(Text(panel, "measure6"), "210");
}

TEST_F(LivePanelGui, ThePictureIsLoadedOnlyWhenItsPathChanges) {
  LivePanel panel(Frame(), LivePanelKind::Status);
  panel.Refresh();
  // The second Refresh keeps the same picture path and must not reload.
  panel.Refresh();
  EXPECT_EQ(panel.PictureLoads(), 1);
  // Without live data the path switches to cycle_50, costing one more load; a further Refresh with
  // that path does not.
  ctx.live = nullptr; // no link: the picture of an unreadable cycle
  panel.Refresh();
  EXPECT_EQ(panel.PictureLoads(), 2);
  EXPECT_TRUE(panel.PicturePath().endsWith("cycle_50_small.bmp"));
  panel.Refresh();
  EXPECT_EQ(panel.PictureLoads(), 2);
}

TEST_F(LivePanelGui, StatusPanelWithAndWithoutLink) {
  doc.Record().SetCabinetId("QEL-07");
  doc.SetClockText("13/12/2026 18:30:00");
  LivePanel panel(Frame(), LivePanelKind::Status);
  bool lastSignal = false;
  int emitted = 0;
  QObject::connect(&panel, &LivePanel::communicatingChanged, [&](bool c) {
    lastSignal = c;
    ++emitted;
  });
  // Refresh followed by RefreshClock emits communicatingChanged once, with true; removing ctx.live
  // emits once more, with false.
  panel.Refresh();
  panel.RefreshClock();
  EXPECT_EQ(emitted, 1);
  EXPECT_TRUE(lastSignal);
  EXPECT_EQ(Text(panel, "cabinetId"), "QEL-07");
  EXPECT_EQ(Text(panel, "voltage"), "231 V");
  EXPECT_EQ(Text(panel, "command"), "Nominal");
  EXPECT_EQ(Text(panel, "clock"), "Horloge du coffret : 13/12/2026 18:30:00");
  EXPECT_EQ(Text(panel, "linkText"), Tr(qel::res::kLpLinkInService));

  ctx.live = nullptr;
  panel.Refresh();
  panel.RefreshClock();
  EXPECT_EQ(emitted, 2);
  EXPECT_FALSE(lastSignal);
  EXPECT_EQ(Text(panel, "voltage"), "xxxxx");
  EXPECT_EQ(Text(panel, "cabinetState"), Tr(qel::res::kLiveNoLink));
  EXPECT_EQ(Text(panel, "clock"), Tr(qel::res::kLpClockNone));
  EXPECT_EQ(Text(panel, "linkText"), Tr(qel::res::kLpLinkNone));
}

TEST_F(LivePanelGui, DownloadPanelShowsTheWidePicture) {
  LivePanel panel(Frame(), LivePanelKind::Download);
  panel.Refresh();
  // The Download kind uses the wide picture, ending in small2.
  EXPECT_TRUE(panel.PicturePath().endsWith("cycle_1_small2.bmp"));
}

} // namespace
