// The cabinet pages without a cabinet: the voltage and TDC rules as the
// technician meets them, the question before leaving with unapplied edits,
// the parameters dialog, the bypass and level commands refused without a
// link, the communication page's clamps, options and option names.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "GuiFixture.h"
#include "GuiText.h"
#include "dialogs/CDlgNomsOptions.h"
#include "dialogs/CDlgParametresQEL.h"
#include "link/Liaison.h"
#include "link/LineTexts.h"
#include "live/LiveMeasures.h"
#include "live/RecordedLive.h"
#include "pages/CDlgParamCom.h"
#include "pages/CDlgReglageTestTens.h"
#include "pages/CDlgTDC.h"
#include "pages/CDlgTestBypass.h"
#include "pages/CParametrageDuQEL.h"
#include "widgets/LivePanel.h"
#include "widgets/SpinField.h"

using namespace qelgui;
using qel::MessageAnswer;

namespace {

// Show() brings up a page by number through the frame and checks it became current; the cast gives
// null when the visible page is of another type, which tests check with ASSERT_NE.
class DevicePagesGui : public qeltest::GuiFixture {
protected:
  template <typename P> P* Show(int number) {
    Frame().ShowPage(number, true);
    EXPECT_EQ(frame->CurrentPage(), number);
    return dynamic_cast<P*>(frame->VisiblePage());
  }
  // Buttons are found by object name, such as field2318Up for a field's up arrow; the ASSERT_NE
  // inside this void helper returns from Click only, not from the test.
  static void Click(QWidget* w, const char* child) {
    auto* b = w->findChild<QAbstractButton*>(QLatin1String(child));
    ASSERT_NE(b, nullptr) << child;
    b->click();
  }
};

TEST_F(DevicePagesGui, VoltageFieldsFollowTheTypedAndSteppedRules) {
  // Stored 200 and 210 fill the two fields; apply (2323) stays disabled until an edit.
  doc.Record().reducedVoltage1 = 200;
  doc.Record().reducedVoltage2 = 210;
  auto* page = Show<CDlgReglageTestTens>(7);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Voltage(0)->Text(), QStringLiteral("200 V"));
  EXPECT_FALSE(page->Button(2323)->isEnabled());
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"180 V", "180 V"},
               {"179 V", "180 V"},
               {"230 V", "230 V"},
               {"231 V", "230 V"},
               {"2_5 V", "205 V"}};
  // Typed values are clamped to 180..230: 179 shows as 180, 231 as 230, and 2_5 V shows as 205 V.
  for (const auto& c : cases) {
    emit page->Voltage(0)->typed(QString::fromUtf8(c.typed));
    EXPECT_EQ(page->Voltage(0)->Text(), QString::fromUtf8(c.shown)) << c.typed;
  }
  EXPECT_TRUE(page->Button(2323)->isEnabled());
  EXPECT_TRUE(page->Button(2324)->isEnabled());

  // The arrows stop at 230 and 180.
  emit page->Voltage(1)->typed(QStringLiteral("230 V"));
  // Up at 230 stays at 230; Down gives 229, one volt per step.
  Click(page, "field2318Up");
  EXPECT_EQ(page->Voltage(1)->Text(), QStringLiteral("230 V"));
  Click(page, "field2318Down");
  EXPECT_EQ(page->Voltage(1)->Text(), QStringLiteral("229 V"));

  // Cancel restores the stored 200 and 210.
  page->Button(2324)->click(); // cancel
  EXPECT_EQ(page->Voltage(0)->Text(), QStringLiteral("200 V"));
  EXPECT_EQ(page->Voltage(1)->Text(), QStringLiteral("210 V"));
  // field2320Up raises the first voltage from 200 to 201; apply stores it, marks the document and
  // disables apply again.
  Click(page, "field2320Up");
  page->Button(2323)->click(); // apply
  EXPECT_EQ(doc.Record().reducedVoltage1, 201);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_FALSE(page->Button(2323)->isEnabled());
}

