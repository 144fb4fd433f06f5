#pragma once
// Which device cycles are in use and which months each governs
// (qel::CycleAssignment); a button per cycle opens its properties. OK is
// refused while a month has no cycle.
#include <QDialog>

#include "schedule/CycleAssignment.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace qel {
class CEclairagePublicDoc;
}

namespace qelgui {

class CDlgAffectationCycles : public QDialog {
  Q_OBJECT
public:
  CDlgAffectationCycles(qel::CEclairagePublicDoc& doc, QWidget* parent = nullptr);
  void accept() override;

  QCheckBox* InUseBox(int cycle) const { return inUse_[cycle]; }
  QCheckBox* MonthBox(int cycle, int month) const { return months_[cycle][month]; }
  QPushButton* PropertiesButton(int cycle) const { return properties_[cycle]; }
  // Opens the properties of `cycle` (modal).
  void OpenProperties(int cycle);

private:
  void Sync();

  qel::CEclairagePublicDoc& doc_;
  qel::CycleAssignment model_;
  QLabel* names_[qel::kDeviceCycleCount] = {};
  QCheckBox* inUse_[qel::kDeviceCycleCount] = {};
  QCheckBox* months_[qel::kDeviceCycleCount][12] = {};
  QPushButton* properties_[qel::kDeviceCycleCount] = {};
};

} // namespace qelgui
