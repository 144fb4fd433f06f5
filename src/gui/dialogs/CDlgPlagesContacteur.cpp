/*
 * Builds the contactor ranges dialog on the shared date-list frame. It adds a mode check box under
 * the active box, a from/to pair of day pickers above the range list, and Add hooks that pass both
 * picked days to the model together. The mode box reaches the model only in StoreOwnFields, which
 * the frame's OK runs before the model checks the record.
 */
#include "dialogs/CDlgPlagesContacteur.h"

#include <QHBoxLayout>

#include "config/Defaults.h"

namespace qelgui {

CDlgPlagesContacteur::CDlgPlagesContacteur(qel::CEclairagePublicDoc& doc, int program,
                                           QWidget* parent)
    : DateListDialog(doc, program, QStringLiteral("CDlgPlagesContacteur"),
                     qel::res::kContactorRangesTitle, qel::kContactorProgramColour, parent) {
  mode_ = new QCheckBox(Tr(qel::res::kContactorModeBox), this);
  mode_->setObjectName(QStringLiteral("contactorMode"));
  mode_->setChecked(model_.contactorMode);
  // The empty label puts the box in the field column, lined up with the active box above it.
  Form()->addRow(QString(), mode_);

  auto* pickers = new QHBoxLayout;
  pickers->addWidget(new QLabel(Tr(qel::res::kContactorRangesFrom), this));
  start_ = MakeDayPicker(QStringLiteral("start"), this);
  pickers->addWidget(start_);
  pickers->addWidget(new QLabel(Tr(qel::res::kContactorRangesTo), this));
  end_ = MakeDayPicker(QStringLiteral("end"), this);
  pickers->addWidget(end_);
  pickers->addStretch();
  Grid()->addLayout(pickers, 0, 0, 1, 2);
  Grid()->setColumnStretch(1, 1);
  BuildList(QStringLiteral("ranges"), qel::res::kContactorRangesList);
  // Moving either picker re-runs Sync, so Add is enabled only while the model accepts the current
  // start and end pair.
  connect(start_, &QDateEdit::dateChanged, this, &CDlgPlagesContacteur::Sync);
  connect(end_, &QDateEdit::dateChanged, this, &CDlgPlagesContacteur::Sync);
}

bool CDlgPlagesContacteur::CanAddPicked() const {
  return model_.CanAdd(PickedDay(start_), PickedDay(end_));
}

void CDlgPlagesContacteur::AddPicked() {
  model_.Add(PickedDay(start_), PickedDay(end_));
}

void CDlgPlagesContacteur::StoreOwnFields() {
  model_.contactorMode = mode_->isChecked();
}

} // namespace qelgui