TEST_F(DevicePagesGui, LeavingTheVoltagePageWithChangesAsks) {
  const struct {
    MessageAnswer answer;
    int pageAfter;
    int storedVoltage;
  } cases[] = {
      {MessageAnswer::Cancel, 7, 200}, {MessageAnswer::No, 4, 200}, {MessageAnswer::Yes, 4, 201}};
  // Cancel keeps page 7 with the edit and its timers; No goes to the TDC page (4) without storing;
  // Yes stores 201, then goes.
  for (const auto& c : cases) {
    doc.Record().reducedVoltage1 = 200;
    auto* page = Show<CDlgReglageTestTens>(7);
    ASSERT_NE(page, nullptr);
    Click(page, "field2320Up");
    ui.messages.clear();
    // The queued answer replies to the leave question.
    ui.answers = {c.answer};
    page->Button(1238)->click(); // to the TDC page
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], qel::LoadString(qel::res::kLiveLeaveQuestion));
    EXPECT_EQ(frame->CurrentPage(), c.pageAfter);
    EXPECT_EQ(doc.Record().reducedVoltage1, c.storedVoltage);
    if (c.pageAfter == 7) {
      EXPECT_TRUE(page->TimersRunning()); // cancel stays, timers on
      EXPECT_EQ(page->Voltage(0)->Text(), QStringLiteral("201 V"));
      // Cancel the edit so the next Show starts unmodified.
      page->Button(2324)->click();
    } else {
      EXPECT_FALSE(page->TimersRunning());
    }
    // Without changes the page is left without a question.
    Show<CDlgReglageTestTens>(7);
    ui.messages.clear();
    // No edit pending, so 1238 leaves at once.
    page->Button(1238)->click();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(frame->CurrentPage(), 4);
  }
}

TEST_F(DevicePagesGui, TdcSettingsAndTheirLeavingQuestion) {
  auto* page = Show<CDlgTDC>(4);
  ASSERT_NE(page, nullptr);
  // Each of the three channels starts at high 63, low 0 and factor 500.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(page->High(k)->Text(), QStringLiteral("63"));
    EXPECT_EQ(page->Low(k)->Text(), QStringLiteral("0"));
    EXPECT_EQ(page->Factor(k)->Text(), QString::fromStdString(qel::TdcFactorText(500)));
  }
  // 999 is taken as high but is its top, so Up leaves it; 1000 as low is refused and the field
  // keeps 0.
  emit page->High(0)->typed(QStringLiteral("999"));
  Click(page, "field1208Up"); // 999 cannot go up
  EXPECT_EQ(page->High(0)->Text(), QStringLiteral("999"));
  emit page->Low(0)->typed(QStringLiteral("1000"));
  EXPECT_EQ(page->Low(0)->Text(), QStringLiteral("0")); // refused
  // One step up moves the first factor from 500 to 510.
  Click(page, "field1205Up");
  EXPECT_EQ(page->Factor(0)->Text(), QString::fromStdString(qel::TdcFactorText(510)));

  ui.answers = {MessageAnswer::Yes};
  // Yes applies before page 7 shows: tdcSettings[0] takes 999 and tdcSettings[6] 510, and both the
  // question and the applied text are said.
  page->Button(1184)->click(); // to the voltage page: applied first
  EXPECT_EQ(frame->CurrentPage(), 7);
  EXPECT_EQ(doc.Record().tdcSettings[0], 999);
  EXPECT_EQ(doc.Record().tdcSettings[6], 510);
  EXPECT_TRUE(ui.Said(qel::res::kLiveLeaveQuestion));
  EXPECT_TRUE(ui.Said(qel::res::kTdcApplied));

  page = Show<CDlgTDC>(4);
  Click(page, "field1044Up"); // low bound of channel 3
  ui.answers = {MessageAnswer::No};
  // No discards the edit: page 3 shows and tdcSettings[5] stays 0.
  page->Button(1185)->click();
  EXPECT_EQ(frame->CurrentPage(), 3);
  EXPECT_EQ(doc.Record().tdcSettings[5], 0);
}

TEST_F(DevicePagesGui, ParametersDialogClampsAndMarksTheDocument) {
  auto* page = Show<CParametrageDuQEL>(2);
  ASSERT_NE(page, nullptr);
  // Field 7 shows the stored 32 before the dialog.
  EXPECT_EQ(page->findChild<QLabel*>("paramValue7")->text(), QStringLiteral("32"));
  CDlgParametresQEL dlg(doc, page);
  // On OK, 40 is clamped to 34, read back as RegulationLimit(3), and delay 0 is raised to 1; the
  // page's label follows.
  dlg.Field(7)->setText(QStringLiteral("40"));
  dlg.Field(13)->setText(QStringLiteral("0"));
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(doc.Record().RegulationLimit(3), 34);
  EXPECT_EQ(doc.Record().paramDelay, 1);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(ui.Said(qel::res::kPmApplied));
  EXPECT_EQ(page->findChild<QLabel*>("paramValue7")->text(), QStringLiteral("34"));

  // Its page changes reach the built pages.
  for (int command : {1221, 1222, 1223, 1226, 1236})
    EXPECT_TRUE(page->Button(command)->isEnabled()) << command;
  // 1226 leads to the communication page, 21.
  page->Button(1226)->click();
  EXPECT_EQ(frame->CurrentPage(), 21);
}

