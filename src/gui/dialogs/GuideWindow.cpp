/*
 * Shows the Markdown user guide in a top-level window. Its browser resolves chapter links and
 * pictures against the guide folder, Home reloads README.md, and the back and forward buttons
 * follow the browser's history. ShowUserGuide first checks that README.md exists, then reuses a
 * guide window that is a direct child of the parent or creates one, and brings it to the front.
 */
#include "dialogs/GuideWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "GuiText.h"
#include "platform/DataFolder.h"
#include "platform/UserInterface.h"
#include "text/Format.h"

namespace qelgui {

namespace {
constexpr const char* kContents = "README.md";
} // namespace

GuideWindow::GuideWindow(const QString& folder, QWidget* parent)
    : QWidget(parent, Qt::Window), folder_(folder) {
  setObjectName(QStringLiteral("guideWindow"));
  setWindowTitle(Tr(qel::res::kGuideTitle));
  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  auto* home = new QPushButton(Tr(qel::res::kGuideHome), this);
  back_ = new QPushButton(Tr(qel::res::kGuideBack), this);
  forward_ = new QPushButton(Tr(qel::res::kGuideForward), this);
  buttons->addWidget(home);
  buttons->addWidget(back_);
  buttons->addWidget(forward_);
  buttons->addStretch();
  layout->addLayout(buttons);

  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("guideText"));
  browser_->setAccessibleName(Tr(qel::res::kGuideText));
  // Links between chapters stay in the window; any other goes to the
  // desktop's browser.
  browser_->setOpenLinks(true);
  browser_->setOpenExternalLinks(true);
  // Lets relative chapter names and image paths resolve inside the guide folder.
  browser_->setSearchPaths({folder_});
  layout->addWidget(browser_, 1);

  connect(home, &QPushButton::clicked, this, &GuideWindow::Home);
  connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
  // Both start disabled; the availability signals enable them once there is history to move
  // through.
  back_->setEnabled(false);
  forward_->setEnabled(false);
  resize(760, 560);
  Home();
}

void GuideWindow::Home() {
  // The resource type makes the browser parse the file as Markdown instead of guessing from its
  // name.
  browser_->setSource(QUrl::fromLocalFile(QDir(folder_).filePath(QLatin1String(kContents))),
                      QTextDocument::MarkdownResource);
}

GuideWindow* ShowUserGuide(QWidget* parent) {
  const QString folder = FromUtf8(qel::GuideFolder());
  if (!QFileInfo::exists(QDir(folder).filePath(QLatin1String(kContents)))) {
    qel::ShowMessage(
        qel::StrPrintf(qel::LoadString(qel::res::kGuideMissing), folder.toStdString().c_str()),
        qel::MessageIcon::Error);
    return nullptr;
  }
  auto* window =
      parent ? parent->findChild<GuideWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  if (!window) window = new GuideWindow(folder, parent);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

} // namespace qelgui
