/*
 * Date list dialog for one special program. The DateListDialog base builds the shared parts, and
 * this subclass adds a single day picker whose chosen day is passed to the model's CanAdd and Add.
 */
#include "dialogs/CDlgDatesSpeciales.h"

namespace qelgui {

CDlgDatesSpeciales::CDlgDatesSpeciales(qel::CEclairagePublicDoc& doc, int program, QWidget* parent)
    : DateListDialog(doc, program, QStringLiteral("CDlgDatesSpeciales"),
                     qel::res::kSpecialDatesTitle, qel::SpecialProgramDates::DefaultColour(program),
                     parent) {
  Grid()->addWidget(new QLabel(Tr(qel::res::kSpecialDatesDate), this), 0, 0);
  date_ = MakeDayPicker(QStringLiteral("date"), this);
  Grid()->addWidget(date_, 0, 1);
  BuildList(QStringLiteral("dates"), qel::res::kSpecialDatesList);
  connect(date_, &QDateEdit::dateChanged, this, &CDlgDatesSpeciales::Sync);
}

bool CDlgDatesSpeciales::CanAddPicked() const {
  return model_.CanAdd(PickedDay(date_));
}

void CDlgDatesSpeciales::AddPicked() {
  model_.Add(PickedDay(date_));
}

} // namespace qelgui
