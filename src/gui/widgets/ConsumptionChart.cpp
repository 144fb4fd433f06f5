/*
 * Shows three bars (without, with, saved) over one hidden category. All chart objects are created
 * in the constructor, and SetBars only relabels the sets, replaces their single value and rescales
 * the value axis. When SetBars does not get exactly three bars, it hides the series, axis and
 * legend instead. Render draws the same chart into an image for printing.
 */
#include "widgets/ConsumptionChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>

#include "GuiText.h"

namespace qelgui {

namespace {
// Without, with and saved: grey, the regulator's blue, green.
const QColor kColours[] = {QColor(0x8c, 0x8c, 0x8c), QColor(0x2f, 0x6d, 0xb5),
                           QColor(0x3a, 0x9a, 0x4a)};
constexpr int kBarCount = 3;
} // namespace

ConsumptionChart::ConsumptionChart(QWidget* parent) : QChartView(parent) {
  setObjectName(QStringLiteral("chart"));
  setRenderHint(QPainter::Antialiasing);
  auto* chart = new QChart;
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setTitle(Tr(qel::res::kConsChartTitle));
  chart->legend()->setAlignment(Qt::AlignRight);
  chart->setMargins(QMargins(4, 4, 4, 4));
  setChart(chart);
  // One series of three sets, built once; a calculation changes their
  // values and the scale.
  series_ = new QBarSeries;
  for (int i = 0; i < kBarCount; ++i) {
    auto* set = new QBarSet(QString());
    // Each set holds exactly one value, so SetBars can replace index 0 instead of appending.
    set->append(0.0);
    set->setColor(kColours[i]);
    series_->append(set);
  }
  chart->addSeries(series_);
  x_ = new QBarCategoryAxis;
  // A single blank category gives the three sets one group to sit side by side in.
  x_->append(QStringLiteral(" "));
  x_->setVisible(false);
  chart->addAxis(x_, Qt::AlignBottom);
  series_->attachAxis(x_);
  y_ = new QValueAxis;
  y_->setTitleText(Tr(qel::res::kConsChartAxis));
  y_->setLabelFormat(QStringLiteral("%.0f"));
  chart->addAxis(y_, Qt::AlignLeft);
  series_->attachAxis(y_);
  SetBars({});
}

void ConsumptionChart::SetBars(const std::vector<qel::ChartBar>& bars) {
  values_.clear();
  // Any count other than three, including the empty vector the constructor passes, hides the chart
  // parts and leaves Values() empty.
  const bool shown = bars.size() == kBarCount;
  series_->setVisible(shown);
  y_->setVisible(shown);
  chart()->legend()->setVisible(shown);
  if (!shown) return;
  double low = 0, top = 0;
  for (int i = 0; i < kBarCount; ++i) {
    const qel::ChartBar& b = bars[static_cast<size_t>(i)];
    QBarSet* set = series_->barSets().at(i);
    set->setLabel(FromUtf8(b.text));
    set->replace(0, static_cast<double>(b.kwh));
    values_.push_back(static_cast<double>(b.kwh));
    low = std::min(low, static_cast<double>(b.kwh));
    top = std::max(top, static_cast<double>(b.kwh));
  }
  // The range always includes 0; e.g. bars 1200, 800 and -50 give -50..1260 before rounding, and
  // all-zero bars give 0..1.
  y_->setRange(low, top > 0 ? top * 1.05 : 1.0);
  y_->applyNiceNumbers();
}

std::vector<double> ConsumptionChart::Values() const {
  return values_;
}

QImage ConsumptionChart::Render(const QSize& size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The chart is laid out at the print size, drawn, then put back to its on-screen size.
  const QSize old = chart()->size().toSize();
  chart()->resize(size);
  chart()->scene()->render(&p, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
  chart()->resize(old);
  return image;
}

} // namespace qelgui
