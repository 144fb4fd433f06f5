/*
 * Plots the live panel's voltage and current against time on a small chart, with time given as
 * negative seconds before now. Each time the panel emits refreshed, Update adds one sample of the
 * panel's live values to a single history that every LiveTrend shares. It then rebuilds both line
 * series from the points that fall within the history's span and rescales the two value axes. The
 * constructor builds the chart, attaches each series to the time axis and to its own value axis,
 * connects to the panel, and takes a first sample.
 */
#include "widgets/LiveTrend.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "GuiText.h"
#include "live/LiveTrend.h"
#include "widgets/LivePanel.h"

namespace qelgui {

// Seconds on the monotonic steady clock, so wall-clock changes do not disturb the trend. The
// clock's origin is arbitrary, and only differences between values matter.
double LiveTrend::Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

qel::TrendBuffer& LiveTrend::History() {
  // A function-local static, created on first use and shared by every LiveTrend, so samples
  // survive when a page's widget is destroyed.
  static qel::TrendBuffer history;
  return history;
}

LiveTrend::LiveTrend(LivePanel& panel, QWidget* parent) : QWidget(parent), panel_(panel) {
  setObjectName(QStringLiteral("liveTrend"));
  chart_ = new QChart;
  chart_->setTitle(Tr(qel::res::kLpTrendTitle));
  QFont small = font();
  small.setPointSize(std::max(6, small.pointSize() - 2));
  chart_->setTitleFont(small);
  chart_->legend()->setFont(small);
  chart_->legend()->setAlignment(Qt::AlignBottom);
  chart_->setMargins(QMargins(2, 2, 2, 2));
  chart_->setBackgroundRoundness(0);

  voltage_ = new QLineSeries(chart_);
  voltage_->setName(Tr(qel::res::kLpTrendVoltage));
  current_ = new QLineSeries(chart_);
  current_->setName(Tr(qel::res::kLpTrendCurrent));
  chart_->addSeries(voltage_);
  chart_->addSeries(current_);

  time_ = new QValueAxis(chart_);
  // The time axis runs from minus the span to 0 because Update places each point at (its time
  // minus now).
  time_->setRange(-History().Span(), 0);
  time_->setLabelFormat(QStringLiteral("%d"));
  time_->setTickCount(6);
  time_->setLabelsFont(small);
  volts_ = new QValueAxis(chart_);
  volts_->setLabelFormat(QStringLiteral("%d"));
  volts_->setLabelsFont(small);
  volts_->setTickCount(3);
  amperes_ = new QValueAxis(chart_);
  amperes_->setLabelFormat(QStringLiteral("%.0f"));
  amperes_->setLabelsFont(small);
  amperes_->setTickCount(3);
  chart_->addAxis(time_, Qt::AlignBottom);
  chart_->addAxis(volts_, Qt::AlignLeft);
  chart_->addAxis(amperes_, Qt::AlignRight);
  voltage_->attachAxis(time_);
  voltage_->attachAxis(volts_);
  current_->attachAxis(time_);
  current_->attachAxis(amperes_);

  auto* view = new QChartView(chart_, this);
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(230, 150);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view);

  connect(&panel_, &LivePanel::refreshed, this, [this] { Update(); });
  // Samples once right away, so the chart already holds a point before the panel's first refresh.
  Update();
}

int LiveTrend::PointCount() const {
  return static_cast<int>(voltage_->count());
}

void LiveTrend::Update() {
  qel::TrendBuffer& h = History();
  const double now = Now();
  h.Sample(panel_.Live(), now);
  QList<QPointF> v, a;
  // vMin and vMax start as sentinels that the first kept point replaces. aMax starts at 0, so the
  // ampere axis never goes below 0.
  double vMin = 1e9, vMax = -1e9, aMax = 0;
  for (const qel::TrendPoint& p : h.Points()) {
    // Points older than the span are skipped here, whether or not the buffer still holds them.
    if (now - p.seconds > h.Span()) continue;
    v.append(QPointF(p.seconds - now, p.voltage));
    a.append(QPointF(p.seconds - now, p.current));
    vMin = std::min(vMin, p.voltage);
    vMax = std::max(vMax, p.voltage);
    aMax = std::max(aMax, p.current);
  }
  voltage_->replace(v);
  current_->replace(a);
  // With no point in the window, fixed default ranges of 0..250 V and 0..20 A are used.
  if (v.isEmpty()) {
    volts_->setRange(0, 250);
    amperes_->setRange(0, 20);
  } else {
    // Rounds the range out to tens, with 10 V of margin on each side. For example, vMin 228.4 and
    // vMax 231.2 give floor(22.84)*10-10 = 210 and ceil(23.12)*10+10 = 250.
    volts_->setRange(std::floor(vMin / 10) * 10 - 10, std::ceil(vMax / 10) * 10 + 10);
    // Adds 25% headroom and keeps a 5 A minimum. aMax 3 gives ceil(3.75) = 4, which is raised to
    // 5; aMax 10 gives ceil(12.5) = 13.
    amperes_->setRange(0, std::max(5.0, std::ceil(aMax * 1.25)));
  }
}

} // namespace qelgui
