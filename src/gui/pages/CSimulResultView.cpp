/*
 * Shows a simulation run's results: a header box of configuration labels, a splitter with the
 * chart above the grid of nights, two bold totals, the export file's path and buttons. Page 13
 * drives a run through BeginRun, which freezes the grid while the table model's rows are replaced.
 * It then calls EndRun or AbortRun, which release the grid. EndRun also sizes the columns, enables
 * the export, rebuilds the chart and rewrites the header. Header and total labels share one map
 * keyed by control number, filled by the constructor and read by ShowHeader and Label.
 */
#include "pages/CSimulResultView.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "Accessibility.h"
#include "CMainFrame.h"
#include "GuiText.h"
#include "Theme.h"
#include "energy/SimulationChart.h"
#include "energy/SimulationCsv.h"
#include "pages/CSimulationView.h"
#include "pages/SimulationChartView.h"
#include "pages/SimulationTableModel.h"
#include "platform/DataFolder.h"
#include "platform/UserInterface.h"
#include "text/Format.h"

namespace qelgui {

namespace {

// Right-aligned, so each caption sits against the value label placed in the next grid column.
QLabel* Caption(unsigned id, QWidget* parent) {
  auto* l = new QLabel(Tr(id), parent);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}
} // namespace

CSimulResultView::CSimulResultView(CMainFrame& frame) : Page(frame, kSimResultPage) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, FromColorRef(qel::kSimulationPageColour));
  setPalette(pal);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(4);

  header_ = new QGroupBox(this);
  header_->setObjectName(QStringLiteral("group2414"));
  auto* form = new QGridLayout(header_);
  form->setContentsMargins(6, 2, 6, 2);
  form->setVerticalSpacing(1);
  // Each header entry takes two grid columns, the caption at `column` and the value at `column +
  // 1`. The value is registered under its control number so that ShowHeader can fill it.
  const auto add = [&](int control, unsigned caption, int row, int column) {
    auto* value = new QLabel(header_);
    value->setObjectName(QStringLiteral("label%1").arg(control));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addWidget(Caption(caption, header_), row, column);
    form->addWidget(value, row, column + 1);
    labels_[control] = value;
  };
  using namespace qel::res;
  add(2415, kSimLabelSavedAt, 0, 0);
  add(2417, kSimLabelCabinetId, 0, 2);
  add(2420, kSimLabelDeviceName, 0, 4);
  add(2419, kSimLabelCommune, 1, 0);
  add(2418, kSimLabelSiteNote, 1, 2);
  add(2416, kSimLabelFrom, 2, 0);
  add(2198, kSimLabelTo, 2, 2);
  // Only the value columns 1, 3 and 5 stretch, so extra width goes to the values and the captions
  // keep their size.
  for (int c : {1, 3, 5})
    form->setColumnStretch(c, 1);
  layout->addWidget(header_);

  auto* split = new QSplitter(Qt::Vertical, this);
  chart_ = new SimulationChartView(split);
  chart_->setMinimumHeight(150);
  // The table model is given model_, the same object a run fills through Model().
  table_ = new SimulationTableModel(model_, this);
  grid_ = new QTableView(split);
  grid_->setObjectName(QStringLiteral("grid2425"));
  grid_->setAccessibleName(Tr(qel::res::kSimulatedNights));
  grid_->setModel(table_);
  // Fixed row heights: the view never measures rows it does not draw.
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Row height is the font's line height plus 4 pixels; with a 16-pixel line every row is 20
  // pixels.
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setWordWrap(false);
  split->addWidget(chart_);
  split->addWidget(grid_);
  // Initial heights are 190 pixels for the chart and 230 for the grid, and neither pane can be
  // collapsed to nothing.
  split->setSizes({190, 230});
  split->setChildrenCollapsible(false);
  layout->addWidget(split, 1);

  auto* totals = new QHBoxLayout;
  // Totals go into the same labels_ map as the header, so ShowHeader fills 2199 and 2200 along
  // with the header values.
  const auto total = [&](int control, unsigned caption) {
    totals->addWidget(new QLabel(Tr(caption), this));
    auto* value = new QLabel(this);
    value->setObjectName(QStringLiteral("label%1").arg(control));
    value->setMinimumWidth(60);
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
    totals->addWidget(value);
    labels_[control] = value;
  };
  total(2199, kSimResultLitHours);
  total(2200, kSimResultNightHours);
  totals->addStretch();
  layout->addLayout(totals);
  exportFile_ = new QLabel(this);
  exportFile_->setObjectName(QStringLiteral("exportFile"));
  exportFile_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(exportFile_);

  auto* buttons = new QHBoxLayout;
  auto* csv = new QPushButton(Tr(kSimResultExportCsv), this);
  csv->setObjectName(QStringLiteral("exportCsv"));
  csv->setEnabled(false); // nothing to export before a run
  exportCsv_ = csv;
  connect(csv, &QPushButton::clicked, this, &CSimulResultView::OnExportCsv);
  auto* again = new QPushButton(Tr(kSimResultNewRun), this);
  again->setObjectName(QStringLiteral("cmd2207"));
  // The new-run button returns to page 13 without starting anything. A run only starts from that
  // page's own button.
  connect(again, &QPushButton::clicked, this, [this] { Frame().ShowPage(kSimulationPage, true); });
  auto* home = new QPushButton(Tr(kSimHomeButton), this);
  home->setObjectName(QStringLiteral("cmd2206"));
  connect(home, &QPushButton::clicked, this, [this] { Frame().ShowPage(qel::kHomePage, true); });
  buttons->addWidget(csv);
  buttons->addStretch();
  buttons->addWidget(again);
  buttons->addWidget(home);
  layout->addLayout(buttons);
  layout->addWidget(HistoryButtons());
}

