#pragma once
// What assistive technology needs from the windows: a name for each input,
// and lists that act on the entry selected, however it was selected (a
// screen reader selects an entry without moving the current row).
#include <QString>

class QAbstractItemView;
class QLabel;
class QWidget;

namespace qelgui {

// A label's text as a name: no mnemonic '&', no trailing " :".
QString AccessibleText(const QString& label);

// `label` names `field`: its buddy (keyboard mnemonic) and, for the views
// that do not read their buddy, its accessible name.
void NameAfterLabel(QWidget* field, QLabel* label);

// Row of the first selected entry of `view`, -1 when none is selected.
int SelectedRow(const QAbstractItemView* view);

} // namespace qelgui
