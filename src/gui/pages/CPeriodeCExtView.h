#pragma once
// Page 11, the external contactor's periods: the year coloured by contactor
// program and a button per contactor program opening its date ranges. The
// day under the pointer shows its program and sun times.
#include "pages/Page.h"
#include "schedule/PeriodCalendar.h"

class QLabel;
class QPushButton;

namespace qelgui {

class YearCalendarWidget;

class CPeriodeCExtView : public Page {
  Q_OBJECT
public:
  explicit CPeriodeCExtView(CMainFrame& frame);

  void OnDocumentUpdate() override;

  YearCalendarWidget* Calendar() const { return calendar_; }
  QLabel* DayText() const { return dayText_; }
  QPushButton* ProgramButton(int program) const { return programs_[program - 1]; }
  // The ranges dialog (modal); returns whether it ended with OK.
  bool OpenRanges(int program);

private:
  void ShowDay(int year, int month, int day);

  YearCalendarWidget* calendar_ = nullptr;
  QLabel* dayText_ = nullptr;
  QPushButton* programs_[qel::kContactorProgramCount] = {};
  qel::DayTable table_{};
  int tableYear_ = 0;
};

} // namespace qelgui
