#pragma once
// Base of every page of the main frame. A page is a thin widget over a
// GUI-free model of the core: it reads the record when the document
// changes (OnDocumentUpdate), writes it back when the user applies, and
// navigates with Frame().ShowPage(n, true).
//
// A page with edits not yet applied overrides HasUnappliedEdits,
// ApplyEdits and DiscardEdits: the frame then asks yes/no/cancel before
// leaving it (yes applies, no discards, cancel stays).
#include <QWidget>

class QPushButton;

namespace qel {
class CEclairagePublicDoc;
}

namespace qelgui {

class CMainFrame;

class Page : public QWidget {
  Q_OBJECT
public:
  Page(CMainFrame& frame, int number);
  int PageNumber() const { return number_; }

  // The page becomes the visible page / stops being it (start and stop
  // timers here). The base enables the Back/Forward buttons.
  virtual void OnActivate();
  virtual void OnDeactivate() {}
  // The document changed: re-read what the page shows.
  virtual void OnDocumentUpdate() {}
  // First display, and after a configuration was opened.
  virtual void OnInitialUpdate() { OnDocumentUpdate(); }

  virtual bool HasUnappliedEdits() const { return false; }
  // Returns false to stay on the page (the edits were refused).
  virtual bool ApplyEdits() { return true; }
  virtual void DiscardEdits() {}
  // The resource text of that question.
  virtual unsigned LeaveQuestion() const;
  // The question before leaving; true when the page may be left.
  virtual bool CanLeave();

protected:
  CMainFrame& Frame() { return frame_; }
  qel::CEclairagePublicDoc& Doc();
  // The Back (2430) and Forward (2431) buttons of the page.
  QWidget* HistoryButtons();

private:
  CMainFrame& frame_;
  int number_;
  QPushButton* back_ = nullptr;
  QPushButton* forward_ = nullptr;
};

} // namespace qelgui
