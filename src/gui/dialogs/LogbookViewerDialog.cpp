/*
 * Builds the read-only logbook viewer from the document's downloaded log registers. It copies them
 * under the document mutex, decodes them with CollectLogbook into days and events, and shows a
 * summary line over three tabs: a day table, an event table and a chart. The chart plots daily
 * active energy and lit hours on two value axes against a date axis. When nothing was downloaded,
 * the tables and chart are built empty.
 */
#include "dialogs/LogbookViewerDialog.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cstring>
#include <mutex>

#include "Accessibility.h"
#include "GuiText.h"
#include "config/Document.h"
#include "download/TextTableModel.h"
#include "text/Format.h"
#include "transfer/LogbookDownload.h"
#include "transfer/LogbookExport.h"
#include "transfer/LogbookTable.h"

namespace qelgui {

namespace {

// Converts each UTF-8 string to a cell text, keeping the order.
QStringList Cells(const std::vector<std::string>& cells) {
  QStringList out;
  for (const std::string& c : cells)
    out << FromUtf8(c);
  return out;
}

// Rows are selected whole and never edited, and each row is the font height plus 6 pixels; columns
// are sized to the contents present at creation.
QTableView* MakeTable(QAbstractItemModel* model, QWidget* parent, const char* name) {
  auto* view = new QTableView(parent);
  view->setObjectName(QString::fromLatin1(name));
  view->setModel(model);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setAlternatingRowColors(true);
  view->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter));
  view->horizontalHeader()->setMinimumHeight(48);
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
  view->resizeColumnsToContents();
  return view;
}

// The chart's instant of a logbook day: the cabinet's calendar date at
// local midnight, so the axis shows the day the cabinet wrote.
qint64 DayMSecs(uint32_t date) {
  const std::tm tm = qel::CabinetTime(date);
  return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(0, 0))
      .toMSecsSinceEpoch();
}

} // namespace

