/*
 * Draws the simulated nights on a chart with a date axis and an hour axis. The constructor builds
 * four boundary lines, pairs them into two filled areas, adds the sunset and sunrise lines,
 * attaches everything to both axes, and then shows the empty state. SetNights replaces the points
 * of every line and refits the hour axis in three-hour steps. It then sets the date range and
 * label format, or shows a no-run title when there are no nights.
 */
#include "pages/SimulationChartView.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <algorithm>
#include <cmath>

#include "GuiText.h"

namespace qelgui {

namespace {

QLineSeries* Line(QObject* parent) {
  return new QLineSeries(parent);
}

// The area is filled between the upper and lower lines with no outline.
QAreaSeries* Area(QLineSeries* upper, QLineSeries* lower, const QColor& fill, unsigned name) {
  auto* a = new QAreaSeries(upper, lower);
  a->setName(Tr(name));
  a->setBrush(fill);
  a->setPen(Qt::NoPen);
  return a;
}

QLineSeries* SunLine(QLineSeries* s, const QColor& colour, unsigned name) {
  s->setName(Tr(name));
  QPen pen(colour);
  pen.setWidthF(1.5);
  s->setPen(pen);
  return s;
}

} // namespace

SimulationChartView::SimulationChartView(QWidget* parent) : QChartView(parent) {
  setObjectName(QStringLiteral("simulationChart"));
  setRenderHint(QPainter::Antialiasing);
  auto* chart = new QChart;
  chart->setMargins(QMargins(2, 2, 2, 2));
  chart->setBackgroundRoundness(0);
  chart->legend()->setAlignment(Qt::AlignRight);
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  chart->legend()->setFont(small);

  litLow_ = Line(chart);
  litHigh_ = Line(chart);
  reducedLow_ = Line(chart);
  reducedHigh_ = Line(chart);
  // The lit area runs from switch-on up to switch-off, and the reduced area from night start up to
  // night end.
  lit_ = Area(litHigh_, litLow_, QColor(250, 214, 90), qel::res::kSimChartLit);
  reduced_ = Area(reducedHigh_, reducedLow_, QColor(120, 140, 200), qel::res::kSimChartReduced);
  sunset_ = SunLine(Line(chart), QColor(200, 60, 20), qel::res::kSimChartSunset);
  sunrise_ = SunLine(Line(chart), QColor(30, 110, 40), qel::res::kSimChartSunrise);
  // Only the areas and the sun lines are added to the chart; the four boundary lines serve only as
  // the edges of the areas.
  for (QAbstractSeries* s :
       std::initializer_list<QAbstractSeries*>{lit_, reduced_, sunset_, sunrise_})
    chart->addSeries(s);

  dates_ = new QDateTimeAxis;
  dates_->setLabelsFont(small);
  dates_->setTickCount(7);
  hours_ = new QCategoryAxis;
  hours_->setLabelsFont(small);
  hours_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  hours_->setTruncateLabels(false);
  hours_->setTitleText(Tr(qel::res::kSimChartHours));
  hours_->setTitleFont(small);
  chart->addAxis(dates_, Qt::AlignBottom);
  chart->addAxis(hours_, Qt::AlignLeft);
  for (QAbstractSeries* s : chart->series()) {
    s->attachAxis(dates_);
    s->attachAxis(hours_);
  }
  setChart(chart);
  // The chart starts empty, with the no-run title and a one-year date range.
  SetNights({});
}

void SimulationChartView::SetNights(const std::vector<qel::NightChartPoint>& points) {
  pointCount_ = static_cast<int>(points.size());
  QList<QPointF> on, off, start, end, set, rise;
  // These starting bounds keep the hour axis at least this wide even when every night fits inside
  // it.
  double low = 17, high = 31; // a winter night at least
  for (const qel::NightChartPoint& p : points) {
    // Noon of the night's day: the nights stand between the date ticks.
    const double x = static_cast<double>(p.day + 43200) * 1000.0;
    on << QPointF(x, p.switchOn);
    off << QPointF(x, p.switchOff);
    start << QPointF(x, p.nightStart);
    end << QPointF(x, p.nightEnd);
    set << QPointF(x, p.sunset);
    rise << QPointF(x, p.sunrise);
    // The low bound comes from the earliest of switch-on, night start and sunset; the high bound
    // from the latest of switch-off, night end and sunrise.
    low = std::min({low, p.switchOn, p.nightStart, p.sunset});
    high = std::max({high, p.switchOff, p.nightEnd, p.sunrise});
  }
  litLow_->replace(on);
  litHigh_->replace(off);
  reducedLow_->replace(start);
  reducedHigh_->replace(end);
  sunset_->replace(set);
  sunrise_->replace(rise);

  // Every third hour from noon to the next noon at most, labelled on the
  // clock.
  low = std::max(12.0, 3 * std::floor(low / 3));
  high = std::min(36.0, 3 * std::ceil(high / 3));
  // The old categories are removed first, so repeated calls do not pile up labels.
  for (const QString& label : hours_->categoriesLabels())
    hours_->remove(label);
  hours_->setStartValue(low);
  for (int h = static_cast<int>(low); h <= static_cast<int>(high); ++h)
    if (h % 3 == 0) hours_->append(QStringLiteral("%1 h").arg(h % 24), h);
  hours_->setRange(low, high);

  if (points.empty()) {
    chart()->setTitle(Tr(qel::res::kSimResultNoRun));
    dates_->setFormat(QStringLiteral("dd/MM/yy"));
    const QDateTime now = QDateTime::currentDateTime();
    // With no data, the axis still gets a valid range of one year from now.
    dates_->setRange(now, now.addDays(365));
    return;
  }
  chart()->setTitle(QString());
  const QDateTime first = QDateTime::fromSecsSinceEpoch(points.front().day);
  // The last day gets one day added, so its noon point falls inside the range.
  const QDateTime last = QDateTime::fromSecsSinceEpoch(points.back().day + 86400);
  // Spans over 800 days are labelled by year only; shorter ones by month and year.
  dates_->setFormat(first.daysTo(last) > 800 ? QStringLiteral("yyyy") : QStringLiteral("MM/yy"));
  dates_->setRange(first, last);
}

} // namespace qelgui
