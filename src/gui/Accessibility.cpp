/*
 * Turns label texts into accessible names, links a label to its field, and finds the selected row
 * of a list regardless of the current index.
 */
#include "Accessibility.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QRegularExpression>

namespace qelgui {

QString AccessibleText(const QString& label) {
  QString text = label;
  // Removes each '&' not followed by another '&', so "&Nom :" becomes "Nom :" and "&&" keeps one
  // '&'.
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  text = text.trimmed();
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text.trimmed();
}

void NameAfterLabel(QWidget* field, QLabel* label) {
  label->setBuddy(field);
  field->setAccessibleName(AccessibleText(label->text()));
}

int SelectedRow(const QAbstractItemView* view) {
  const QItemSelectionModel* selection = view->selectionModel();
  if (!selection) return -1;
  int row = -1;
  // Returns the lowest selected row, not the first in selection order. A view without a selection
  // model gives -1.
  for (const QModelIndex& index : selection->selectedIndexes())
    if (row < 0 || index.row() < row) row = index.row();
  return row;
}

} // namespace qelgui
