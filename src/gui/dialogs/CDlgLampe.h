#pragma once
// The lamp dialog of the lamp-set page: one of the type's rated powers and
// a count with its up-down buttons.
#include <QDialog>
#include <vector>

#include "energy/LampSet.h"

class QListWidget;
class QSpinBox;

namespace qelgui {

class CDlgLampe : public QDialog {
  Q_OBJECT
public:
  CDlgLampe(const QString& typeName, std::vector<int> ratedPowers, QWidget* parent = nullptr);
  void accept() override;

  // After OK.
  int RatedPower() const { return model_.selectedPower; }
  int Count() const { return model_.count; }
  QListWidget* Powers() const { return powers_; }
  QSpinBox* CountBox() const { return count_; }

private:
  qel::LampDialog model_;
  QListWidget* powers_ = nullptr;
  QSpinBox* count_ = nullptr;
};

} // namespace qelgui
