/*
 * Implements the cabinet clock dialog over a CabinetClock model. The date picker and the two
 * read-only step spin boxes edit the model, and ShowModel writes the model's values back to the
 * widgets with showing_ set, so the dateChanged this raises is ignored. SwitchToTimeZone swaps the
 * date rows for the zone rows; Send then reads those fields and sends the zone, and otherwise
 * sends the date and time. Refresh reloads the model from the record and the PC's current time.
 */
#include "dialogs/CabinetClockDialog.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <functional>

#include "Accessibility.h"
#include "GuiText.h"
#include "config/Document.h"
#include "link/Liaison.h"
#include "platform/UserInterface.h"
#include "schedule/LocalTime.h"
#include "transfer/DocumentTransfer.h"

namespace qelgui {

namespace {

// A spin box whose arrows step the clock model instead of its own value.
class StepSpin : public QSpinBox {
public:
  // The line edit is read-only and stepBy goes to the callback, so the shown value changes only
  // when ShowModel sets it; the range bounds it to 0..23 for hours and 0..59 for minutes.
  StepSpin(int maximum, std::function<void(int)> onStep, QWidget* parent)
      : QSpinBox(parent), onStep_(std::move(onStep)) {
    setRange(0, maximum);
    // Without wrapping, QSpinBox disables stepping up at the maximum and down at 0, so the
    // callback is not reached past those ends.
    setWrapping(false);
    lineEdit()->setReadOnly(true);
  }
  void stepBy(int steps) override { onStep_(steps); }

private:
  std::function<void(int)> onStep_;
};

} // namespace

CabinetClockDialog::CabinetClockDialog(qel::CEclairagePublicDoc& doc, qel::CLiaison* link,
                                       QWidget* parent)
    : QDialog(parent), doc_(doc), link_(link) {
  setObjectName(QStringLiteral("CabinetClockDialog"));
  setWindowTitle(Tr(qel::res::kClkTitle));
  auto* layout = new QVBoxLayout(this);

  dateRows_ = new QWidget(this);
  auto* dateForm = new QFormLayout(dateRows_);
  dateForm->setContentsMargins(0, 0, 0, 0);
  date_ = new QDateEdit(dateRows_);
  date_->setObjectName(QStringLiteral("date"));
  date_->setCalendarPopup(true);
  date_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  connect(date_, &QDateEdit::dateChanged, this, &CabinetClockDialog::OnDateChanged);
  dateForm->addRow(Tr(qel::res::kClkDate), date_);
  hour_ = new StepSpin(
      23, [this](int s) { StepHour(s); }, dateRows_);
  hour_->setObjectName(QStringLiteral("hour"));
  hour_->setAccessibleName(AccessibleText(Tr(qel::res::kClkHour))); // its row holds the minute too
  minute_ = new StepSpin(
      59, [this](int s) { StepMinute(s); }, dateRows_);
  minute_->setObjectName(QStringLiteral("minute"));
  auto* timeRow = new QHBoxLayout;
  timeRow->addWidget(hour_);
  timeRow->addWidget(new QLabel(Tr(qel::res::kClkMinute), dateRows_));
  timeRow->addWidget(minute_);
  timeRow->addStretch();
  dateForm->addRow(Tr(qel::res::kClkHour), timeRow);
  layout->addWidget(dateRows_);

  zoneRows_ = new QWidget(this);
  auto* zoneForm = new QFormLayout(zoneRows_);
  zoneForm->setContentsMargins(0, 0, 0, 0);
  zoneHours_ = new QLineEdit(zoneRows_);
  zoneHours_->setObjectName(QStringLiteral("zoneHours"));
  zoneHours_->setMaxLength(4);
  zoneForm->addRow(Tr(qel::res::kClkZoneHours), zoneHours_);
  zoneFlag_ = new QCheckBox(Tr(qel::res::kClkZoneFlag), zoneRows_);
  zoneFlag_->setObjectName(QStringLiteral("zoneFlag"));
  zoneForm->addRow(zoneFlag_);
  // Hidden until SwitchToTimeZone shows them.
  zoneRows_->setVisible(false);
  layout->addWidget(zoneRows_);

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("status"));
  status_->setWordWrap(true);
  layout->addWidget(status_);

