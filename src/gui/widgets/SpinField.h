#pragma once
// A text field with up and down arrows whose rules belong to the page:
// the arrows report a step (+1 up, -1 down) and leaving the field reports
// the typed text; the page then shows the value its model kept. Used for
// the voltages, the TDC bounds and factors.
#include <QLineEdit>
#include <QWidget>

class QToolButton;

namespace qelgui {

class SpinField : public QWidget {
  Q_OBJECT
public:
  explicit SpinField(const QString& name, QWidget* parent = nullptr);
  QLineEdit* Edit() const { return edit_; }
  void SetText(const QString& text) { edit_->setText(text); }
  QString Text() const { return edit_->text(); }
  // The arrows only: typing refused.
  void SetReadOnly(bool readOnly);

signals:
  void stepped(int step);
  void typed(const QString& text);

private:
  QLineEdit* edit_ = nullptr;
  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
};

} // namespace qelgui