TEST_F(DevicePagesGui, BypassCommandsNeedALinkAndTheGridShowsTheUnits) {
  auto* page = Show<CDlgTestBypass>(3);
  ASSERT_NE(page, nullptr);
  // Without a link the bypass command fails and the grid stays empty.
  page->Button(2285)->click();
  EXPECT_TRUE(ui.Said(qel::res::kBpFailed));
  EXPECT_TRUE(page->Cell(1, 0)->text().isEmpty());

  qel::RecordedLive recorded; // a cabinet in service
  ctx.live = &recorded;
  // RefreshGrid reads ctx.live, so the pointer is set before sampling and reading.
  for (int i = 0; i < 10; ++i)
    qel::SampleMeasures(doc, recorded);
  page->RefreshGrid();
  EXPECT_EQ(page->Cell(1, 0)->text(), QStringLiteral("231"));
  EXPECT_EQ(page->Cell(2, 1)->text(), QStringLiteral("11.8"));
  EXPECT_EQ(page->Cell(1, 3)->text(), QStringLiteral("0.92"));
  EXPECT_EQ(page->Panel()->Field("voltage")->text(), QStringLiteral("231 V"));
  // Cleared before recorded goes out of scope, so the context keeps no pointer to it.
  ctx.live = nullptr;
}

TEST_F(DevicePagesGui, CommunicationPageDelayClampsAndExclusiveOptions) {
  auto* page = Show<CDlgParamCom>(21);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->Button(2676)->isEnabled());
  page->PortDelay()->setText(QStringLiteral("500"));
  // QLineEdit::setText does not emit textEdited, so the signal is sent here to enable apply
  // (2676).
  emit page->PortDelay()->textEdited(QStringLiteral("500"));
  EXPECT_TRUE(page->Button(2676)->isEnabled());
  // Apply clamps 500 to 200 and the field shows the stored 200.
  page->Button(2676)->click();
  EXPECT_EQ(doc.Record().portDelay, 200);
  EXPECT_TRUE(ui.Said(qel::res::kComApplied));
  EXPECT_EQ(page->PortDelay()->text(), QStringLiteral("200"));

  page->PortDelay()->setText(QStringLiteral("500"));
  // Through 2280 the same 500 is stored as typed before page 2 shows.
  page->Button(2280)->click(); // the line applied, then the next page
  EXPECT_EQ(doc.Record().portDelay, 500);
  EXPECT_EQ(frame->CurrentPage(), 2);

  page = Show<CDlgParamCom>(21);
  // 1070 and 1071 exclude each other while 1072 stands apart: checking 1071 clears 1070, checking
  // 1070 again clears 1071.
  page->Option(1070)->setChecked(true);
  page->Option(1072)->setChecked(true);
  page->Option(1071)->setChecked(true);
  EXPECT_FALSE(page->Option(1070)->isChecked());
  EXPECT_TRUE(page->Option(1071)->isChecked());
  EXPECT_TRUE(page->Option(1072)->isChecked());
  page->Option(1070)->setChecked(true);
  EXPECT_FALSE(page->Option(1071)->isChecked());
  page->Button(2676)->click();
  EXPECT_EQ(doc.Record().optionFlags & 0xE, 0x6); // bits 2 and 1
}

