#pragma once
// Page 9, the external contactor's programs: 8 program buttons (a program
// without an active range is greyed and cannot be chosen) and the same day
// program editor as the cycle page.
#include "pages/Page.h"

namespace qelgui {

class ProgramEditorWidget;

class CCycleCExtView : public Page {
  Q_OBJECT
public:
  explicit CCycleCExtView(CMainFrame& frame);

  void OnInitialUpdate() override;
  void OnDocumentUpdate() override;
  bool CanLeave() override;
  bool HasUnappliedEdits() const override;

  ProgramEditorWidget* Editor() const { return editor_; }

private:
  ProgramEditorWidget* editor_ = nullptr;
};

} // namespace qelgui
