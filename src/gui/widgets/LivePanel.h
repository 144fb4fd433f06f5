#pragma once
// The cabinet's live values as the cabinet pages show them, rebuilt from
// the document and the link's live copy at each tick of the page's timers:
// the measures of the three phases, the state words, the delays, the
// running cycle's picture, the link state and the cabinet clock.
//
// A page makes one, places it, and calls Refresh() from its 500 ms timer
// (RefreshClock() from the second one) while it is the visible page.
#include <QString>
#include <QWidget>
#include <map>

#include "live/LiveDisplay.h"
#include "live/StatusPanel.h"

class QGridLayout;
class QLabel;

namespace qel {
class LiveSource;
}

namespace qelgui {

class CMainFrame;

enum class LivePanelKind {
  Voltage,  // measures, states, delays, general delay and banner
  Tdc,      // the same without the general delay and the banner
  Status,   // configuration identity, voltage, state words, link, clock
  Download, // as Status, with the wide cycle picture
};

class LivePanel : public QWidget {
  Q_OBJECT
public:
  LivePanel(CMainFrame& frame, LivePanelKind kind, QWidget* parent = nullptr);

  // Timer 0: measures, state texts, cycle picture, link state.
  void Refresh();
  // Timer 1: the cabinet clock (Status, Download) or the live message line
  // (Voltage, Tdc); the common text for a missing link otherwise.
  void RefreshClock();

  LivePanelKind Kind() const { return kind_; }
  // The link was communicating at the last refresh.
  bool Communicating() const { return communicating_; }
  // The picture of the running cycle (its path; loaded only on change).
  const QString& PicturePath() const { return picturePath_; }
  int PictureLoads() const { return pictureLoads_; }
  // A text of the panel by name (measure0..measure20, cabinetState, ...).
  QLabel* Field(const QString& name) const;
  // Where the panel reads the cabinet's values.
  const qel::LiveSource& Live() const;
  // Where the cycle pictures are.
  std::string PictureFolder() const;

signals:
  // The link started or stopped communicating (the page enables or
  // disables its commands).
  void communicatingChanged(bool communicating);
  // Emitted at the end of each Refresh().
  void refreshed();

private:
  QLabel* AddValue(QGridLayout* grid, int row, int column, unsigned caption, const QString& name);
  QLabel* AddValue(QGridLayout* grid, int row, int column, const QString& caption,
                   const QString& name);
  void BuildMeasures(QGridLayout* outer);
  void BuildLiveStatus(QGridLayout* outer);
  void BuildStatusPanel(QGridLayout* outer);
  void ShowDisplay(const qel::LiveDisplay& d);
  void ShowPanel(const qel::StatusPanel& p);
  void ShowPicture(int cycleNumber);
  void ShowLinkState();
  void Set(const char* name, const std::string& utf8);

  CMainFrame& frame_;
  LivePanelKind kind_;
  std::map<QString, QLabel*> fields_;
  QLabel* picture_ = nullptr;
  QLabel* linkImage_ = nullptr;
  QString picturePath_;
  int pictureLoads_ = 0;
  bool communicating_ = false;
  bool firstRefresh_ = true;
};

} // namespace qelgui
