#pragma once
// The consumption page's chart: energy over the range without and with the
// regulator and the energy saved, one bar each, in kWh.
#include <QChartView>
#include <QImage>
#include <vector>

#include "energy/ConsumptionReport.h"

class QBarCategoryAxis;
class QBarSeries;
class QValueAxis;

namespace qelgui {

class ConsumptionChart : public QChartView {
  Q_OBJECT
public:
  explicit ConsumptionChart(QWidget* parent = nullptr);
  // No bars: the chart is empty (no calculation yet).
  void SetBars(const std::vector<qel::ChartBar>& bars);
  // The values shown, in bar order (tests and printing).
  std::vector<double> Values() const;
  // The chart drawn at `size` for printing.
  QImage Render(const QSize& size);

private:
  QBarSeries* series_ = nullptr;
  QBarCategoryAxis* x_ = nullptr;
  QValueAxis* y_ = nullptr;
  std::vector<double> values_;
};

} // namespace qelgui
