#pragma once
// Base of the pages that show the connected cabinet live (parametrisation,
// bypass test, TDC, voltage test): the page title, the shared LivePanel
// refreshed by two 500 ms timers while the page is visible, the optional
// mode-delay commands, the row of page links and the history buttons.
// Each page adds only its own controls between the panel and the links.
#include <QTimer>
#include <functional>
#include <initializer_list>

#include "pages/Page.h"
#include "widgets/PageButtons.h"

class QGroupBox;
class QVBoxLayout;

namespace qelgui {

class DelayCommands;
class LivePanel;
enum class LivePanelKind;

class LiveDevicePage : public Page {
  Q_OBJECT
public:
  void OnActivate() override;
  void OnDeactivate() override;
  unsigned LeaveQuestion() const override;

  LivePanel* Panel() const { return panel_; }
  // The button of the page whose object name is "cmd<command>".
  QPushButton* Button(int command) const;
  bool TimersRunning() const { return timer0_.isActive() && timer1_.isActive(); }

protected:
  // `title` is the resource of the title line, 0 for none.
  LiveDevicePage(CMainFrame& frame, int number, LivePanelKind kind, unsigned title);

  // The page's column: title and panel already in it.
  QVBoxLayout* Column() const { return column_; }
  // The "Délais" box with the mode-delay commands, enabled while the
  // cabinet communicates. `below` makes what goes under them (a stretch
  // when empty), built after them so that the tab order follows.
  QGroupBox* MakeDelayBox(const std::function<QWidget*(QGroupBox*)>& below = {});
  // Ends the column: the links to other pages, then the history buttons.
  void AddPageLinks(std::initializer_list<PageLink> links);
  // Timer 0's work; by default the panel's refresh.
  virtual void RefreshLive();

private:
  LivePanel* panel_ = nullptr;
  DelayCommands* delays_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QTimer timer0_;
  QTimer timer1_;
};

} // namespace qelgui
