/*
 * Inserts extra page buttons into an existing history row, between its Back and Forward buttons.
 */
#include "pages/ScheduleNavigation.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "CMainFrame.h"
#include "GuiText.h"

namespace qelgui {

void AddPageCommands(QWidget* history, CMainFrame& frame,
                     std::initializer_list<std::pair<unsigned, int>> commands) {
  auto* row = qobject_cast<QBoxLayout*>(history->layout());
  // If the widget has no box layout, nothing is added.
  if (!row) return;
  // The row is Back, stretch, Forward. With two commands it becomes Back, stretch, b1, b2,
  // stretch, Forward, so Forward stays at the right.
  int at = row->count() - 1; // before Forward
  for (const auto& [text, page] : commands) {
    auto* b = new QPushButton(Tr(text), history);
    b->setObjectName(QStringLiteral("toPage%1").arg(page));
    const int target = page;
    QObject::connect(b, &QPushButton::clicked, &frame,
                     [&frame, target] { frame.ShowPage(target, true); });
    row->insertWidget(at++, b);
  }
  row->insertStretch(at);
}

} // namespace qelgui
