/*
 * Drives the cycle pages through their widgets: page 10 shows eight cycle programs and eight
 * numbered programs in one editor, and page 9 shows the contactor programs. Edits made with spin
 * boxes and sign buttons stay on the page until applied. Leaving the page, choosing another
 * program or starting a new configuration first asks a question: Cancel keeps the edits, No drops
 * them and Yes writes them into the record. Answers are fed through ui.answers and each question
 * is recorded in ui.messages, which the tests compare with texts built by Question.
 */
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>

#include "GuiText.h"
#include "ScheduleGuiSupport.h"
#include "config/ConfigFiles.h"
#include "pages/CHomeConfView.h"
#include "schedule/LocalTime.h"
#include "text/Format.h"
#include "widgets/DayBarWidget.h"
#include "widgets/ProgramEditorWidget.h"
#include "widgets/RuleSpinBox.h"

using namespace qelgui;
using qeltest::ScheduleGui;

namespace {

// Finds a rule spin box by object name, or nullptr when the widget has none.
RuleSpinBox* Spin(QWidget* w, const char* name) {
  return w->findChild<RuleSpinBox*>(name);
}

// Types into the spin box's line edit and signals the end of editing, as a user leaving the field
// would; text the box refuses leaves its previous value shown.
void Type(RuleSpinBox* spin, const QString& text) {
  spin->findChild<QLineEdit*>()->setText(text);
  emit spin->editingFinished();
}

// Expected question text for `program`, the label of the program being left.
std::string Question(const char* program) {
  return qel::StrPrintf(qel::LoadString(qel::res::kProgramChangedQuestion), program);
}

} // namespace

using CyclesGui = ScheduleGui;

TEST_F(CyclesGui, SixteenProgramButtonsAndTheCaption) {
  auto* page = Show<CCycleQELView>(10);
  ASSERT_NE(page, nullptr);
  ProgramEditorWidget* editor = page->Editor();
  EXPECT_EQ(editor->CaptionLabel()->text(), Tr(qel::res::kNoProgramSelected));
  EXPECT_FALSE(page->findChild<QWidget*>("nightStart")->isEnabled());
  // Keys 0 to 7 are the cycles, with even keys for the main program and odd keys for the weekend
  // one (key 6 is Cycle 4, key 7 WE/Cycle 4); keys 16 to 23 are Programme 1 to 8.
  const std::pair<int, const char*> labels[] = {{0, "Cycle 1"},      {1, "WE/Cycle 1"},
                                                {6, "Cycle 4"},      {7, "WE/Cycle 4"},
                                                {16, "Programme 1"}, {23, "Programme 8"}};
  for (const auto& [key, label] : labels)
    EXPECT_EQ(editor->ProgramButton(key)->text().toStdString(), label) << key;
  for (int key = 8; key < 16; ++key)
    EXPECT_EQ(editor->ProgramButton(key), nullptr);
  // A cycle not in use is grey, yet its programs can be edited.
  EXPECT_TRUE(editor->ProgramButton(4)->styleSheet().contains("#9d9c9d"));
  // Key 4 is the main program of Cycle 3.
  editor->ProgramButton(4)->click();
  EXPECT_TRUE(editor->ProgramButton(4)->isChecked());
  EXPECT_EQ(editor->CaptionLabel()->text(), QStringLiteral("Programme sélectionné : Cycle 3"));
  EXPECT_EQ(Spin(page, "nightStart")->text(), QStringLiteral("23h30mn"));
  EXPECT_EQ(Spin(page, "nightDuration")->text(), QStringLiteral("05h00mn"));
  // Night end is start plus duration, past midnight: 23h30 + 05h00 = 04h30.
  EXPECT_EQ(Spin(page, "nightEnd")->text(), QStringLiteral("04h30mn"));
  EXPECT_EQ(Spin(page, "onMagnitude")->text(), QStringLiteral("0mn"));
  EXPECT_TRUE(page->findChild<QRadioButton*>("onSign1")->isChecked());
}

