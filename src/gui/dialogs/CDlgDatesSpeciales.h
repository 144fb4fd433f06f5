#pragma once
// The dates of one special program (1..8), single or every year, with its
// name, colour and active box (qel::SpecialProgramDates).
#include "dialogs/DateListDialog.h"
#include "schedule/SpecialProgramDates.h"

namespace qelgui {

class CDlgDatesSpeciales : public DateListDialog<qel::SpecialProgramDates> {
  Q_OBJECT
public:
  CDlgDatesSpeciales(qel::CEclairagePublicDoc& doc, int program, QWidget* parent = nullptr);

  QDateEdit* DatePicker() const { return date_; }

protected:
  bool CanAddPicked() const override;
  void AddPicked() override;

private:
  QDateEdit* date_ = nullptr;
};

} // namespace qelgui
