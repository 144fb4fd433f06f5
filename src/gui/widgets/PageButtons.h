#pragma once
// A row of buttons leading to other pages of the frame; a button whose
// page is not built in this program is greyed.
#include <QWidget>
#include <initializer_list>

namespace qelgui {

class CMainFrame;

struct PageLink {
  int command; // the button's object name is "cmd<command>"
  unsigned text;
  int page;
};

QWidget* MakePageButtons(CMainFrame& frame, std::initializer_list<PageLink> links, QWidget* parent);

} // namespace qelgui
