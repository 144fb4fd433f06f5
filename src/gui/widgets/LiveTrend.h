#pragma once
// A small chart of the cabinet's output voltage and current over the last
// minutes, beside a live panel: one point per refresh of the panel. The
// history is shared by every live page, so it survives page changes.
#include <QWidget>

namespace qel {
class TrendBuffer;
}

QT_BEGIN_NAMESPACE
class QChart;
class QLineSeries;
class QValueAxis;
QT_END_NAMESPACE

namespace qelgui {

class LivePanel;

class LiveTrend : public QWidget {
  Q_OBJECT
public:
  LiveTrend(LivePanel& panel, QWidget* parent = nullptr);
  // The history of the program (one for every live page).
  static qel::TrendBuffer& History();
  // The clock of the history's points, in seconds.
  static double Now();
  int PointCount() const;

private:
  void Update();

  LivePanel& panel_;
  QChart* chart_ = nullptr;
  QLineSeries* voltage_ = nullptr;
  QLineSeries* current_ = nullptr;
  QValueAxis* time_ = nullptr;
  QValueAxis* volts_ = nullptr;
  QValueAxis* amperes_ = nullptr;
};

} // namespace qelgui