// Returns null for a control number that was never registered, instead of inserting an entry as
// operator[] would.
QLabel* CSimulResultView::Label(int control) const {
  const auto it = labels_.find(control);
  return it == labels_.end() ? nullptr : it->second;
}

// On each document change the record is read into the model again, and the header and totals are
// rewritten from it.
void CSimulResultView::OnDocumentUpdate() {
  model_.Refresh(Doc().Record());
  ShowHeader();
}

void CSimulResultView::ShowHeader() {
  header_->setTitle(FromUtf8(model_.title));
  // Pairs each control with the model string it shows. All nine keys were registered by the
  // constructor, so operator[] below finds an existing label rather than adding a null one.
  const std::pair<int, const std::string*> texts[] = {
      {2415, &model_.savedAt},  {2417, &model_.cabinetId},    {2418, &model_.siteNote},
      {2419, &model_.commune},  {2420, &model_.deviceName},   {2416, &model_.firstDate},
      {2198, &model_.lastDate}, {2199, &model_.litHoursText}, {2200, &model_.nightHoursText},
  };
  for (const auto& [control, text] : texts)
    labels_[control]->setText(FromUtf8(*text));
}

void CSimulResultView::BeginRun() {
  table_->BeginRun();
  // The grid is not painted again until EndRun or AbortRun turns painting back on, so every run
  // must end with one of them.
  grid_->setUpdatesEnabled(false);
}

void CSimulResultView::EndRun(const std::vector<qel::DaySchedule>& nights,
                              const std::string& exportPath) {
  // The table model finishes its row update before painting resumes, so the view redraws against
  // the complete set of rows.
  table_->EndRun();
  grid_->setUpdatesEnabled(true);
  // Columns are sized once, to the final rows, and the view starts at the first night.
  grid_->resizeColumnsToContents();
  grid_->scrollToTop();
  // Export is enabled only when the run produced rows; the button starts disabled.
  exportCsv_->setEnabled(!model_.Rows().empty());
  // The chart is rebuilt from the record and the run's nights, capped at the view's maximum number
  // of points.
  chart_->SetNights(
      qel::BuildSimulationChart(Doc().Record(), nights, SimulationChartView::kMaxPoints));
  // A long data folder is shortened in the middle; the whole path stays in
  // the tooltip.
  const QString file =
      FromUtf8(qel::StrPrintf(qel::LoadString(qel::res::kSimResultExportFile), exportPath.c_str()));
  exportFile_->setToolTip(file);
  exportFile_->setText(
      exportFile_->fontMetrics().elidedText(file, Qt::ElideMiddle, std::max(width() - 20, 600)));
  ShowHeader();
}

// Releases the grid as EndRun does, but leaves the columns, chart, export button and header as the
// previous run left them.
void CSimulResultView::AbortRun() {
  table_->EndRun();
  grid_->setUpdatesEnabled(true);
}

bool CSimulResultView::ExportCsv(const QString& path) {
  std::string error;
  // On failure the writer's error text is shown as it is and false is returned; on success a
  // message names the written path.
  if (!qel::WriteSimulationCsv(path.toStdString(), model_, &error)) {
    qel::ShowMessage(error, qel::MessageIcon::Error);
    return false;
  }
  qel::ShowMessage(
      qel::StrPrintf(qel::LoadString(qel::res::kSimCsvDone), path.toStdString().c_str()),
      qel::MessageIcon::Information);
  return true;
}

void CSimulResultView::OnExportCsv() {
  // The suggested file lies in the simulation folder under the data folder, with the default name
  // from the resources.
  const QString suggested = QString::fromStdString(qel::DataPath(
      std::string(qel::kSimulationFolder) + "/" + qel::LoadString(qel::res::kSimCsvDefaultName)));
  const QString path = QFileDialog::getSaveFileName(this, Tr(qel::res::kSimResultExportCsv),
                                                    suggested, Tr(qel::res::kSimCsvFilter));
  // An empty path means the dialog was cancelled, and nothing is written.
  if (!path.isEmpty()) ExportCsv(path);
}

} // namespace qelgui
