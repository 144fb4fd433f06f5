/*
 * Gives accessible names to inputs that lack one, taken from nearby labels. NameInputsAfterLabels
 * first takes a buddy label's text, then a label beside the input or beside a compound widget
 * containing it. Names shared by several inputs are then extended with their group box title.
 * Namer, installed once on the application, runs this on every window or Page when it is shown.
 * Inputs that already have a name are skipped, so later shows add names only to new ones.
 */
#include "AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

#include "Accessibility.h"

namespace qelgui {

namespace {

bool IsInput(QWidget* w) {
  // Header views are item views too, but are never treated as inputs.
  if (qobject_cast<QHeaderView*>(w)) return false;
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
      qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w))
    return true;
  // A check box or radio button with its own text already names itself, so only text-less ones
  // need a label.
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
    return static_cast<QAbstractButton*>(w)->text().isEmpty();
  return false;
}

// Part of a composite input that names itself.
bool InsideComposite(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p) ||
        qobject_cast<QCalendarWidget*>(p))
      return true;
  return false;
}

// The text of the label whose buddy `w` is, empty when none.
QString BuddyText(QWidget* w) {
  QWidget* parent = w->parentWidget();
  if (!parent) return {};
  // Only labels that are direct children of the same parent are searched.
  for (QLabel* l : parent->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    if (l->buddy() == w) return AccessibleText(l->text());
  return {};
}

QString LabelText(QLayoutItem* item) {
  auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
  // A label that has a buddy names that buddy and is not used for its neighbours.
  if (!label || label->buddy()) return {};
  return AccessibleText(label->text());
}

// The layout (at any depth under `layout`) holding `w` directly.
QLayout* Holder(QLayout* layout, QWidget* w) {
  // Searches depth-first through nested layouts and returns the innermost one that lists `w`
  // directly.
  if (!layout) return nullptr;
  if (layout->indexOf(w) >= 0) return layout;
  for (int i = 0; i < layout->count(); ++i)
    if (QLayout* inner = layout->itemAt(i)->layout())
      if (QLayout* found = Holder(inner, w)) return found;
  return nullptr;
}

QString NameBeside(QWidget* w) {
  QWidget* parent = w->parentWidget();
  QLayout* layout = parent ? Holder(parent->layout(), w) : nullptr;
  if (!layout) return {};
  if (auto* form = qobject_cast<QFormLayout*>(layout)) {
    // A form layout gives the field's own label, or no name at all.
    if (auto* label = qobject_cast<QLabel*>(form->labelForField(w)))
      return AccessibleText(label->text());
    return {};
  }
  const int index = layout->indexOf(w);
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    QString rowLabel;
    // The row label is the nearest label to the left in the same row. The column header is the
    // label in row 0 of the same column, so both give names like "row label, header".
    for (int c = column - 1; c >= 0 && rowLabel.isEmpty(); --c)
      rowLabel = LabelText(grid->itemAtPosition(row, c));
    const QString header = row > 0 ? LabelText(grid->itemAtPosition(0, column)) : QString();
    if (!rowLabel.isEmpty() && !header.isEmpty()) return rowLabel + QStringLiteral(", ") + header;
    return rowLabel.isEmpty() ? header : rowLabel;
  }
  if (qobject_cast<QBoxLayout*>(layout)) {
    // Walks back toward the start of the box. It stops at an earlier input, so a label names only
    // the first input after it.
    for (int i = index - 1; i >= 0; --i) {
      const QString text = LabelText(layout->itemAt(i));
      if (!text.isEmpty()) return text;
      if (layout->itemAt(i)->widget() && IsInput(layout->itemAt(i)->widget())) break;
    }
  }
  return {};
}

QString GroupTitle(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* box = qobject_cast<QGroupBox*>(p); box && !box->title().isEmpty())
      return AccessibleText(box->title());
  return {};
}

class Namer : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType()) {
      auto* w = static_cast<QWidget*>(o);
      // Only windows and pages trigger naming, and each show of one renames its unnamed inputs.
      if (w->isWindow() || w->inherits("qelgui::Page")) NameInputsAfterLabels(w);
    }
    // Returning false lets the event go on to its target.
    return false;
  }
};

} // namespace

void NameInputsAfterLabels(QWidget* root) {
  QHash<QString, QList<QWidget*>> named;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!IsInput(w) || InsideComposite(w) || !w->accessibleName().isEmpty()) continue;
    if (const QString buddy = BuddyText(w); !buddy.isEmpty()) {
      // Views do not read their buddy; the others do, unless told apart below.
      if (qobject_cast<QAbstractItemView*>(w)) w->setAccessibleName(buddy);
      named[buddy] << w;
      continue;
    }
    // The field itself, or the compound widget it is part of (a text field
    // with its own arrows), sits beside the label.
    QString name = NameBeside(w);
    // Climbing stops at the root, at a group box, at a widget without a parent, or once a name is
    // found.
    for (QWidget* up = w->parentWidget();
         name.isEmpty() && up && up != root && !qobject_cast<QGroupBox*>(up) && up->parentWidget();
         up = up->parentWidget()) {
      if (up->layout() && up->layout()->count() > 4) break; // a container, not a compound
      name = NameBeside(up);
    }
    if (name.isEmpty()) continue;
    w->setAccessibleName(name);
    named[name] << w;
  }
  // Inputs whose name is unique keep it. For a shared name each input in a titled group gets ",
  // group title" added, and those outside any titled group keep the plain name.
  for (auto it = named.cbegin(); it != named.cend(); ++it) {
    if (it.value().size() < 2) continue;
    for (QWidget* w : it.value())
      if (const QString group = GroupTitle(w); !group.isEmpty())
        w->setAccessibleName(it.key() + QStringLiteral(", ") + group);
  }
}

void InstallAccessibleNaming() {
  // QPointer becomes null when qApp deletes the filter, so a later application can install its
  // own.
  static QPointer<Namer> namer;
  // Does nothing without a QApplication, or when a filter is already installed.
  if (namer || !qApp) return;
  namer = new Namer(qApp);
  qApp->installEventFilter(namer);
}

} // namespace qelgui