TEST_F(DevicePagesGui, ThePcSerialLineIsTheLinksLine) {
  qel::LinkOptions options;
  options.persist = false;
  qel::CLiaison link(doc.Record(), options);
  link.Create();
  // The page reads and writes the serial line through ctx.liaison; reset at the end since link is
  // local to this test.
  ctx.liaison = &link;
  auto* page = Show<CDlgParamCom>(21);
  // Fill loads the link's line into the controls, 19200 with even parity on a fresh link.
  page->Fill();
  EXPECT_EQ(page->LineCombo("baud")->currentText(), QStringLiteral("19200"));
  EXPECT_TRUE(page->ParityButton('E')->isChecked());
  page->LineCombo("com")->setCurrentText(QStringLiteral("COM3"));
  page->LineCombo("baud")->setCurrentText(QStringLiteral("9600"));
  page->ParityButton('O')->click();
  page->LineCombo("dataBits")->setCurrentText(QStringLiteral("7"));
  page->LineCombo("stopBits")->setCurrentText(QStringLiteral("2"));
  // driverParam1 becomes the sixth field of the line text and is also stored in the modem block.
  page->findChild<QLineEdit*>("driverParam1")->setText(QStringLiteral("800"));
  page->Button(2280)->click();
  EXPECT_EQ(frame->CurrentPage(), 2);

  // The line text the driver is configured with at the next connection.
  const qel::ConnParams p = link.GetConnParams();
  std::string text;
  ASSERT_TRUE(qel::SerialLineText(p.serial, text));
  // Only the first 19 characters, the part this page sets, are compared.
  EXPECT_EQ(text.substr(0, 19), "COM3,9600,O,7,2,800");
  EXPECT_EQ(p.modem.driverParam1, 800u);

  // Reopened, the page shows the stored COM3 and odd parity.
  page = Show<CDlgParamCom>(21);
  page->Fill();
  EXPECT_EQ(page->LineCombo("com")->currentText(), QStringLiteral("COM3"));
  EXPECT_TRUE(page->ParityButton('O')->isChecked());
  ctx.liaison = nullptr;
}

TEST_F(DevicePagesGui, LeavingTheCommunicationPageWithChangesAsks) {
  const struct {
    MessageAnswer answer;
    int pageAfter;
    int16_t stored;
    const char* shown;
  } cases[] = {{MessageAnswer::Cancel, 21, 0, "150"},
               {MessageAnswer::No, 1, 0, "0"},
               {MessageAnswer::Yes, 1, 150, "150"}};
  // Cancel stays on 21 with 150 typed but not stored; No goes to page 1 and the field reverts to
  // 0; Yes stores 150.
  for (const auto& c : cases) {
    doc.Record().portDelay = 0;
    auto* page = Show<CDlgParamCom>(21);
    page->Fill();
    page->PortDelay()->setText(QStringLiteral("150"));
    emit page->PortDelay()->textEdited(QStringLiteral("150"));
    ui.messages.clear();
    ui.answers = {c.answer};
    // The frame's page change asks the communication page before leaving it.
    Frame().ShowPage(1, true);
    EXPECT_TRUE(ui.Said(qel::res::kLeavePageQuestion));
    EXPECT_EQ(frame->CurrentPage(), c.pageAfter);
    EXPECT_EQ(doc.Record().portDelay, c.stored);
    EXPECT_EQ(page->PortDelay()->text(), QString::fromUtf8(c.shown));
    // Reload (2677) drops the kept edit so the next case starts clean.
    if (c.pageAfter == 21) page->Button(2677)->click(); // reload discards
  }
}

TEST_F(DevicePagesGui, OptionNamesHaveOneToNineteenCharacters) {
  const struct {
    int length;
    bool accepted;
  } cases[] = {{0, false}, {1, true}, {19, true}, {20, false}};
  // Lengths 0 and 20 lie just outside 1..19; a refused name keeps the dialog open with its
  // message.
  for (const auto& c : cases) {
    ui.messages.clear();
    CDlgNomsOptions dlg({"Mode 1", "Mode 2", "Mode 3"});
    dlg.show();
    dlg.Field(1)->setText(QString(c.length, QLatin1Char('n')));
    dlg.accept();
    EXPECT_EQ(dlg.isVisible(), !c.accepted) << c.length;
    EXPECT_EQ(ui.Said(qel::res::kComNamesBad), !c.accepted) << c.length;
    if (!c.accepted) {
      EXPECT_EQ(qel::LoadString(qel::res::kComNamesBad),
                std::string("Les libelles doivent avoir une taille comprise entre 1 et 19 "
                            "characteres"));
    }
  }

  // Through the page: the record and the option boxes take the names.
  auto* page = Show<CDlgParamCom>(21);
  // EditNames runs the dialog modally, so the zero timer fires inside its event loop and finds it
  // as the active modal widget.
  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<CDlgNomsOptions*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    dlg->Field(0)->setText(QStringLiteral("Éco nuit"));
    dlg->accept();
  });
  page->EditNames();
  // The record holds the name in CP-1252 while the option box shows it as typed.
  EXPECT_EQ(doc.Record().ModeName(0), qel::Utf8ToCp1252("Éco nuit"));
  EXPECT_EQ(page->Option(1070)->text(), QStringLiteral("Éco nuit"));
  EXPECT_TRUE(doc.IsModified());
}

} // namespace
