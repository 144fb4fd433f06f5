/*
 * Drives the schedule dialogs through WhenModal and checks the document record, the calendars'
 * painted colours and the home page counts. Page 12 holds the device cycles and special dates,
 * page 11 the contactor ranges, and page 8 is the home page read by HomeField. Each WhenModal
 * handler is registered before the page call that opens its modal dialog, so the handler must come
 * first in every step. The first test also saves, starts a new document and reopens the file, then
 * compares the stored arrays byte for byte.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <cstring>

#include "GuiText.h"
#include "ScheduleGuiSupport.h"
#include "config/Defaults.h"
#include "dialogs/CDlgAffectationCycles.h"
#include "dialogs/CDlgDatesSpeciales.h"
#include "dialogs/CDlgPlagesContacteur.h"
#include "dialogs/CDlgProprietesCycle.h"
#include "pages/CHomeConfView.h"
#include "schedule/ContactorRanges.h"
#include "widgets/ColourPicker.h"
#include "widgets/YearCalendarWidget.h"

using namespace qelgui;
using qeltest::ScheduleGui;
using qeltest::WhenModal;

namespace {

// Shows page 8 before looking it up with FindPage, then returns the named field's text; the static
// cast takes page 8 to be a CHomeConfView.
QString HomeField(qelgui::CMainFrame& f, const char* name) {
  f.ShowPage(8, true);
  return static_cast<CHomeConfView*>(f.FindPage(8))->Field(QLatin1String(name))->text();
}

// Adds a contactor range through the dialog of `program` and presses OK.
void AddRange(CDlgPlagesContacteur& d, QDate from, QDate to) {
  // The range goes in through both pickers and the add button, then the active box is checked;
  // accepting is left to the caller, which checks how the dialog answers accept.
  d.StartPicker()->setDate(from);
  d.EndPicker()->setDate(to);
  d.AddButton()->click();
  d.ActiveBox()->setChecked(true);
}

} // namespace

using PeriodsGui = ScheduleGui;

// Months given to cycle 2, a special date and contactor ranges (one
// overlapping another program's and refused), saved and read back; the home
// page counts follow.
TEST_F(PeriodsGui, AssignMonthsSpecialDateAndContactorRanges) {
  auto* page = Show<CPeriodeQELView>(12);
  // Pinning the year makes the painted-colour checks below refer to 2026 days.
  page->Calendar()->SetYear(2026);

  // MonthBox(cycle, month) counts months from 0, so index 4 is May, while PaintedColour below
  // takes months from 1, as in (5, 12) for 12 May.
  WhenModal<CDlgAffectationCycles>([&](CDlgAffectationCycles& d) {
    EXPECT_FALSE(d.MonthBox(2, 4)->isEnabled()); // cycle 2 not in use yet
    d.InUseBox(2)->click();
    // May belongs to cycle 0: free it there, then take it for cycle 2.
    EXPECT_FALSE(d.MonthBox(2, 4)->isEnabled());
    // Freeing May in cycle 0 is what enables it for cycle 2: a month box is enabled only for a
    // cycle in use and only while no other cycle holds that month.
    d.MonthBox(0, 4)->click();
    ASSERT_TRUE(d.MonthBox(2, 4)->isEnabled());
    EXPECT_FALSE(d.MonthBox(1, 4)->isEnabled()); // cycle 1 not in use
    d.MonthBox(2, 4)->click();
    // Once cycle 2 holds May, the May boxes of the other cycles, cycle 3 included, are both
    // unchecked and disabled.
    for (int c : {0, 1, 3}) {
      EXPECT_FALSE(d.MonthBox(c, 4)->isChecked()) << c;
      EXPECT_FALSE(d.MonthBox(c, 4)->isEnabled()) << c;
    }
    d.accept();
  });
  // OpenCycleAssignment is true here because the dialog was accepted; only then are the in-use
  // flag and the month moves written to the record.
  ASSERT_TRUE(page->OpenCycleAssignment());
  EXPECT_EQ(doc.Record().deviceCycles[2].inUse, 1);
  EXPECT_EQ(doc.Record().deviceCycles[2].months[4], 1);
  EXPECT_EQ(doc.Record().deviceCycles[0].months[4], 0);
  EXPECT_TRUE(doc.IsModified());
  // Tuesday 12 May 2026 and Sunday 10 May 2026 in cycle 2's colours.
  EXPECT_EQ(page->Calendar()->PaintedColour(5, 12), std::optional<uint32_t>(0x9999F3));
  // A Sunday in the same month gets a different colour from the Tuesday, so weekend days are
  // painted apart from weekdays.
  EXPECT_EQ(page->Calendar()->PaintedColour(5, 10), std::optional<uint32_t>(0x0000E1));
  // February has no 30th, so that cell has no colour at all.
  EXPECT_EQ(page->Calendar()->PaintedColour(2, 30), std::nullopt);

  WhenModal<CDlgDatesSpeciales>([&](CDlgDatesSpeciales& d) {
    d.DatePicker()->setDate(QDate(2026, 7, 14));
    ASSERT_TRUE(d.AddButton()->isEnabled());
    d.AddButton()->click();
    // The add button is disabled once the picked day is in the list, so the same day cannot be
    // listed twice.
    EXPECT_FALSE(d.AddButton()->isEnabled()); // the day is listed
    ASSERT_EQ(d.List()->count(), 1);
    EXPECT_EQ(d.List()->item(0)->text(), QStringLiteral("14/07/2026"));
    d.ActiveBox()->setChecked(true);
    // The two leading spaces are not kept: the special button's text checked below has none.
    d.NameEdit()->setText(QStringLiteral("  Fête nationale"));
    d.accept();
  });
  ASSERT_TRUE(page->OpenSpecialDates(3));
  EXPECT_EQ(page->Calendar()->PaintedColour(7, 14), std::optional<uint32_t>(0x0059F8));
  page->Calendar()->SetYear(2027); // a single date: only in its year
  // Only inequality is checked for 2027, so any other colour or none passes.
  EXPECT_NE(page->Calendar()->PaintedColour(7, 14), std::optional<uint32_t>(0x0059F8));
  EXPECT_EQ(page->SpecialButton(3)->text(), QStringLiteral("Fête nationale"));

  // The contactor page has its own calendar, so its year is set separately.
  auto* contactor = Show<CPeriodeCExtView>(11);
  contactor->Calendar()->SetYear(2026);
  WhenModal<CDlgPlagesContacteur>([&](CDlgPlagesContacteur& d) {
    AddRange(d, QDate(2026, 6, 1), QDate(2026, 6, 30));
    d.accept();
  });
  ASSERT_TRUE(contactor->OpenRanges(1));
  // Program 1 now holds 1 to 30 June 2026, so its last day is painted in its colour.
  EXPECT_EQ(contactor->Calendar()->PaintedColour(6, 30), std::optional<uint32_t>(0xFF0080));

  // 30/06..15/07 for program 2 shares 30 June with program 1: refused, the
  // dialog stays open and nothing is stored; 01/07..15/07 is accepted.
  const auto before = std::vector<qel::ContactorPeriod>(std::begin(doc.Record().contactorPeriods),
                                                        std::end(doc.Record().contactorPeriods));
  // The overlapping range must be refused on accept: the dialog stays open, the overlap message is
  // posted and the stored ranges are unchanged. The mode and colour chosen before the refusal
  // still apply when the second range is accepted.
  WhenModal<CDlgPlagesContacteur>([&](CDlgPlagesContacteur& d) {
    AddRange(d, QDate(2026, 6, 30), QDate(2026, 7, 15));
    d.ModeBox()->setChecked(true);
    d.Colour()->Pick(0x00FF00);
    d.accept();
    EXPECT_TRUE(d.isVisible());
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back(), qel::kContactorOverlapMessage);
    // The byte count covers the whole array because `before` was copied from every element of
    // contactorPeriods.
    EXPECT_EQ(std::memcmp(before.data(), doc.Record().contactorPeriods,
                          sizeof(qel::ContactorPeriod) * before.size()),
              0);
    // Deleting the refused range empties the list, and the delete button is disabled with nothing
    // left to delete.
    d.DeleteButton()->click();
    EXPECT_EQ(d.List()->count(), 0);
    EXPECT_FALSE(d.DeleteButton()->isEnabled());
    AddRange(d, QDate(2026, 7, 1), QDate(2026, 7, 15));
    d.accept();
    EXPECT_FALSE(d.isVisible());
  });
  // The colour picked and the mode box checked before the refused accept are what the stored
  // program shows.
  ASSERT_TRUE(contactor->OpenRanges(2));
  EXPECT_EQ(contactor->Calendar()->PaintedColour(7, 1), std::optional<uint32_t>(0x00FF00));
  EXPECT_EQ(doc.Record().contactorMode, 1);
  EXPECT_TRUE(doc.Record().ExternalContactorInUse());

  // Two cycles in use (0 and 2), one special date and the two contactor programs give these
  // counts.
  EXPECT_EQ(HomeField(Frame(), "cycleCount"), QStringLiteral("2"));
  EXPECT_EQ(HomeField(Frame(), "specialCount"), QStringLiteral("1"));
  EXPECT_EQ(HomeField(Frame(), "contactorCount"), QStringLiteral("2"));

  // Saved and opened again: the same programs, dates and ranges.
  const qel::ConfigRecord saved = doc.Record();
  const std::string path = dir.file("periodes.qel");
  ASSERT_TRUE(Frame().FileSaveAs(QString::fromStdString(path)));
  ASSERT_TRUE(Frame().FileNew());
  ASSERT_TRUE(Frame().OpenDocumentFile(QString::fromStdString(path)));
  const qel::ConfigRecord& r = doc.Record();
  EXPECT_EQ(std::memcmp(r.deviceCycles, saved.deviceCycles, sizeof r.deviceCycles), 0);
  EXPECT_EQ(std::memcmp(r.specialPrograms, saved.specialPrograms, sizeof r.specialPrograms), 0);
  EXPECT_EQ(std::memcmp(r.devicePeriods, saved.devicePeriods, sizeof r.devicePeriods), 0);
  EXPECT_EQ(std::memcmp(r.contactorPrograms, saved.contactorPrograms, sizeof r.contactorPrograms),
            0);
  EXPECT_EQ(std::memcmp(r.contactorPeriods, saved.contactorPeriods, sizeof r.contactorPeriods), 0);
  EXPECT_EQ(r.contactorMode, 1);
  EXPECT_EQ(r.optionFlags & 1, 1);
  EXPECT_EQ(HomeField(Frame(), "specialCount"), QStringLiteral("1"));
}

// Clicking the in-use box of the only cycle in use leaves it checked. Unchecking January then
// leaves a month without any cycle, so accept is refused with kMonthWithoutCycle and the record is
// left untouched.
TEST_F(PeriodsGui, AssignmentRefusesAMonthWithoutCycleAndTheLastCycleStays) {
  auto* page = Show<CPeriodeQELView>(12);
  WhenModal<CDlgAffectationCycles>([&](CDlgAffectationCycles& d) {
    d.InUseBox(0)->click(); // the only cycle in use: checked again
    EXPECT_TRUE(d.InUseBox(0)->isChecked());
    d.MonthBox(0, 0)->click(); // January without a cycle
    d.accept();
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(ui.Said(qel::res::kMonthWithoutCycle));
  });
  EXPECT_FALSE(page->OpenCycleAssignment());
  EXPECT_EQ(doc.Record().deviceCycles[0].months[0], 1);
  EXPECT_FALSE(doc.IsModified());
}

// The properties handler is registered inside the assignment handler, before OpenProperties(1).
// Index 1 is titled "Cycle 2", and the title follows each key typed into the name.
TEST_F(PeriodsGui, CyclePropertiesFromTheAssignment) {
  auto* page = Show<CPeriodeQELView>(12);
  WhenModal<CDlgAffectationCycles>([&](CDlgAffectationCycles& d) {
    WhenModal<CDlgProprietesCycle>([&](CDlgProprietesCycle& p) {
      EXPECT_EQ(p.windowTitle(), QStringLiteral("Propriétés du cycle : Cycle 2"));
      p.NameEdit()->clear();
      QTest::keyClicks(p.NameEdit(), QStringLiteral("Hiver"));
      EXPECT_EQ(p.windowTitle(), QStringLiteral("Propriétés du cycle : Hiver"));
      p.MainColour()->Pick(0x808080);
      // Picking the main colour also sets the weekend colour; the test expects 0x606060 after
      // picking 0x808080.
      EXPECT_EQ(p.WeekendColour()->Colour(), 0x606060u);
      p.SetMainDay(6, true); // Saturday on the main program
      p.accept();
    });
    d.OpenProperties(1);
    // Rejecting the assignment does not undo the properties: OpenCycleAssignment is false, yet the
    // record holds the new name, colours and days.
    d.reject(); // the properties are kept all the same
  });
  EXPECT_FALSE(page->OpenCycleAssignment());
  const qel::DeviceCycle& c = doc.Record().deviceCycles[1];
  EXPECT_STREQ(c.name, "Hiver");
  EXPECT_EQ(c.colour, 0x808080u);
  EXPECT_EQ(c.weekendProgram.colour, 0x606060u);
  EXPECT_EQ(c.mainDays[6], 1);
  EXPECT_EQ(c.weekendDays[6], 0);
  // The button shows the cycle name, then on a second line the weekend program as "WE/" followed
  // by the name.
  EXPECT_EQ(page->CycleButton(1)->text(), QStringLiteral("Hiver\nWE/Hiver"));
}

TEST_F(PeriodsGui, YearSelectorAndHoveredDay) {
  // The location is set before the page is shown; the hovered day's text below includes sunrise
  // and sunset times.
  doc.Record().latDeg = 48;
  doc.Record().latMin = 51;
  doc.Record().lonDeg = 2;
  doc.Record().lonMin = 21;
  doc.Record().lonEast = 1;
  auto* page = Show<CPeriodeQELView>(12);
  YearCalendarWidget* cal = page->Calendar();
  cal->YearBox()->setValue(2036);
  // Stepping up from 2036 leaves 2036, and 1999 is raised to 2000: the year is held within these
  // bounds.
  cal->YearBox()->stepBy(1);
  EXPECT_EQ(cal->Year(), 2036);
  cal->SetYear(1999);
  EXPECT_EQ(cal->Year(), 2000);
  cal->SetYear(2026);
  // The pointer over 21 June (row 6, column 21 of the grid).
  QWidget* grid = cal->findChild<QWidget*>("calendarGrid");
  ASSERT_NE(grid, nullptr);
  // The grid has a 48-pixel left margin and an 18-pixel top margin over 31 day columns and 12
  // month rows. For a 668 by 258 grid, cw = 20 and ch = 20, so the point is (458, 128), the centre
  // of day 21 in June.
  const int cw = (grid->width() - 48) / 31, ch = (grid->height() - 18) / 12;
  const QPointF at(48 + 20 * cw + cw / 2, 18 + 5 * ch + ch / 2);
  QMouseEvent move(QEvent::MouseMove, at, grid->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(grid, &move);
  EXPECT_EQ(page->DayText()->text(),
            QStringLiteral("Dimanche 21/06/2026 - WE/Cycle 1 - lever du soleil 05:48, coucher "
                           "21:56 (heure légale)"));
  // Emitting the signal with zeros after the year brings back the hover hint in place of a day's
  // text.
  emit cal->DayHovered(2026, 0, 0);
  EXPECT_EQ(page->DayText()->text(), Tr(qel::res::kHoverHint));
}