// Edits of cycle 2's main program: each answer of the question before
// leaving, then the record saved and read back.
TEST_F(CyclesGui, EditedProgramAsksBeforeLeavingAndIsSaved) {
  auto* page = Show<CCycleQELView>(10);
  ProgramEditorWidget* editor = page->Editor();
  // deviceCycles[2] is Cycle 3, whose main program button 4 edits.
  const qel::DayProgram original = doc.Record().deviceCycles[2].mainProgram;
  const auto edit = [&] {
    editor->ProgramButton(4)->click();
    page->findChild<QRadioButton*>("onSign2")->click(); // after: +15
    Spin(page, "onMagnitude")->stepBy(5);               // +20
    Type(Spin(page, "nightStart"), QStringLiteral("01h00mn"));
    // Accepted without "mn"; with the 01h00 start it gives the 05h00 duration checked below.
    Type(Spin(page, "nightEnd"), QStringLiteral("06h00"));
    page->findChild<QRadioButton*>("offSign0")->click(); // before: -15
  };
  edit();
  EXPECT_EQ(Spin(page, "onMagnitude")->text(), QStringLiteral("20mn"));
  EXPECT_EQ(Spin(page, "nightStart")->text(), QStringLiteral("01h00mn"));
  EXPECT_EQ(Spin(page, "nightDuration")->text(), QStringLiteral("05h00mn"));
  EXPECT_TRUE(page->HasUnappliedEdits());

  // Cancel: the page stays with its edits.
  ui.answers = {qel::MessageAnswer::Cancel};
  EXPECT_FALSE(Frame().ShowPage(8, true));
  EXPECT_EQ(Frame().CurrentPage(), 10);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], Question("Cycle 3"));
  EXPECT_TRUE(page->HasUnappliedEdits());

  // No: the page is left, the record untouched, the edits dropped.
  ui.answers = {qel::MessageAnswer::No};
  EXPECT_TRUE(Frame().ShowPage(8, true));
  // Compared byte for byte with the copy taken before editing.
  EXPECT_EQ(std::memcmp(&doc.Record().deviceCycles[2].mainProgram, &original, sizeof original), 0);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_FALSE(page->HasUnappliedEdits());

  // Yes (through Back): applied, the document modified.
  Frame().Back();
  ASSERT_EQ(Frame().CurrentPage(), 10);
  // The dropped edits are gone: the record's 23h30 shows again.
  EXPECT_EQ(Spin(page, "nightStart")->text(), QStringLiteral("23h30mn"));
  edit();
  ui.answers = {qel::MessageAnswer::Yes};
  EXPECT_TRUE(Frame().Forward());
  EXPECT_EQ(Frame().CurrentPage(), 8);
  const qel::DayProgram& p = doc.Record().deviceCycles[2].mainProgram;
  EXPECT_EQ(p.onOffset, 20);
  // Night start counts minutes from the midnight before, so 01h00 the next morning is 1440 + 60 =
  // 1500; 300 is the five hours from 01h00 to 06h00.
  EXPECT_EQ(p.nightStart, 1500);
  EXPECT_EQ(p.nightDuration, 300);
  EXPECT_EQ(p.offOffset, -15);
  EXPECT_TRUE(doc.IsModified());

  const std::string path = dir.file("cycles.qel");
  ASSERT_TRUE(Frame().FileSaveAs(QString::fromStdString(path)));
  // A new configuration has another night start, so reading 1500 back after opening proves the
  // file kept it.
  ASSERT_TRUE(Frame().FileNew());
  EXPECT_NE(doc.Record().deviceCycles[2].mainProgram.nightStart, 1500);
  ASSERT_TRUE(Frame().OpenDocumentFile(QString::fromStdString(path)));
  const qel::DayProgram& back = doc.Record().deviceCycles[2].mainProgram;
  EXPECT_EQ(back.onOffset, 20);
  EXPECT_EQ(back.nightStart, 1500);
  EXPECT_EQ(back.nightDuration, 300);
  EXPECT_EQ(back.offOffset, -15);
}

TEST_F(CyclesGui, ChangingProgramAsksAndApplyReloadWork) {
  auto* page = Show<CCycleQELView>(10);
  ProgramEditorWidget* editor = page->Editor();
  // Key 17 is Programme 2, stored in specialPrograms[1].
  editor->ProgramButton(17)->click();
  ASSERT_TRUE(Spin(page, "nightEnd")->text() == QStringLiteral("05h00mn"));
  // The duration steps in minutes: the 05h00mn end minus 60 gives 04h00mn.
  Spin(page, "nightDuration")->stepBy(-60); // one hour shorter
  EXPECT_EQ(Spin(page, "nightEnd")->text(), QStringLiteral("04h00mn"));
  ui.answers = {qel::MessageAnswer::Cancel};
  // Cancel keeps the edited program chosen, so the click on key 0 has no effect.
  editor->ProgramButton(0)->click();
  EXPECT_TRUE(editor->ProgramButton(17)->isChecked());
  EXPECT_FALSE(editor->ProgramButton(0)->isChecked());
  EXPECT_EQ(ui.messages.back(), Question("Programme 2"));

  // Reload rereads the record, dropping the one-hour change.
  editor->findChild<QPushButton*>("reload")->click();
  EXPECT_EQ(Spin(page, "nightEnd")->text(), QStringLiteral("05h00mn"));
  EXPECT_FALSE(page->HasUnappliedEdits());
  // Night end refused at 11h00 the next morning, accepted at 10h59.
  Type(Spin(page, "nightEnd"), QStringLiteral("11h00mn"));
  EXPECT_EQ(Spin(page, "nightEnd")->text(), QStringLiteral("05h00mn"));
  Type(Spin(page, "nightEnd"), QStringLiteral("10h59mn"));
  EXPECT_EQ(Spin(page, "nightEnd")->text(), QStringLiteral("10h59mn"));
  editor->findChild<QPushButton*>("apply")->click();
  // 10h59 the next morning is 1440 + 659 = 2099 minutes; 11h00 would be 2100, the first refused
  // value.
  EXPECT_EQ(doc.Record().specialPrograms[1].nightStart +
                doc.Record().specialPrograms[1].nightDuration,
            2099);
  EXPECT_TRUE(doc.IsModified());
  const size_t asked = ui.messages.size();
  editor->ProgramButton(0)->click(); // nothing left to apply: no question
  EXPECT_EQ(ui.messages.size(), asked);
  EXPECT_TRUE(editor->ProgramButton(0)->isChecked());
}

