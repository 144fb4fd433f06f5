/*
 * Builds the common frame of the live cabinet pages. The constructor stacks the optional title and
 * a LivePanel in one column; subclasses then add their own controls, optionally the delay box, and
 * close the column with AddPageLinks. Two timers at the same interval run only between OnActivate
 * and OnDeactivate: timer 0 calls the virtual RefreshLive and timer 1 redraws the panel's clock.
 */
#include "pages/LiveDevicePage.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "CMainFrame.h"
#include "GuiText.h"
#include "pages/PageTitle.h"
#include "widgets/DelayCommands.h"
#include "widgets/LivePanel.h"

namespace qelgui {

namespace {
// Both timers share this interval, so the live values and the clock are redrawn twice a second
// while the page is visible.
constexpr int kTimerMs = 500;
} // namespace

LiveDevicePage::LiveDevicePage(CMainFrame& frame, int number, LivePanelKind kind, unsigned title)
    : Page(frame, number) {
  column_ = new QVBoxLayout(this);
  column_->setSpacing(4);
  // A zero resource means no title line, and the panel is then the first widget of the column.
  if (title != 0) column_->addWidget(PageTitle(Tr(title), this));
  panel_ = new LivePanel(frame, kind, this);
  column_->addWidget(panel_);

  // The timers are only configured here; nothing starts them before OnActivate.
  timer0_.setInterval(kTimerMs);
  timer1_.setInterval(kTimerMs);
  connect(&timer0_, &QTimer::timeout, this, [this] { RefreshLive(); });
  connect(&timer1_, &QTimer::timeout, panel_, &LivePanel::RefreshClock);
}

QPushButton* LiveDevicePage::Button(int command) const {
  return findChild<QPushButton*>(QStringLiteral("cmd%1").arg(command));
}

unsigned LiveDevicePage::LeaveQuestion() const {
  return qel::res::kLiveLeaveQuestion;
}

QGroupBox* LiveDevicePage::MakeDelayBox(const std::function<QWidget*(QGroupBox*)>& below) {
  auto* box = new QGroupBox(Tr(qel::res::kVtDelaysTitle), this);
  auto* col = new QVBoxLayout(box);
  delays_ = new DelayCommands(Frame(), box);
  col->addWidget(delays_);
  // With no callback, a stretch keeps the delay commands at the top of the box; otherwise the
  // callback's widget is built after them, so it follows them in the tab order.
  if (below)
    col->addWidget(below(box));
  else
    col->addStretch();
  // The delay commands are enabled or disabled as the panel reports that communication starts or
  // stops.
  connect(panel_, &LivePanel::communicatingChanged, delays_, &DelayCommands::SetCommunicating);
  return box;
}

void LiveDevicePage::AddPageLinks(std::initializer_list<PageLink> links) {
  column_->addWidget(MakePageButtons(Frame(), links, this));
  column_->addStretch();
  column_->addWidget(HistoryButtons());
}

void LiveDevicePage::OnActivate() {
  Page::OnActivate();
  timer0_.start();
  timer1_.start();
  // delays_ stays null unless MakeDelayBox was called.
  if (delays_) delays_->Clear();
  // This refreshes at once, so the first values do not wait a full timer interval.
  RefreshLive();
  panel_->RefreshClock();
}

void LiveDevicePage::OnDeactivate() {
  timer0_.stop();
  timer1_.stop();
  if (delays_) delays_->Clear();
}

void LiveDevicePage::RefreshLive() {
  panel_->Refresh();
}

} // namespace qelgui
