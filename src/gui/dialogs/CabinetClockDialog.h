#pragma once
// Command 1032 of the download page: sets the cabinet's date and time from
// the PC, or its time zone, and sends them at once over the link. The
// stepping rules are qel::CabinetClock's; the writes are the status
// commands of the core (WriteDateTimeA, SendTimeZone).
#include <QDialog>

#include "schedule/CabinetClock.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace qel {
class CEclairagePublicDoc;
class CLiaison;
} // namespace qel

namespace qelgui {

class CabinetClockDialog : public QDialog {
  Q_OBJECT
public:
  // `link` null: nothing can be sent.
  CabinetClockDialog(qel::CEclairagePublicDoc& doc, qel::CLiaison* link, QWidget* parent = nullptr);

  // The PC's time again (the refresh command).
  void Refresh();
  void StepHour(int step);
  void StepMinute(int step);
  void SwitchToTimeZone();
  // Sends what the dialog shows; true when the cabinet took it.
  bool Send();

  const qel::CabinetClock& Model() const { return clock_; }
  QDateEdit* DateEdit() const { return date_; }
  QSpinBox* HourSpin() const { return hour_; }
  QSpinBox* MinuteSpin() const { return minute_; }
  QLineEdit* ZoneHours() const { return zoneHours_; }
  QCheckBox* ZoneFlag() const { return zoneFlag_; }
  QLabel* Status() const { return status_; }
  QPushButton* SendButton() const { return send_; }

private:
  void ShowModel();
  void OnDateChanged();

  qel::CEclairagePublicDoc& doc_;
  qel::CLiaison* link_;
  qel::CabinetClock clock_;
  bool showing_ = false;
  QDateEdit* date_ = nullptr;
  QSpinBox* hour_ = nullptr;
  QSpinBox* minute_ = nullptr;
  QWidget* dateRows_ = nullptr;
  QWidget* zoneRows_ = nullptr;
  QLineEdit* zoneHours_ = nullptr;
  QCheckBox* zoneFlag_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* zoneMode_ = nullptr;
  QPushButton* send_ = nullptr;
};

} // namespace qelgui
