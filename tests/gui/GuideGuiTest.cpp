// The user guide against the program: every screen the program makes that
// the guide shows has its picture in docs/guide/images, every page the
// application registers is shown in the guide, and the guide's own links
// stay inside it (it is installed as a folder of its own).
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QAction>
#include <QTextBrowser>

#include "GuiFixture.h"
#include "Screenshots.h"
#include "dialogs/GuideWindow.h"
#include "pages/PageRegistry.h"

namespace {

const QString kGuide = QStringLiteral(QEL_SOURCE_DIR "/docs/guide");

QStringList GuideFiles() {
  return QDir(kGuide).entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
}

QString ReadGuide(const QString& file) {
  QFile f(kGuide + QLatin1Char('/') + file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// Every "images/NAME.png" the guide links, as NAME.
QSet<QString> LinkedPictures() {
  QSet<QString> names;
  static const QRegularExpression link(QStringLiteral("\\(images/([A-Za-z0-9_-]+)\\.png\\)"));
  for (const QString& file : GuideFiles()) {
    auto it = link.globalMatch(ReadGuide(file));
    while (it.hasNext())
      names.insert(it.next().captured(1));
  }
  return names;
}

QString PageScreen(int page) {
  return QStringLiteral("page-%1").arg(page, 2, 10, QLatin1Char('0'));
}

} // namespace

TEST(GuideGuiTest, GuideIsThere) {
  ASSERT_TRUE(GuideFiles().contains(QStringLiteral("README.md"))) << kGuide.toStdString();
}

TEST(GuideGuiTest, EveryRegisteredPageIsShownInTheGuideWithItsPicture) {
  const QSet<QString> linked = LinkedPictures();
  for (const auto& entry : qelgui::PageRegistry()) {
    const QString name = PageScreen(entry.first);
    EXPECT_TRUE(linked.contains(name)) << "the guide does not show page " << entry.first;
    EXPECT_TRUE(QFile::exists(kGuide + QStringLiteral("/images/") + name + QStringLiteral(".png")))
        << "page " << entry.first
        << " has no picture in docs/guide/images: run scripts/guide_pictures.sh";
  }
}

TEST(GuideGuiTest, EveryScreenTheGuideShowsHasItsPicture) {
  QTemporaryDir shots;
  QStringList made;
  qeltest::RecordingUi ui;
  qel::SetUserInterface(&ui);
  qelgui::RunScreenshots(shots.path(), QString(),
                         [&made](const QString& name, QWidget&) { made << name; });
  qel::SetUserInterface(nullptr);
  ASSERT_FALSE(made.isEmpty());
  for (const QString& name : LinkedPictures()) {
    if (!made.contains(name)) continue; // a screen of a page or dialog not built yet
    EXPECT_TRUE(QFile::exists(kGuide + QStringLiteral("/images/") + name + QStringLiteral(".png")))
        << name.toStdString() << " is shown in the guide but has no picture: run "
        << "scripts/guide_pictures.sh";
  }
}

TEST(GuideGuiTest, LinksBetweenChaptersStayInTheGuide) {
  static const QRegularExpression link(QStringLiteral("\\]\\(([^)#]+)(#[^)]*)?\\)"));
  for (const QString& file : GuideFiles()) {
    auto it = link.globalMatch(ReadGuide(file));
    while (it.hasNext()) {
      const QString target = it.next().captured(1);
      if (target.startsWith(QLatin1String("images/"))) continue; // checked above
      EXPECT_FALSE(target.contains(QLatin1String("://")) || target.startsWith(QLatin1Char('/')))
          << file.toStdString() << " links outside the guide: " << target.toStdString();
      EXPECT_TRUE(QFile::exists(kGuide + QLatin1Char('/') + target))
          << file.toStdString() << " links to a missing " << target.toStdString();
    }
  }
}

// The Aide menu opens the guide of the source tree in its own window; the
// chapters are read as Markdown, links between them included.
class GuideMenu : public qeltest::GuiFixture {};

TEST_F(GuideMenu, AideOpensTheGuide) {
  qelgui::CMainFrame& f = Frame();
  QAction* guide = f.Command(qelgui::cmd::kUserGuide);
  ASSERT_NE(guide, nullptr);
  guide->trigger();
  QApplication::processEvents();
  auto* window = f.findChild<qelgui::GuideWindow*>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  QTextBrowser* text = window->Browser();
  EXPECT_TRUE(text->toPlainText().startsWith(QStringLiteral("Guide d'utilisation de QEL")))
      << text->toPlainText().left(80).toStdString();
  text->setSource(QUrl(QStringLiteral("01-installation.md")));
  // Its pictures are found beside it.
  EXPECT_FALSE(
      text->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("images/page-01.png")))
          .isNull());
  EXPECT_TRUE(text->toPlainText().startsWith(QStringLiteral("1. Installation")))
      << text->toPlainText().left(80).toStdString();
  // Asked again: the same window comes to the front.
  guide->trigger();
  QApplication::processEvents();
  EXPECT_EQ(f.findChildren<qelgui::GuideWindow*>().size(), 1);
}
