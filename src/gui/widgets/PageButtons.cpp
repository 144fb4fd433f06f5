/*
 * Builds a horizontal row of push buttons, one per PageLink, each of which asks the frame to show
 * its page when clicked. A button whose page is not built is disabled, and a trailing stretch
 * keeps the buttons packed to the left.
 */
#include "widgets/PageButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "CMainFrame.h"
#include "GuiText.h"
#include "pages/PageRegistry.h"

namespace qelgui {

QWidget* MakePageButtons(CMainFrame& frame, std::initializer_list<PageLink> links,
                         QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  for (const PageLink& l : links) {
    auto* b = new QPushButton(Tr(l.text), box);
    b->setObjectName(QStringLiteral("cmd%1").arg(l.command));
    b->setEnabled(IsPageBuilt(l.page));
    // The page number is copied so the lambda does not refer to the initializer_list element,
    // which dies when the call returns. The frame is captured by reference and must outlive the
    // row.
    const int page = l.page;
    // The frame asks about unapplied edits; the page's timers stop when it
    // is hidden.
    QObject::connect(b, &QPushButton::clicked, box, [&frame, page] { frame.ShowPage(page, true); });
    row->addWidget(b);
  }
  row->addStretch();
  return box;
}

} // namespace qelgui
