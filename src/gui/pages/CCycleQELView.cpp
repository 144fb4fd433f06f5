/*
 * Shows the device program editor with a day bar beneath it: for a chosen date, BuildProgramDayBar
 * turns the editor's working program and the document's record into a bar with its switch-on,
 * night start, night end and switch-off times. The bar is rebuilt when the program changes, when
 * the date changes, after the first Reset and after each document Refresh. Leaving and
 * unapplied-edit checks pass to the editor.
 */
#include "pages/CCycleQELView.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "CMainFrame.h"
#include "GuiText.h"
#include "pages/PageTitle.h"
#include "pages/ScheduleNavigation.h"
#include "schedule/LocalTime.h"
#include "schedule/ProgramDayBar.h"
#include "text/Format.h"
#include "widgets/DayBarWidget.h"
#include "widgets/ProgramEditorWidget.h"

namespace qelgui {

namespace {
constexpr int kPage = 10;
constexpr int kPeriodsPage = 12;
} // namespace

CCycleQELView::CCycleQELView(CMainFrame& frame) : Page(frame, kPage) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageTitle(qel::res::kCyclePageTitle, this));
  editor_ = new ProgramEditorWidget(qel::ProgramSet::Device, Doc(), this);
  editor_->AddBelowEditor(BuildBarBox());
  layout->addWidget(editor_, 1);
  QWidget* history = HistoryButtons();
  AddPageCommands(
      history, frame,
      {{qel::res::kNavHomeConfig, qel::kHomePage}, {qel::res::kNavCyclePeriods, kPeriodsPage}});
  layout->addWidget(history);
  connect(editor_, &ProgramEditorWidget::ProgramChanged, this, &CCycleQELView::UpdateBar);
}

QWidget* CCycleQELView::BuildBarBox() {
  auto* box = new QGroupBox(this);
  auto* column = new QVBoxLayout(box);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(Tr(qel::res::kBarDate), box));
  // Starts on today's date; any later change rebuilds the bar.
  barDate_ = new QDateEdit(QDate::currentDate(), box);
  barDate_->setObjectName(QStringLiteral("barDate"));
  barDate_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  barDate_->setCalendarPopup(true);
  barDate_->setDateRange(QDate(2000, 1, 1), QDate(2036, 12, 31));
  row->addWidget(barDate_);
  row->addStretch();
  column->addLayout(row);
  bar_ = new DayBarWidget(box);
  column->addWidget(bar_);
  barText_ = new QLabel(box);
  barText_->setObjectName(QStringLiteral("barText"));
  barText_->setWordWrap(true);
  column->addWidget(barText_);
  connect(barDate_, &QDateEdit::dateChanged, this, &CCycleQELView::UpdateBar);
  return box;
}

// With no working program, the bar and its text are emptied rather than left showing an earlier
// program.
void CCycleQELView::UpdateBar() {
  qel::DayProgram program{};
  if (!editor_->WorkingProgram(program)) {
    bar_->Clear();
    barText_->clear();
    return;
  }
  const QDate d = barDate_->date();
  const qel::ProgramDayBar bar = qel::BuildProgramDayBar(
      Doc().Record(), program, qel::MakeLocalTime(d.year(), d.month(), d.day()));
  bar_->SetBar(bar);
  // Each of the four times is printed as hours and minutes in local time.
  const auto hm = [](std::time_t t) { return qel::FormatLocalTime("%H:%M", t); };
  const qel::DaySchedule& s = bar.schedule;
  QString text = FromUtf8(qel::StrPrintf(qel::LoadString(qel::res::kBarTimes),
                                         hm(s.switchOn).c_str(), hm(s.nightStart).c_str(),
                                         hm(s.nightEnd).c_str(), hm(s.switchOff).c_str()));
  // An incoherent schedule adds a warning line and turns the whole text red; a coherent one clears
  // the style again.
  if (!s.IsCoherent()) text += QStringLiteral("\n") + Tr(qel::res::kBarIncoherent);
  barText_->setText(text);
  barText_->setStyleSheet(s.IsCoherent() ? QString() : QStringLiteral("color: #a00000;"));
}

void CCycleQELView::OnInitialUpdate() {
  editor_->Reset();
  UpdateBar();
}

void CCycleQELView::OnDocumentUpdate() {
  editor_->Refresh();
  UpdateBar();
}

bool CCycleQELView::CanLeave() {
  return editor_->ConfirmLeave();
}

bool CCycleQELView::HasUnappliedEdits() const {
  return editor_->Choice().IsModified();
}

} // namespace qelgui
