/*
 * Picks one of a lamp type's rated powers and a lamp count, both held in a qel::LampDialog model.
 * The list shows the model's power texts in ratedPowers order, so the selected row indexes that
 * vector directly. accept copies the power and the count into the model, and RatedPower and Count
 * read them after OK.
 */
#include "dialogs/CDlgLampe.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "Accessibility.h"
#include "GuiText.h"
#include "energy/LampSetInput.h"
#include "text/Format.h"

namespace qelgui {

CDlgLampe::CDlgLampe(const QString& typeName, std::vector<int> ratedPowers, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("CDlgLampe"));
  setWindowTitle(Tr(qel::res::kLampDialogTitle));
  model_.ratedPowers = std::move(ratedPowers);
  auto* form = new QFormLayout(this);
  // The type name goes into the kLampDialogType format string as UTF-8 from toStdString, and the
  // result is turned back into a QString.
  auto* type = new QLabel(FromUtf8(qel::StrPrintf(qel::LoadString(qel::res::kLampDialogType),
                                                  typeName.toStdString().c_str())),
                          this);
  type->setObjectName(QStringLiteral("type"));
  form->addRow(type);
  powers_ = new QListWidget(this);
  powers_->setObjectName(QStringLiteral("powers"));
  for (const std::string& p : model_.PowerTexts())
    powers_->addItem(FromUtf8(p));
  // Preselecting the first row lets OK work without a click. With no powers, nothing is selected
  // and OK starts disabled.
  if (powers_->count() > 0) powers_->setCurrentRow(0);
  powers_->setMinimumWidth(160);
  // The height fits about eight rows plus a small frame margin.
  powers_->setMaximumHeight(powers_->sizeHintForRow(0) * 8 + 6);
  form->addRow(Tr(qel::res::kLampDialogPower), powers_);
  // Control 2579: the count and its up-down buttons; a negative count
  // takes lamps off the total. Bounded only so that the total power stays
  // a 32-bit number.
  count_ = new QSpinBox(this);
  count_->setObjectName(QStringLiteral("ctl2579"));
  count_->setRange(-qel::kMaxLampCount, qel::kMaxLampCount);
  count_->setValue(model_.count);
  count_->setAccelerated(true);
  form->addRow(Tr(qel::res::kLampDialogCount), count_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // An empty power list leaves nothing to choose, so OK is disabled. accept still checks the row
  // for the double-click path.
  buttons->button(QDialogButtonBox::Ok)->setEnabled(powers_->count() > 0);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(powers_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  form->addRow(buttons);
}

void CDlgLampe::accept() {
  const int row = SelectedRow(powers_);
  // Row -1 (no selection) or a row past the end of ratedPowers returns without closing.
  if (row < 0 || row >= static_cast<int>(model_.ratedPowers.size())) return;
  model_.selectedPower = model_.ratedPowers[static_cast<size_t>(row)];
  model_.count = count_->value();
  QDialog::accept();
}

} // namespace qelgui
