/*
 * Shows a year calendar coloured by the external contactor's programs, with one button per
 * contactor program. The colour callback builds a qel::DayTable for a year and reuses it until
 * another year is asked for. OnDocumentUpdate relabels the buttons, discards that cached table and
 * rebuilds the calendar. Accepting a ranges dialog marks the document modified and notifies every
 * view, which leads back to OnDocumentUpdate here.
 */
#include "pages/CPeriodeCExtView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CMainFrame.h"
#include "GuiText.h"
#include "dialogs/CDlgPlagesContacteur.h"
#include "pages/PageTitle.h"
#include "pages/ScheduleNavigation.h"
#include "schedule/CalendarDayText.h"
#include "widgets/ProgramEditorWidget.h"
#include "widgets/YearCalendarWidget.h"

namespace qelgui {

namespace {
constexpr int kPage = 11;
constexpr int kCyclesPage = 9;
} // namespace

CPeriodeCExtView::CPeriodeCExtView(CMainFrame& frame) : Page(frame, kPage) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageTitle(qel::res::kContactorPeriodPageTitle, this));
  calendar_ = new YearCalendarWidget(this);
  layout->addWidget(calendar_, 1);
  dayText_ = new QLabel(Tr(qel::res::kHoverHint), this);
  dayText_->setObjectName(QStringLiteral("dayText"));
  layout->addWidget(dayText_);

  auto* group = new QGroupBox(Tr(qel::res::kContactorProgramsGroup), this);
  auto* grid = new QGridLayout(group);
  grid->setSpacing(4);
  for (int n = 1; n <= qel::kContactorProgramCount; ++n) {
    // Four program buttons per row: program 5 goes to row 1, column 0.
    auto* b = programs_[n - 1] = new QPushButton(group);
    b->setObjectName(QStringLiteral("contactor%1").arg(n));
    connect(b, &QPushButton::clicked, this, [this, n] { OpenRanges(n); });
    grid->addWidget(b, (n - 1) / 4, (n - 1) % 4);
  }
  layout->addWidget(group);
  QWidget* history = HistoryButtons();
  AddPageCommands(
      history, frame,
      {{qel::res::kNavHomeConfig, qel::kHomePage}, {qel::res::kNavContactorCycles, kCyclesPage}});
  layout->addWidget(history);

  calendar_->SetDayColour([this](int year, int month, int day) -> std::optional<uint32_t> {
    // The table for a year is built once and reused for every day of that year the calendar
    // colours.
    if (year != tableYear_) {
      table_ = qel::ContactorDayTable(Doc().Record(), year);
      tableYear_ = year;
    }
    return qel::ContactorDayColour(Doc().Record(), table_, year, month, day);
  });
  connect(calendar_, &YearCalendarWidget::DayHovered, this, &CPeriodeCExtView::ShowDay);
}

void CPeriodeCExtView::OnDocumentUpdate() {
  const qel::ConfigRecord& rec = Doc().Record();
  for (int n = 1; n <= qel::kContactorProgramCount; ++n) {
    // Every program's button opens its ranges; grey tells it has no active one.
    const qel::ProgramButton b = qel::ContactorProgramButton(rec, n);
    programs_[n - 1]->setText(FromUtf8(b.label));
    programs_[n - 1]->setStyleSheet(ProgramButtonStyle(b.colour));
  }
  // Forces the next colour request for any non-zero year to rebuild the table from the changed
  // record.
  tableYear_ = 0;
  calendar_->Rebuild();
}

bool CPeriodeCExtView::OpenRanges(int program) {
  CDlgPlagesContacteur dlg(Doc(), program, this);
  // On cancel, the document is left unmodified and no view is told.
  if (dlg.exec() != QDialog::Accepted) return false;
  Doc().SetModifiedFlag(true);
  Doc().UpdateAllViews();
  return true;
}

void CPeriodeCExtView::ShowDay(int year, int month, int day) {
  // Month 0 restores the hover hint instead of showing a day.
  if (month == 0) {
    dayText_->setText(Tr(qel::res::kHoverHint));
    return;
  }
  // Builds its own table for the hovered year, leaving the calendar's cached one untouched.
  const qel::DayTable table = qel::ContactorDayTable(Doc().Record(), year);
  const std::string program = qel::ContactorDayProgramName(Doc().Record(), table, month, day);
  dayText_->setText(FromUtf8(qel::CalendarDayText(Doc().Record(), program, year, month, day)));
}

} // namespace qelgui
