#pragma once
// The properties of one device cycle: name, the colours of its main and
// week-end programs, and the program of each weekday (qel::CycleProperties).
// OK stores them in the record; a blank name keeps the dialog open.
#include <QDialog>

#include "schedule/CycleProperties.h"

class QButtonGroup;
class QLineEdit;

namespace qel {
class CEclairagePublicDoc;
}

namespace qelgui {

class ColourPicker;

class CDlgProprietesCycle : public QDialog {
  Q_OBJECT
public:
  CDlgProprietesCycle(qel::CEclairagePublicDoc& doc, int cycle, QWidget* parent = nullptr);
  void accept() override;

  QLineEdit* NameEdit() const { return name_; }
  ColourPicker* MainColour() const { return main_; }
  ColourPicker* WeekendColour() const { return weekend_; }
  // Weekday 0 (Sunday) .. 6: main (true) or week-end.
  void SetMainDay(int weekday, bool main);
  const qel::CycleProperties& Model() const { return model_; }

private:
  qel::CEclairagePublicDoc& doc_;
  qel::CycleProperties model_;
  QLineEdit* name_ = nullptr;
  ColourPicker* main_ = nullptr;
  ColourPicker* weekend_ = nullptr;
  QButtonGroup* days_[7] = {};
};

} // namespace qelgui
