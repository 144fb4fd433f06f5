/*
 * Builds the electrical-readings page from four fields. Each edit of the voltage, current or
 * power-factor field copies the three texts into the model and shows the model's recomputed power
 * in the read-only fourth field. The calculate command recomputes once more before it hands the
 * model to the consumption page, so the power it sends matches the fields.
 */
#include "pages/CRelevParamElec.h"

#include <QFormLayout>
#include <QLineEdit>

#include "GuiText.h"
#include "pages/CCalculCons.h"
#include "pages/CChoixMethodeCalcul.h"

namespace qelgui {

CRelevParamElec::CRelevParamElec(CMainFrame& frame)
    : ReadingsPage(frame, kElectricalPage, qel::res::kElecTitle) {
  // Each field's object name is "ctl" plus its control number, which is how Field finds it later,
  // for example "ctl2583" for the voltage.
  const auto field = [this](int control, unsigned label) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("ctl%1").arg(control));
    edit->setMaximumWidth(140);
    Form()->addRow(Tr(label), edit);
    return edit;
  };
  voltage_ = field(2583, qel::res::kElecVoltage);
  current_ = field(2582, qel::res::kElecCurrent);
  factor_ = field(1006, qel::res::kElecFactor);
  power_ = field(1007, qel::res::kElecPower);
  power_->setReadOnly(true);
  AddCommands(Tr(qel::res::kElecHint) + QStringLiteral("\n") + Tr(qel::res::kMeterHint), 1236,
              2584);
  for (QLineEdit* input : {voltage_, current_, factor_})
    connect(input, &QLineEdit::textChanged, this, &CRelevParamElec::Recompute);
  // Run once, so the power field shows what the model computes for the empty inputs from the
  // start.
  Recompute();
}

QLineEdit* CRelevParamElec::Field(int control) const {
  return findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(control));
}

void CRelevParamElec::Recompute() {
  model_.voltageText = voltage_->text().toStdString();
  model_.currentText = current_->text().toStdString();
  model_.factorText = factor_->text().toStdString();
  model_.Recompute();
  power_->setText(FromUtf8(model_.powerText));
}

void CRelevParamElec::OnCalculate() {
  Recompute();
  if (auto* page = ShowConsumptionPage()) page->CalculateFromElectrical(model_);
}

} // namespace qelgui