LogbookViewerDialog::LogbookViewerDialog(qel::CEclairagePublicDoc& doc, bool downloaded,
                                         int deviceVersion, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("LogbookViewerDialog"));
  setWindowTitle(Tr(qel::res::kLvTitle));
  resize(760, 520);
  std::vector<uint16_t> registers;
  if (downloaded) {
    // The lock covers both logCount and logBuffer, so the count and the registers it counts are
    // read at the same moment.
    std::lock_guard lock(doc.DocumentMutex());
    // logBuffer is counted in bytes and a register is 2 bytes, so the count is capped at half its
    // size: a count of 600 over a 1000-byte buffer copies 500 registers.
    const size_t n = std::min<size_t>(doc.logCount.load(), doc.logBuffer.size() / 2);
    registers.resize(n);
    // Skipped at zero, where the empty vector's data() may be null.
    if (n) std::memcpy(registers.data(), doc.logBuffer.data(), n * 2);
  }
  const qel::LogbookTable table = qel::CollectLogbook(registers, deviceVersion);

  auto* layout = new QVBoxLayout(this);
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("summary"));
  summary_->setWordWrap(true);
  if (!downloaded || table.days.empty()) {
    summary_->setText(Tr(qel::res::kLvEmpty));
  } else {
    // Only the first 8 characters of each time text are shown, here and in the event rows.
    QString text = FromUtf8(
        qel::StrPrintf(qel::LoadString(qel::res::kLvSummary), static_cast<int>(table.days.size()),
                       static_cast<int>(table.events.size()),
                       qel::CabinetTimeText(table.days.front().date).substr(0, 8).c_str(),
                       qel::CabinetTimeText(table.days.back().date).substr(0, 8).c_str()));
    // A corrupt walk still shows what was decoded, with the note on a line of its own.
    if (table.walk.corrupt) text += QStringLiteral("\n") + Tr(qel::res::kLvCorrupt);
    summary_->setText(text);
  }
  layout->addWidget(summary_);

  tabs_ = new QTabWidget(this);
  QStringList dayTitles;
  for (int i = 0; i < qel::kLogColumnCount; ++i)
    dayTitles << Tr(qel::res::kLogColumnFirst + static_cast<unsigned>(i));
  std::vector<QStringList> dayRows;
  for (const qel::DailyRecord& d : table.days)
    dayRows.push_back(Cells(qel::DailyCells(d)));
  days_ = MakeTable(new TextTableModel(dayTitles, std::move(dayRows), this), tabs_, "days");
  tabs_->addTab(days_, Tr(qel::res::kLvDaysTab));
  days_->setAccessibleName(Tr(qel::res::kLvDaysTab)); // named by its tab, not the note above

  QStringList eventTitles{Tr(qel::res::kLvDayColumn)};
  for (unsigned i = 0; i < 7; ++i)
    eventTitles << Tr(qel::res::kLvEventColumnFirst + i);
  std::vector<QStringList> eventRows;
  for (size_t i = 0; i < table.events.size(); ++i) {
    // eventDay[i] is the index in days of the day event i belongs to, which gives the row its date
    // in the first column.
    QStringList row{
        FromUtf8(qel::CabinetTimeText(table.days[table.eventDay[i]].date).substr(0, 8))};
    row << Cells(qel::EventCells(table.events[i]));
    eventRows.push_back(row);
  }
  events_ = MakeTable(new TextTableModel(eventTitles, std::move(eventRows), this), tabs_, "events");
  tabs_->addTab(events_, Tr(qel::res::kLvEventsTab));
  events_->setAccessibleName(Tr(qel::res::kLvEventsTab));

  auto* chart = new QChart;
  chart->legend()->setAlignment(Qt::AlignBottom);
  auto* energy = new QLineSeries(chart);
  energy->setName(Tr(qel::res::kLvEnergySeries));
  auto* lit = new QLineSeries(chart);
  lit->setName(Tr(qel::res::kLvLitSeries));
  // The maxima start at 1, so an empty logbook or days of zero still give the energy axis a
  // positive range.
  double maxEnergy = 1, maxLit = 1;
  for (const qel::DailyRecord& d : table.days) {
    const qint64 x = DayMSecs(d.date);
    energy->append(static_cast<qreal>(x), qel::DailyActiveEnergy(d));
    lit->append(static_cast<qreal>(x), qel::DailyLitHours(d));
    maxEnergy = std::max(maxEnergy, qel::DailyActiveEnergy(d));
    maxLit = std::max(maxLit, qel::DailyLitHours(d));
  }
  chartPoints_ = static_cast<int>(energy->count());
  chart->addSeries(energy);
  chart->addSeries(lit);
  auto* xAxis = new QDateTimeAxis(chart);
  xAxis->setFormat(QStringLiteral("dd/MM/yy"));
  xAxis->setTitleText(Tr(qel::res::kLvDateAxis));
  // The tick count follows the day count but stays within 2..7: 1 day gives 2 ticks, 30 days give
  // 7.
  xAxis->setTickCount(std::clamp(static_cast<int>(table.days.size()), 2, 7));
  // A single point would give the axis no span, so the one day is padded by a day (86400000 ms) on
  // each side.
  if (!table.days.empty() && table.days.size() == 1) {
    const qint64 x = DayMSecs(table.days.front().date);
    xAxis->setRange(QDateTime::fromMSecsSinceEpoch(x - 86400000),
                    QDateTime::fromMSecsSinceEpoch(x + 86400000));
  }
  chart->addAxis(xAxis, Qt::AlignBottom);
  auto* energyAxis = new QValueAxis(chart);
  energyAxis->setTitleText(Tr(qel::res::kLvEnergySeries));
  // The top is a tenth above the largest day and is then rounded by applyNiceNumbers.
  energyAxis->setRange(0, maxEnergy * 1.1);
  energyAxis->setLabelFormat(QStringLiteral("%.0f"));
  energyAxis->applyNiceNumbers();
  chart->addAxis(energyAxis, Qt::AlignLeft);
  auto* litAxis = new QValueAxis(chart);
  litAxis->setTitleText(Tr(qel::res::kLvLitSeries));
  // The lit-hours axis spans at least a full 24-hour day, and more only when a value exceeds it.
  litAxis->setRange(0, std::max(24.0, maxLit));
  litAxis->setLabelFormat(QStringLiteral("%.0f"));
  chart->addAxis(litAxis, Qt::AlignRight);
  // Series and axes are all added to the chart before attachAxis is called, the order Qt Charts
  // needs.
  energy->attachAxis(xAxis);
  energy->attachAxis(energyAxis);
  lit->attachAxis(xAxis);
  lit->attachAxis(litAxis);
  auto* chartView = new QChartView(chart, tabs_);
  chartView->setObjectName(QStringLiteral("chart"));
  chartView->setRenderHint(QPainter::Antialiasing);
  tabs_->addTab(chartView, Tr(qel::res::kLvChartTab));
  layout->addWidget(tabs_, 1);

  auto* buttons = new QDialogButtonBox(this);
  // Close has the reject role, so both it and Escape end the dialog through reject.
  QPushButton* close = buttons->addButton(Tr(qel::res::kLvClose), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("close"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

} // namespace qelgui
