/*
 * Lets the user pick a first and last night, checks the range as it changes, and runs the
 * simulation over it. The pickers feed OnRangeChanged, which counts calendar nights and enables or
 * disables the run button. RunSimulation turns both dates into local midnights and builds a fresh
 * qel::Simulation from the document's record. The simulation fills page 14's model between that
 * page's BeginRun and its EndRun or AbortRun, and reports progress into this page's bar. Only a
 * completed run switches to page 14, and the simulation object is kept so that Nights() returns
 * the last run's nights.
 */
#include "pages/CSimulationView.h"

#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <ctime>
#include <filesystem>

#include "CMainFrame.h"
#include "GuiText.h"
#include "energy/SimulationDates.h"
#include "energy/SimulationExport.h"
#include "pages/CSimulResultView.h"
#include "platform/DataFolder.h"
#include "schedule/LocalTime.h"
#include "text/Format.h"

namespace qelgui {

namespace {

QDate ToQDate(const qel::CalendarDate& d) {
  return QDate(d.year, d.month, d.day);
}

// Dates become local midnight times, so day counts and runs are based on local calendar days.
std::time_t LocalMidnightOf(const QDate& d) {
  return qel::MakeLocalTime(d.year(), d.month(), d.day());
}

QDateEdit* Picker(int control, const QDate& value, QWidget* parent) {
  auto* p = new QDateEdit(parent);
  p->setObjectName(QStringLiteral("date%1").arg(control));
  p->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  // Both pickers are bounded to the simulation's first and last supported dates, so a picked date
  // always lies within them.
  p->setDateRange(ToQDate(qel::kSimulationFirstDate), ToQDate(qel::kSimulationLastDate));
  p->setCalendarPopup(true);
  p->setDate(value);
  return p;
}

// Has static lifetime, so Nights() can return a valid reference to an empty list before any run.
const std::vector<qel::DaySchedule> kNoNights;

} // namespace

CSimulationView::CSimulationView(CMainFrame& frame) : Page(frame, kSimulationPage) {
  using namespace qel::res;
  auto* layout = new QVBoxLayout(this);

  header_ = new QGroupBox(this);
  header_->setObjectName(QStringLiteral("header"));
  auto* form = new QFormLayout(header_);
  const unsigned captions[] = {kSimLabelSavedAt, kSimLabelCabinetId, kSimLabelDeviceName,
                               kSimLabelCommune, kSimLabelSiteNote};
  const char* names[] = {"savedAt", "cabinetId", "deviceName", "commune", "siteNote"};
  // Five header fields, one per caption and object name; captions, names and fields_ must keep the
  // same length.
  for (int i = 0; i < 5; ++i) {
    fields_[i] = new QLabel(header_);
    fields_[i]->setObjectName(QLatin1String(names[i]));
    fields_[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(Tr(captions[i]), fields_[i]);
  }
  layout->addWidget(header_);

  auto* intro = new QLabel(Tr(kSimPageIntro), this);
  intro->setWordWrap(true);
  layout->addWidget(intro);

  const std::time_t now = std::time(nullptr);
  const qel::LocalDate today = qel::LocalDateOf(now);
  // The default range comes from today's local date, read once when the page is built.
  const qel::SimulationDateRange range =
      qel::DefaultSimulationRange({today.year, today.month, today.day});

  auto* period = new QGroupBox(Tr(kSimPeriodGroup), this);
  auto* grid = new QGridLayout(period);
  start_ = Picker(2198, ToQDate(range.start), period);
  end_ = Picker(2199, ToQDate(range.end), period);
  auto* from = new QLabel(Tr(kSimLabelFrom), period);
  from->setBuddy(start_);
  grid->addWidget(from, 0, 0);
  grid->addWidget(start_, 0, 1);
  auto* to = new QLabel(Tr(kSimLabelTo), period);
  to->setBuddy(end_);
  grid->addWidget(to, 0, 2);
  grid->addWidget(end_, 0, 3);
  grid->setColumnStretch(4, 1);
  rangeNote_ = new QLabel(period);
  rangeNote_->setObjectName(QStringLiteral("rangeNote"));
  grid->addWidget(rangeNote_, 1, 0, 1, 5);
  run_ = new QPushButton(Tr(kSimRunButton), period);
  run_->setObjectName(QStringLiteral("cmd2200"));
  grid->addWidget(run_, 2, 0, 1, 2);
  progress_ = new QProgressBar(period);
  progress_->setObjectName(QStringLiteral("progress2204"));
  // The bar shows a percentage from 0 to 100 and is reset to 0 at the start of each run.
  progress_->setRange(0, 100);
  progress_->setValue(0);
  grid->addWidget(new QLabel(Tr(kSimProgressLabel), period), 3, 0);
  grid->addWidget(progress_, 3, 1, 1, 4);
  layout->addWidget(period);
  layout->addStretch();

  auto* buttons = new QHBoxLayout;
  auto* home = new QPushButton(Tr(kSimHomeButton), this);
  home->setObjectName(QStringLiteral("cmd2202"));
  buttons->addStretch();
  buttons->addWidget(home);
  layout->addLayout(buttons);
  layout->addWidget(HistoryButtons());

  connect(start_, &QDateEdit::dateChanged, this, &CSimulationView::OnRangeChanged);
  connect(end_, &QDateEdit::dateChanged, this, &CSimulationView::OnRangeChanged);
  connect(run_, &QPushButton::clicked, this, [this] { RunSimulation(); });
  connect(home, &QPushButton::clicked, this, [this] { Frame().ShowPage(qel::kHomePage, true); });
  // Run once, so the note and the run button match the default range before any edit.
  OnRangeChanged();
}

void CSimulationView::OnDocumentUpdate() {
  const qel::ConfigRecord& rec = Doc().Record();
  header_->setTitle(FromUtf8(qel::StrPrintf(qel::LoadString(qel::res::kSimPageTitle),
                                            qel::Cp1252ToUtf8(rec.ConfigName()).c_str())));
  // The header values are converted with FromAnsi, while the configuration name in the title goes
  // from CP1252 to UTF-8 before formatting.
  const std::string texts[] = {rec.SavedAt(), rec.CabinetId(), rec.DeviceName(), rec.Commune(),
                               rec.SiteNote()};
  for (int i = 0; i < 5; ++i)
    fields_[i]->setText(FromAnsi(texts[i]));
}

void CSimulationView::OnRangeChanged() {
  // Days counted on the calendar, whatever the clock changes in between.
  const int nights =
      qel::CalendarDaysBetween(LocalMidnightOf(start_->date()), LocalMidnightOf(end_->date())) + 1;
  // An end before the start gives zero or fewer nights, so the note turns red and the run is
  // disabled.
  if (nights <= 0) {
    rangeNote_->setText(Tr(qel::res::kSimEndBeforeStart));
    rangeNote_->setStyleSheet(QStringLiteral("color: #c00000;"));
  } else {
    rangeNote_->setText(
        FromUtf8(qel::StrPrintf(qel::LoadString(qel::res::kSimNightCount), nights)));
    rangeNote_->setStyleSheet(QString());
  }
  // RunSimulation checks the same condition again, because it is public and can be called without
  // the button.
  run_->setEnabled(nights > 0);
}

const std::vector<qel::DaySchedule>& CSimulationView::Nights() const {
  // Before the first run there is no simulation, so the shared empty list is returned.
  return simulation_ ? simulation_->Nights() : kNoNights;
}

bool CSimulationView::RunSimulation() {
  const std::time_t start = LocalMidnightOf(start_->date());
  const std::time_t end = LocalMidnightOf(end_->date());
  // A negative difference means the end is before the start; nothing runs and the result page is
  // untouched.
  if (qel::CalendarDaysBetween(start, end) < 0) return false;

  // The result page is filled while this page, with its progress bar, stays
  // in view; it is shown, and recorded in the history, once the run ends.
  auto* result = dynamic_cast<CSimulResultView*>(Frame().EnsurePage(kSimResultPage));
  // The data folder is seeded with the exports folder; it may have been
  // removed since.
  std::error_code ec;
  // A failure here is only recorded in ec and not checked; the run is still attempted with the
  // export path.
  std::filesystem::create_directories(qel::DataPath(qel::kSimulationExportFolder), ec);
  const std::string path = qel::DataPath(qel::kSimulationExportPath);

  progress_->setValue(0);
  // The wait cursor is restored after the result page is updated, on either outcome, before any
  // return.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Each run gets a new Simulation built from the current record, which replaces the previous one
  // and its nights.
  simulation_ = std::make_unique<qel::Simulation>(Doc().Record());
  if (result) result->BeginRun();
  // Without a result page the run still happens with no model to fill; each progress percentage
  // goes straight to the bar.
  const qel::SimulationOutcome outcome =
      simulation_->Run(start, end, path, result ? &result->Model() : nullptr,
                       [this](int percent) { progress_->setValue(percent); });
  // Only a completed run updates the result page's grid, chart, totals and header. Any other
  // outcome only releases the grid and keeps the previous results.
  if (result) {
    if (outcome == qel::SimulationOutcome::Done)
      result->EndRun(simulation_->Nights(), path);
    else
      result->AbortRun();
  }
  QApplication::restoreOverrideCursor();
  if (outcome != qel::SimulationOutcome::Done) return false;
  // Page 14 is shown only now, once its content is final.
  Frame().ShowPage(kSimResultPage, true);
  return true;
}

} // namespace qelgui
