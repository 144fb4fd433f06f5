#pragma once
// The simulated nights drawn over the range: sunset and sunrise curves, the
// lit time of each night and its reduced-power interval, on a vertical axis
// running from noon to the next noon.
#include <QChartView>
#include <vector>

#include "energy/SimulationChart.h"

class QAreaSeries;
class QCategoryAxis;
class QDateTimeAxis;
class QLineSeries;

namespace qelgui {

class SimulationChartView : public QChartView {
  Q_OBJECT
public:
  explicit SimulationChartView(QWidget* parent);

  // Redraws with these nights (none: an empty chart saying so).
  void SetNights(const std::vector<qel::NightChartPoint>& points);
  int PointCount() const { return pointCount_; }

  // A chart wider than this would show nights closer than a pixel.
  static constexpr size_t kMaxPoints = 800;

private:
  QLineSeries* litLow_;
  QLineSeries* litHigh_;
  QLineSeries* reducedLow_;
  QLineSeries* reducedHigh_;
  QLineSeries* sunset_;
  QLineSeries* sunrise_;
  QAreaSeries* lit_;
  QAreaSeries* reduced_;
  QDateTimeAxis* dates_;
  QCategoryAxis* hours_;
  int pointCount_ = 0;
};

} // namespace qelgui
