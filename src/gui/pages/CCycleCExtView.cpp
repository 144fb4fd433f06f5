/*
 * Hosts a ProgramEditorWidget on the contactor program set, with history buttons and links to the
 * home page and the contactor periods page; the page's hooks pass straight to the editor: Reset on
 * first showing, Refresh on document changes, ConfirmLeave before leaving, and the choice's
 * modified state as unapplied edits.
 */
#include "pages/CCycleCExtView.h"

#include <QVBoxLayout>

#include "CMainFrame.h"
#include "GuiText.h"
#include "pages/PageTitle.h"
#include "pages/ScheduleNavigation.h"
#include "widgets/ProgramEditorWidget.h"

namespace qelgui {

namespace {
constexpr int kPage = 9;
constexpr int kPeriodsPage = 11;
} // namespace

CCycleCExtView::CCycleCExtView(CMainFrame& frame) : Page(frame, kPage) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageTitle(qel::res::kContactorCyclePageTitle, this));
  editor_ = new ProgramEditorWidget(qel::ProgramSet::Contactor, Doc(), this);
  layout->addWidget(editor_, 1);
  QWidget* history = HistoryButtons();
  AddPageCommands(
      history, frame,
      {{qel::res::kNavHomeConfig, qel::kHomePage}, {qel::res::kNavContactorPeriods, kPeriodsPage}});
  layout->addWidget(history);
}

void CCycleCExtView::OnInitialUpdate() {
  editor_->Reset();
}

void CCycleCExtView::OnDocumentUpdate() {
  editor_->Refresh();
}

bool CCycleCExtView::CanLeave() {
  return editor_->ConfirmLeave();
}

bool CCycleCExtView::HasUnappliedEdits() const {
  return editor_->Choice().IsModified();
}

} // namespace qelgui
