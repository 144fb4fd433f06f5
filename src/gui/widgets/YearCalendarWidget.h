#pragma once
// A year as 12 months by 31 days, each day painted in the colour of its
// program, with the year selector (2000..2036) above it. The colours come
// from the page (device or contactor calendar); days that do not exist are
// left blank. Hovering a day reports it.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "schedule/PeriodCalendar.h"

class QSpinBox;

namespace qelgui {

class CalendarGrid;

class YearCalendarWidget : public QWidget {
  Q_OBJECT
public:
  // Colour (COLORREF) of a day of `year`; nothing for an unpainted day.
  using DayColour = std::function<std::optional<uint32_t>(int year, int month, int day)>;

  explicit YearCalendarWidget(QWidget* parent = nullptr);
  void SetDayColour(DayColour colour);

  int Year() const { return selector_.Year(); }
  void SetYear(int year);
  // Asks the page for the colours again and repaints.
  void Rebuild();
  QSpinBox* YearBox() const { return yearBox_; }
  // The colour painted for a day (nothing when blank).
  std::optional<uint32_t> PaintedColour(int month, int day) const;

signals:
  void YearChanged(int year);
  // A day under the pointer; month 0 when the pointer left the grid.
  void DayHovered(int year, int month, int day);

private:
  friend class CalendarGrid;
  qel::YearSelector selector_;
  DayColour colour_;
  std::optional<uint32_t> cells_[12][31];
  QSpinBox* yearBox_ = nullptr;
  CalendarGrid* grid_ = nullptr;
};

} // namespace qelgui
