#pragma once
// Page 12, the cabinet's operating periods: the year coloured by program
// (the months' cycles, the special programs' dates), a button per device
// cycle opening the cycle assignment and one per special program opening
// its dates. The day under the pointer shows its program and sun times.
#include "pages/Page.h"
#include "schedule/PeriodCalendar.h"

class QLabel;
class QPushButton;

namespace qelgui {

class YearCalendarWidget;

class CPeriodeQELView : public Page {
  Q_OBJECT
public:
  explicit CPeriodeQELView(CMainFrame& frame);

  void OnDocumentUpdate() override;

  YearCalendarWidget* Calendar() const { return calendar_; }
  QLabel* DayText() const { return dayText_; }
  QPushButton* CycleButton(int cycle) const { return cycles_[cycle]; }
  QPushButton* SpecialButton(int program) const { return specials_[program - 1]; }
  // The dialogs (modal); each returns whether it ended with OK.
  bool OpenCycleAssignment();
  bool OpenSpecialDates(int program);

private:
  void ShowDay(int year, int month, int day);

  YearCalendarWidget* calendar_ = nullptr;
  QLabel* dayText_ = nullptr;
  QPushButton* cycles_[qel::kDeviceCycleCount] = {};
  QPushButton* specials_[qel::kSpecialProgramCount] = {};
  qel::DayTable table_{};
  int tableYear_ = 0; // 0: to be rebuilt
};

} // namespace qelgui
