#pragma once
// The option names dialog of the communication parameters page (2690):
// the three mode names, 1 to 19 characters each.
#include <QDialog>
#include <array>
#include <string>

class QLineEdit;

namespace qelgui {

class CDlgNomsOptions : public QDialog {
  Q_OBJECT
public:
  // `names` in UTF-8.
  CDlgNomsOptions(const std::array<std::string, 3>& names, QWidget* parent = nullptr);
  QLineEdit* Field(int i) const { return fields_[static_cast<size_t>(i)]; }
  // The names typed, once accepted (UTF-8).
  std::array<std::string, 3> Names() const;
  // Stays open with a message when a name is empty or too long.
  void accept() override;

private:
  std::array<QLineEdit*, 3> fields_{};
};

} // namespace qelgui
