#pragma once
// A spin box whose value lives in a model that may refuse a step: the arrows
// ask the model, the text always shows what the model holds. Used for the
// program editor's times and offsets ("23h30mn", "15mn").
#include <QAbstractSpinBox>
#include <functional>

namespace qelgui {

class RuleSpinBox : public QAbstractSpinBox {
  Q_OBJECT
public:
  explicit RuleSpinBox(QWidget* parent = nullptr);

  // A step of `steps` arrows; `hours` when the caret is in the hours part.
  std::function<void(int steps, bool hours)> onStep;
  // Typed text on Enter or focus loss; the model decides what it keeps.
  std::function<void(const QString& text)> onTyped;
  // The model's value as shown.
  std::function<QString()> text;

  // Shows the model's value again.
  void Refresh();
  void stepBy(int steps) override;

signals:
  // The model may have changed (a step or typed text).
  void Edited();

protected:
  StepEnabled stepEnabled() const override;
  QValidator::State validate(QString& input, int& pos) const override;

private:
  void OnEditingFinished();
};

} // namespace qelgui
