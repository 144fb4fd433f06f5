#pragma once
// The user guide in a window of its own: the Markdown chapters of the guide
// folder, with their pictures and the links between them.
#include <QString>
#include <QWidget>

class QTextBrowser;
class QPushButton;

namespace qelgui {

class GuideWindow : public QWidget {
  Q_OBJECT
public:
  // `folder` holds README.md (the table of contents) and the chapters.
  explicit GuideWindow(const QString& folder, QWidget* parent = nullptr);
  QTextBrowser* Browser() const { return browser_; }
  // Shows the table of contents again.
  void Home();

private:
  QString folder_;
  QTextBrowser* browser_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* forward_ = nullptr;
};

// Shows the guide window of `parent` (one per parent, created on first use),
// or says where the guide should be when it is missing. Returns the window,
// nullptr when there is no guide.
GuideWindow* ShowUserGuide(QWidget* parent);

} // namespace qelgui
