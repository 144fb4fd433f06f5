#pragma once
// The last logbook downloaded, looked at in the application: its daily
// records and its events in two tables, and a chart of the daily active
// energy and lit hours over the period (qel::CollectLogbook).
#include <QDialog>

class QLabel;
class QTableView;
class QTabWidget;

namespace qel {
class CEclairagePublicDoc;
}

namespace qelgui {

class TextTableModel;

class LogbookViewerDialog : public QDialog {
  Q_OBJECT
public:
  // `downloaded`: whether the document holds a logbook downloaded in this
  // session; `deviceVersion` the cabinet's version at that download.
  LogbookViewerDialog(qel::CEclairagePublicDoc& doc, bool downloaded, int deviceVersion,
                      QWidget* parent = nullptr);

  QTableView* DaysView() const { return days_; }
  QTableView* EventsView() const { return events_; }
  QTabWidget* Tabs() const { return tabs_; }
  QLabel* Summary() const { return summary_; }
  // Points of the two chart series.
  int ChartPoints() const { return chartPoints_; }

private:
  QTabWidget* tabs_ = nullptr;
  QTableView* days_ = nullptr;
  QTableView* events_ = nullptr;
  QLabel* summary_ = nullptr;
  int chartPoints_ = 0;
};

} // namespace qelgui
