/*
 * A spin box that keeps no value. The text callback supplies what is shown, the arrows call
 * onStep, and typed text goes to onTyped when editing finishes. After either, Refresh rewrites the
 * text from the model and Edited is emitted.
 */
#include "widgets/RuleSpinBox.h"

#include <QLineEdit>

namespace qelgui {

RuleSpinBox::RuleSpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
  setAccelerated(true);
  // With keyboard tracking off, typed text reaches the model only on Enter or focus loss, not on
  // each keystroke.
  setKeyboardTracking(false);
  connect(this, &QAbstractSpinBox::editingFinished, this, &RuleSpinBox::OnEditingFinished);
}

void RuleSpinBox::Refresh() {
  if (text) lineEdit()->setText(text());
}

void RuleSpinBox::stepBy(int steps) {
  const int caret = lineEdit()->cursorPosition();
  // Hours when an 'h' sits at or after the caret. In "23h30mn", caret 1 finds 'h' at 2, which
  // gives hours; caret 4 does not.
  const bool hours = lineEdit()->text().indexOf(QLatin1Char('h')) >= caret;
  if (onStep) onStep(steps, hours);
  Refresh();
  // Restores the caret so repeated steps keep acting on the same part.
  lineEdit()->setCursorPosition(caret);
  emit Edited();
}

QAbstractSpinBox::StepEnabled RuleSpinBox::stepEnabled() const {
  return isReadOnly() || !isEnabled() ? StepNone : (StepUpEnabled | StepDownEnabled);
}

QValidator::State RuleSpinBox::validate(QString& input, int&) const {
  // Digits and the unit letters; the model judges the value itself.
  for (const QChar c : input)
    if (!c.isDigit() && c != QLatin1Char('h') && c != QLatin1Char('m') && c != QLatin1Char('n') &&
        c != QLatin1Char(' ') && c != QLatin1Char(':'))
      return QValidator::Invalid;
  return QValidator::Acceptable;
}

void RuleSpinBox::OnEditingFinished() {
  const QString typed = lineEdit()->text();
  // Text equal to the model's shown value is ignored, so merely leaving the field emits no Edited.
  if (text && typed == text()) return;
  if (onTyped) onTyped(typed);
  Refresh();
  emit Edited();
}

} // namespace qelgui
