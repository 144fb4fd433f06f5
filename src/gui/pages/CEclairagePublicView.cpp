/*
 * Builds the main view: a title, a two-column grid of buttons that open pages, a status area with
 * a state image, three status lines and a live text, the current user and the history buttons. The
 * page owns a MainViewPoller built on the document, with this page as its sink. The first
 * OnInitialUpdate starts the poller, and the destructor stops it. The sink callbacks run on the
 * poller's thread and only queue lambdas to the page, so widgets are touched on the GUI thread
 * alone.
 */
#include "pages/CEclairagePublicView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CMainFrame.h"
#include "GuiText.h"
#include "pages/PageRegistry.h"
#include "pages/StateImages.h"
#include "text/Format.h"
#include "users/CUser.h"

namespace qelgui {

namespace {
// Button command -> page shown.
struct Entry {
  int command;
  unsigned text;
  int page;
};
constexpr Entry kEntries[] = {{1002, qel::res::kButtonConfiguration, qel::kHomePage},
                              {1003, qel::res::kButtonParametrage, 2},
                              {1004, qel::res::kButtonDownload, 5},
                              {1005, qel::res::kButtonConsumption, 17}};
} // namespace

CEclairagePublicView::CEclairagePublicView(CMainFrame& frame)
    : Page(frame, qel::kMainPage),
      poller_(std::make_unique<qel::MainViewPoller>(frame.Context().doc,
                                                    static_cast<qel::MainViewSink&>(*this))) {
  // The link is set here, before the poller is started in OnInitialUpdate.
  poller_->SetLink(frame.Context().link);
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(Tr(qel::res::kMainViewTitle), this);
  QFont f = title->font();
  f.setPointSize(f.pointSize() + 6);
  f.setBold(true);
  title->setFont(f);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);

  auto* buttons = new QGridLayout;
  int i = 0;
  for (const Entry& e : kEntries) {
    auto* b = new QPushButton(Tr(e.text), this);
    b->setObjectName(QStringLiteral("cmd%1").arg(e.command));
    b->setMinimumHeight(64);
    // The page number is copied so the lambda holds the number itself.
    const int page = e.page;
    connect(b, &QPushButton::clicked, this, [this, page] { Frame().ShowPage(page, true); });
    // Two buttons per row: i / 2 and i % 2 place 1002 at (0,0), 1003 at (0,1), 1004 at (1,0) and
    // 1005 at (1,1).
    buttons->addWidget(b, i / 2, i % 2);
    ++i;
  }
  layout->addLayout(buttons);

  auto* box = new QGroupBox(this);
  box->setObjectName(QStringLiteral("statusArea"));
  auto* grid = new QGridLayout(box);
  image_ = new QLabel(box);
  image_->setObjectName(QStringLiteral("stateImage"));
  grid->addWidget(image_, 0, 0, 3, 1);
  for (int t = 0; t < 3; ++t) {
    status_[t] = new QLabel(box);
    status_[t]->setObjectName(QStringLiteral("status%1").arg(t));
    grid->addWidget(status_[t], t, 1);
  }
  live_ = new QLabel(box);
  live_->setObjectName(QStringLiteral("liveText"));
  grid->addWidget(live_, 3, 1);
  grid->setColumnStretch(1, 1);
  layout->addWidget(box);

  user_ = new QLabel(this);
  user_->setObjectName(QStringLiteral("user"));
  layout->addWidget(user_);
  layout->addStretch();
  layout->addWidget(HistoryButtons());
}

CEclairagePublicView::~CEclairagePublicView() {
  // The thread ends after its current cycle; reports already posted to
  // this page are dropped with it.
  poller_->Stop();
}

QPushButton* CEclairagePublicView::Button(int command) const {
  // Looks the button up by object name; an unknown command gives null, so callers here pass only
  // the commands of kEntries.
  return findChild<QPushButton*>(QStringLiteral("cmd%1").arg(command));
}

void CEclairagePublicView::OnInitialUpdate() {
  // Sent again after each open; the set-up is done once.
  if (initialised_) return;
  initialised_ = true;
  // State 1 is stored and shown before the poller starts, so the status area is filled before the
  // first report.
  Doc().deviceState.store(1);
  ShowStatus(qel::MainViewStatusDisplay(1));
  UpdateRights();
  poller_->Start();
}

void CEclairagePublicView::OnActivate() {
  Page::OnActivate();
  UpdateRights();
}

void CEclairagePublicView::UpdateRights() {
  const uint32_t level = Frame().Context().users.CurrentLevel();
  // Each button is enabled only when its page is built.
  for (const Entry& e : kEntries)
    Button(e.command)->setEnabled(IsPageBuilt(e.page));
  // Overrides the loop's setting for 1002: the user's level must also allow the configuration.
  Button(1002)->setEnabled(qel::CanOpenConfiguration(level) && IsPageBuilt(qel::kHomePage));
  // The user name is converted from Windows-1252 to UTF-8 before it is formatted with the level's
  // name.
  const std::string name = qel::Cp1252ToUtf8(Frame().Context().users.CurrentName());
  user_->setText(FromUtf8(qel::StrPrintf(qel::LoadString(qel::res::kMainViewUser), name.c_str(),
                                         qel::LoadString(qel::LevelNameResource(level)))));
  Frame().UpdateCommandRights();
}

void CEclairagePublicView::ShowStatus(const qel::MainStatusDisplay& status) {
  for (int t = 0; t < 3; ++t)
    status_[t]->setText(FromUtf8(status.texts[t]));
  // The same state image is shown at 48 px in the status area and at 24 px as the icon of the
  // configuration button.
  image_->setPixmap(StateImage(status.buttonImage, 48));
  Button(1002)->setIcon(QIcon(StateImage(status.buttonImage, 24)));
}

void CEclairagePublicView::RepaintMainWindow() {
  // Queued to the page's thread, because the frame must not be touched from the poller's thread.
  QMetaObject::invokeMethod(
      this, [this] { Frame().update(); }, Qt::QueuedConnection);
}

void CEclairagePublicView::RebuildConnectionMenu(const std::vector<std::string>& modems,
                                                 int selected) {
  // The modems and the selection are captured by value, so the copies outlive the poller's call.
  QMetaObject::invokeMethod(
      this, [this, modems, selected] { Frame().RebuildConnectionMenu(modems, selected); },
      Qt::QueuedConnection);
}

void CEclairagePublicView::ShowDeviceStatus(const qel::MainStatusDisplay& status,
                                            const std::string& live) {
  // The status and live texts are copied into the lambda, which shows them together on the GUI
  // thread.
  QMetaObject::invokeMethod(
      this,
      [this, status, live] {
        ShowStatus(status);
        live_->setText(FromUtf8(live));
      },
      Qt::QueuedConnection);
}

} // namespace qelgui
