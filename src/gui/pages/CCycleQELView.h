#pragma once
// Page 10, the cabinet's operating cycles: the 16 program buttons (main and
// week-end program of each device cycle, the 8 special programs), the day
// program editor, and the chosen program drawn over one night.
#include "pages/Page.h"

class QDateEdit;
class QLabel;

namespace qelgui {

class DayBarWidget;
class ProgramEditorWidget;

class CCycleQELView : public Page {
  Q_OBJECT
public:
  explicit CCycleQELView(CMainFrame& frame);

  void OnInitialUpdate() override;
  void OnDocumentUpdate() override;
  bool CanLeave() override;
  bool HasUnappliedEdits() const override;

  ProgramEditorWidget* Editor() const { return editor_; }
  DayBarWidget* Bar() const { return bar_; }
  QDateEdit* BarDate() const { return barDate_; }
  QLabel* BarText() const { return barText_; }

private:
  QWidget* BuildBarBox();
  void UpdateBar();

  ProgramEditorWidget* editor_ = nullptr;
  DayBarWidget* bar_ = nullptr;
  QDateEdit* barDate_ = nullptr;
  QLabel* barText_ = nullptr;
};

} // namespace qelgui
