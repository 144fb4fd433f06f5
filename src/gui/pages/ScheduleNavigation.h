#pragma once
// The page commands of the cycle and period pages: besides Back and
// Forward, the home of configuration work and the companion page.
#include <QWidget>

namespace qelgui {

class CMainFrame;

// Adds, between the Back and Forward buttons of `history` (the row of
// Page::HistoryButtons), one button per (text, page) that shows the page.
void AddPageCommands(QWidget* history, CMainFrame& frame,
                     std::initializer_list<std::pair<unsigned, int>> commands);

} // namespace qelgui
