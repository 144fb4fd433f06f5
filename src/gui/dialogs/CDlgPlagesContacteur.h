#pragma once
// The date ranges of one external contactor program (1..8), single or every
// year, with its name, colour, active box and the contactor mode box common
// to every contactor program (qel::ContactorRanges). OK is refused while a
// range overlaps a range of another contactor program.
#include "dialogs/DateListDialog.h"
#include "schedule/ContactorRanges.h"

namespace qelgui {

class CDlgPlagesContacteur : public DateListDialog<qel::ContactorRanges> {
  Q_OBJECT
public:
  CDlgPlagesContacteur(qel::CEclairagePublicDoc& doc, int program, QWidget* parent = nullptr);

  QCheckBox* ModeBox() const { return mode_; }
  QDateEdit* StartPicker() const { return start_; }
  QDateEdit* EndPicker() const { return end_; }

protected:
  bool CanAddPicked() const override;
  void AddPicked() override;
  void StoreOwnFields() override;

private:
  QCheckBox* mode_ = nullptr;
  QDateEdit* start_ = nullptr;
  QDateEdit* end_ = nullptr;
};

} // namespace qelgui