TEST_F(CyclesGui, TheChosenNightIsDrawn) {
  // This position and the chosen date give the 16:55 sunset that the bar text starts with.
  doc.Record().latDeg = 48;
  doc.Record().latMin = 51;
  doc.Record().lonDeg = 2;
  doc.Record().lonMin = 21;
  doc.Record().lonEast = 1;
  auto* page = Show<CCycleQELView>(10);
  page->BarDate()->setDate(QDate(2026, 12, 21));
  EXPECT_TRUE(page->BarText()->text().isEmpty());
  page->Editor()->ProgramButton(0)->click(); // on at sunset, 23h30 for 5 hours
  const qel::ProgramDayBar& bar = page->Bar()->Bar();
  ASSERT_EQ(bar.segments.size(), 5u);
  EXPECT_EQ(bar.segments[2].level, qel::LightLevel::Reduced);
  // Bar positions are minutes from noon: 23:30 is 1410 - 720 = 690, and one more minute gives 691
  // below.
  EXPECT_EQ(bar.segments[2].from, 690);
  EXPECT_TRUE(
      page->BarText()->text().startsWith(QStringLiteral("Allumage 16:55, début réduit 23:30")))
      << page->BarText()->text().toStdString();
  // The bar follows the edits before they are applied.
  Spin(page, "nightStart")->stepBy(1); // in the minutes: 23h31
  EXPECT_EQ(page->Bar()->Bar().segments[2].from, 691);
}

// The contactor page: a program without an active range cannot be chosen.
TEST_F(CyclesGui, ContactorProgramsFollowTheirRanges) {
  auto* page = Show<CCycleCExtView>(9);
  ProgramEditorWidget* editor = page->Editor();
  // Each of the eight contactor buttons starts disabled and labelled with its number.
  for (int n = 1; n <= 8; ++n) {
    EXPECT_FALSE(editor->ProgramButton(n)->isEnabled()) << n;
    EXPECT_EQ(editor->ProgramButton(n)->text(), QStringLiteral("Cont. Ext_%1").arg(n));
  }
  const auto day = static_cast<uint32_t>(qel::MakeLocalTime(2026, 6, 1));
  // A period for program 3 covering ten days of 86400 seconds; UpdateAllViews makes the page
  // reread the record.
  doc.Record().contactorPeriods[0] = {3, day, day, day + 86400 * 10, 0};
  doc.UpdateAllViews();
  ASSERT_TRUE(editor->ProgramButton(3)->isEnabled());
  editor->ProgramButton(3)->click();
  EXPECT_EQ(editor->CaptionLabel()->text(),
            QStringLiteral("Programme du contacteur externe : Cont. Ext_3"));
  page->findChild<QRadioButton*>("onSign0")->click();
  editor->Apply();
  // Button 3 writes contactorPrograms[2], and onSign0 gives -15.
  EXPECT_EQ(doc.Record().contactorPrograms[2].onOffset, -15);
  // Clearing activeDate alone disables button 3 again and greys it.
  doc.Record().contactorPeriods[0].activeDate = 0;
  doc.UpdateAllViews();
  EXPECT_FALSE(editor->ProgramButton(3)->isEnabled());
  EXPECT_TRUE(editor->ProgramButton(3)->styleSheet().contains("#9d9c9d"));
}

// A new or another configuration first settles the page's unapplied edits:
// they belong to the configuration being left.
TEST_F(CyclesGui, NewConfigurationSettlesTheEditsFirst) {
  auto* page = Show<CCycleQELView>(10);
  page->Editor()->ProgramButton(16)->click();
  page->findChild<QRadioButton*>("onSign2")->click();
  // Cancel on the question aborts the new configuration and keeps the page and its edits.
  ui.answers = {qel::MessageAnswer::Cancel};
  EXPECT_FALSE(Frame().FileNew());
  EXPECT_EQ(Frame().CurrentPage(), 10);
  EXPECT_TRUE(page->HasUnappliedEdits());

  // Yes applies to the old configuration, which is then offered for saving
  // (not saved here); the new one keeps its defaults.
  ui.answers = {qel::MessageAnswer::Yes, qel::MessageAnswer::No};
  ui.messages.clear();
  // The first answer goes to the program question and the second to the save offer, hence two
  // messages.
  EXPECT_TRUE(Frame().FileNew());
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0], Question("Programme 1"));
  EXPECT_EQ(Frame().CurrentPage(), 8);
  // The new configuration's Programme 1 keeps onOffset 0, so the Yes was applied to the old
  // configuration, which is left unsaved.
  EXPECT_EQ(doc.Record().specialPrograms[0].onOffset, 0);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_FALSE(page->HasUnappliedEdits());
}
