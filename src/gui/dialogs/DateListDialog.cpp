/*
 * Provides the day picker shared by the date-list dialogs and the conversion of its date to a
 * time_t at local midnight.
 */
#include "dialogs/DateListDialog.h"

#include "schedule/LocalTime.h"

namespace qelgui {

QDateEdit* MakeDayPicker(const QString& name, QWidget* parent) {
  auto* edit = new QDateEdit(QDate::currentDate(), parent);
  edit->setObjectName(name);
  edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  edit->setCalendarPopup(true);
  // Days outside this range cannot be picked, so PickedDay never receives them.
  edit->setDateRange(QDate(1970, 1, 2), QDate(2037, 12, 31));
  return edit;
}

std::time_t PickedDay(const QDateEdit* edit) {
  const QDate d = edit->date();
  return qel::MakeLocalTime(d.year(), d.month(), d.day());
}

} // namespace qelgui