  auto* buttons = new QHBoxLayout;
  auto* refresh = new QPushButton(Tr(qel::res::kClkRefresh), this);
  refresh->setObjectName(QStringLiteral("refresh"));
  connect(refresh, &QPushButton::clicked, this, &CabinetClockDialog::Refresh);
  zoneMode_ = new QPushButton(Tr(qel::res::kClkZoneMode), this);
  zoneMode_->setObjectName(QStringLiteral("zoneMode"));
  connect(zoneMode_, &QPushButton::clicked, this, &CabinetClockDialog::SwitchToTimeZone);
  send_ = new QPushButton(Tr(qel::res::kClkSend), this);
  send_->setObjectName(QStringLiteral("send"));
  send_->setDefault(true);
  connect(send_, &QPushButton::clicked, this, [this] { Send(); });
  auto* close = new QPushButton(Tr(qel::res::kClkClose), this);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(refresh);
  buttons->addWidget(zoneMode_);
  buttons->addStretch();
  buttons->addWidget(send_);
  buttons->addWidget(close);
  layout->addLayout(buttons);

  // Fills the widgets from the record and the current time before the dialog is first shown.
  Refresh();
}

void CabinetClockDialog::Refresh() {
  // Reopening the model discards any steps or date edits not yet sent.
  clock_.Open(doc_.Record(), std::time(nullptr));
  doc_.standardOffset = clock_.StandardOffset();
  zoneHours_->setText(FromUtf8(clock_.zoneHoursText));
  zoneFlag_->setChecked(clock_.zoneFlag);
  status_->setText(
      Tr(link_ && link_->IsCommOK() ? qel::res::kClockLinkReady : qel::res::kClockNoLink));
  ShowModel();
}

void CabinetClockDialog::ShowModel() {
  // showing_ brackets setDate so that OnDateChanged ignores the signal it raises; without it the
  // model would be rewritten from its own shown value.
  showing_ = true;
  const qel::LocalDate d = qel::LocalDateOf(clock_.DateTime());
  date_->setDate(QDate(d.year, d.month, d.day));
  // Hour and minute come from the model as text and are parsed back; toInt yields 0 on text it
  // cannot parse.
  hour_->setValue(QString::fromStdString(clock_.HourText()).toInt());
  minute_->setValue(QString::fromStdString(clock_.MinuteText()).toInt());
  showing_ = false;
}

void CabinetClockDialog::OnDateChanged() {
  if (showing_) return;
  const QDate d = date_->date();
  // The picked day is combined with the model's current local hour, minute and second, so the time
  // is kept: 14:30 on 3 March, picked as 5 March, becomes 14:30 on 5 March.
  std::tm tm{};
  const std::time_t t = clock_.DateTime();
  localtime_r(&t, &tm);
  clock_.SetDateTime(
      qel::MakeLocalTime(d.year(), d.month(), d.day(), tm.tm_hour, tm.tm_min, tm.tm_sec));
  ShowModel();
}

void CabinetClockDialog::StepHour(int step) {
  clock_.StepHour(step);
  ShowModel();
}

void CabinetClockDialog::StepMinute(int step) {
  clock_.StepMinute(step);
  ShowModel();
}

// Nothing restores the date rows: the button is disabled and only the zone rows stay visible until
// the dialog closes.
void CabinetClockDialog::SwitchToTimeZone() {
  clock_.SwitchToTimeZone();
  dateRows_->setVisible(false);
  zoneMode_->setEnabled(false);
  zoneRows_->setVisible(true);
}

bool CabinetClockDialog::Send() {
  // Without a link reporting comm OK, nothing is sent and the caller gets false.
  if (!link_ || !link_->IsCommOK()) {
    qel::ShowMessage(qel::LoadString(qel::res::kClkNoLink), qel::MessageIcon::Error);
    return false;
  }
  bool ok;
  unsigned done;
  if (clock_.CurrentMode() == qel::CabinetClock::Mode::DateTime) {
    ok = qel::WriteDateTimeA(doc_, *link_, clock_.DateTime());
    done = qel::res::kClkSent;
  } else {
    clock_.zoneHoursText = ToAnsi(zoneHours_->text());
    clock_.zoneFlag = zoneFlag_->isChecked();
    // The zone fields are read into the model only now. ZoneOffsetMinutes() / 60 truncates toward
    // zero, so 90 minutes goes out as 1 hour and -90 as -1.
    ok = qel::SendTimeZone(doc_, *link_, clock_.ZoneOffsetMinutes() / 60, clock_.zoneFlag,
                           clock_.DateTime());
    done = qel::res::kClkZoneSent;
    // The zone is part of the configuration: the record changed.
    doc_.SetModifiedFlag(true);
    doc_.UpdateAllViews();
    // Rewritten with the whole hours passed to SendTimeZone, whether or not the cabinet took them.
    zoneHours_->setText(QString::number(clock_.ZoneOffsetMinutes() / 60));
  }
  // A write the cabinet did not take is never reported as sent.
  qel::ShowMessage(qel::LoadString(ok ? done : qel::res::kClkSendFailed),
                   ok ? qel::MessageIcon::Information : qel::MessageIcon::Error);
  return ok;
}

} // namespace qelgui
