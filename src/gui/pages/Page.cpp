/*
 * Implements the behaviour shared by all pages: the object name taken from the page number, the
 * document reached through the frame, the Back and Forward buttons enabled from the frame's
 * history on each activation, and the leave question that applies, discards or keeps pending
 * edits.
 */
#include "pages/Page.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "CMainFrame.h"
#include "GuiText.h"
#include "platform/UserInterface.h"

namespace qelgui {

Page::Page(CMainFrame& frame, int number) : QWidget(nullptr), frame_(frame), number_(number) {
  // Page 17, for example, is named "page17".
  setObjectName(QStringLiteral("page%1").arg(number));
}

qel::CEclairagePublicDoc& Page::Doc() {
  return frame_.Context().doc;
}

void Page::OnActivate() {
  // back_ and forward_ stay null until HistoryButtons is called, so pages without those buttons
  // skip this step.
  if (back_) back_->setEnabled(!frame_.IsAtHistoryStart());
  if (forward_) forward_->setEnabled(!frame_.IsAtHistoryEnd());
}

unsigned Page::LeaveQuestion() const {
  return qel::res::kLeavePageQuestion;
}

bool Page::CanLeave() {
  // No question is asked when there is nothing to lose.
  if (!HasUnappliedEdits()) return true;
  switch (qel::ShowMessage(qel::LoadString(LeaveQuestion()), qel::MessageIcon::Question,
                           qel::MessageButtons::YesNoCancel)) {
  case qel::MessageAnswer::Yes:
    return ApplyEdits();
  case qel::MessageAnswer::No:
    DiscardEdits();
    return true;
  // Cancel, or any other answer, keeps the user on the page.
  default:
    return false;
  }
}

QWidget* Page::HistoryButtons() {
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  back_ = new QPushButton(Tr(qel::res::kButtonBack), box);
  forward_ = new QPushButton(Tr(qel::res::kButtonForward), box);
  back_->setObjectName(QStringLiteral("cmd2430"));
  forward_->setObjectName(QStringLiteral("cmd2431"));
  row->addWidget(back_);
  row->addStretch();
  row->addWidget(forward_);
  connect(back_, &QPushButton::clicked, this, [this] { frame_.Back(); });
  connect(forward_, &QPushButton::clicked, this, [this] { frame_.Forward(); });
  return box;
}

} // namespace qelgui
