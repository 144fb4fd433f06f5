/*
 * Shows a year calendar coloured by the device's programs, with buttons for the cycles and for the
 * special programs. Each cycle button shows two programs, a main one and a week-end one, in its
 * text and in a two-colour icon. Every cycle button opens the same cycle-assignment dialog, while
 * each special button opens the dates of its own program. As in the contactor page, the colour
 * callback caches one day table per year. OnDocumentUpdate discards that cache and rebuilds the
 * calendar. Accepting a dialog marks the document modified and notifies all views.
 */
#include "pages/CPeriodeQELView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "CMainFrame.h"
#include "GuiText.h"
#include "Theme.h"
#include "dialogs/CDlgAffectationCycles.h"
#include "dialogs/CDlgDatesSpeciales.h"
#include "pages/PageTitle.h"
#include "pages/ScheduleNavigation.h"
#include "schedule/CalendarDayText.h"
#include "widgets/ProgramEditorWidget.h"
#include "widgets/YearCalendarWidget.h"

namespace qelgui {

namespace {
constexpr int kPage = 12;
constexpr int kCyclesPage = 10;

// The two colours of a cycle, main program left, week-end right.
QIcon TwoColourIcon(uint32_t main, uint32_t weekend) {
  // 36 by 18 pixels, matching the icon size set on the cycle buttons.
  QPixmap pixmap(36, 18);
  QPainter p(&pixmap);
  p.fillRect(0, 0, 18, 18, FromColorRef(main));
  p.fillRect(18, 0, 18, 18, FromColorRef(weekend));
  p.setPen(Qt::black);
  // A 35 by 17 rectangle drawn with a one-pixel pen keeps the outline inside the 36 by 18 pixmap.
  p.drawRect(0, 0, 35, 17);
  return QIcon(pixmap);
}
} // namespace

CPeriodeQELView::CPeriodeQELView(CMainFrame& frame) : Page(frame, kPage) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageTitle(qel::res::kPeriodPageTitle, this));
  calendar_ = new YearCalendarWidget(this);
  layout->addWidget(calendar_, 1);
  dayText_ = new QLabel(Tr(qel::res::kHoverHint), this);
  dayText_->setObjectName(QStringLiteral("dayText"));
  layout->addWidget(dayText_);

  auto* group = new QGroupBox(Tr(qel::res::kCycleButtonsGroup), this);
  auto* grid = new QGridLayout(group);
  grid->setSpacing(4);
  for (int c = 0; c < qel::kDeviceCycleCount; ++c) {
    cycles_[c] = new QPushButton(group);
    cycles_[c]->setObjectName(QStringLiteral("cycle%1").arg(c));
    cycles_[c]->setIconSize(QSize(36, 18));
    // Cycle buttons are placed in row 0; all of them open the same assignment dialog.
    connect(cycles_[c], &QPushButton::clicked, this, [this] { OpenCycleAssignment(); });
    grid->addWidget(cycles_[c], 0, c);
  }
  for (int n = 1; n <= qel::kSpecialProgramCount; ++n) {
    auto* b = specials_[n - 1] = new QPushButton(group);
    b->setObjectName(QStringLiteral("special%1").arg(n));
    connect(b, &QPushButton::clicked, this, [this, n] { OpenSpecialDates(n); });
    // Special buttons start below the cycles, four per row: n = 5 goes to row 2, column 0.
    grid->addWidget(b, 1 + (n - 1) / 4, (n - 1) % 4);
  }
  layout->addWidget(group);
  QWidget* history = HistoryButtons();
  AddPageCommands(
      history, frame,
      {{qel::res::kNavHomeConfig, qel::kHomePage}, {qel::res::kNavCycles, kCyclesPage}});
  layout->addWidget(history);

  calendar_->SetDayColour([this](int year, int month, int day) -> std::optional<uint32_t> {
    // The table for a year is built once and reused for every day of that year.
    if (year != tableYear_) {
      table_ = qel::DeviceDayTable(Doc().Record(), year);
      tableYear_ = year;
    }
    return qel::DeviceDayColour(Doc().Record(), table_, year, month, day);
  });
  connect(calendar_, &YearCalendarWidget::DayHovered, this, &CPeriodeQELView::ShowDay);
}

void CPeriodeQELView::OnDocumentUpdate() {
  const qel::ConfigRecord& rec = Doc().Record();
  for (int c = 0; c < qel::kDeviceCycleCount; ++c) {
    // Cycle c pairs programs 2c (main) and 2c + 1 (week-end); for example, cycle 2 shows programs
    // 4 and 5.
    const qel::ProgramButton main = *qel::DeviceProgramButton(rec, 2 * c);
    const qel::ProgramButton weekend = *qel::DeviceProgramButton(rec, 2 * c + 1);
    cycles_[c]->setText(FromUtf8(main.label) + QStringLiteral("\n") + FromUtf8(weekend.label));
    cycles_[c]->setIcon(TwoColourIcon(main.colour, weekend.colour));
  }
  for (int n = 1; n <= qel::kSpecialProgramCount; ++n) {
    // Special program n is read at index 15 + n, so special 1 uses index 16.
    const qel::ProgramButton b = *qel::DeviceProgramButton(rec, 15 + n);
    specials_[n - 1]->setText(FromUtf8(b.label));
    specials_[n - 1]->setStyleSheet(ProgramButtonStyle(b.colour));
  }
  // Forces the next colour request for any non-zero year to rebuild the table from the changed
  // record.
  tableYear_ = 0;
  calendar_->Rebuild();
}

bool CPeriodeQELView::OpenCycleAssignment() {
  CDlgAffectationCycles dlg(Doc(), this);
  // On cancel, the document is left unmodified and no view is told.
  if (dlg.exec() != QDialog::Accepted) return false;
  Doc().SetModifiedFlag(true);
  Doc().UpdateAllViews();
  return true;
}

bool CPeriodeQELView::OpenSpecialDates(int program) {
  CDlgDatesSpeciales dlg(Doc(), program, this);
  if (dlg.exec() != QDialog::Accepted) return false;
  Doc().SetModifiedFlag(true);
  Doc().UpdateAllViews();
  return true;
}

void CPeriodeQELView::ShowDay(int year, int month, int day) {
  // Month 0 restores the hover hint instead of showing a day.
  if (month == 0) {
    dayText_->setText(Tr(qel::res::kHoverHint));
    return;
  }
  // Builds its own table for the hovered year, leaving the calendar's cached one untouched.
  const qel::DayTable table = qel::DeviceDayTable(Doc().Record(), year);
  const std::string program = qel::DeviceDayProgramName(Doc().Record(), table, year, month, day);
  dayText_->setText(FromUtf8(qel::CalendarDayText(Doc().Record(), program, year, month, day)));
}

} // namespace qelgui
