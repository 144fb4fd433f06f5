/*
 * Builds the meter-reading page: one power field, seeded from the model's text, whose Return key
 * or command 1179 copies the typed text into the model and hands the model to the consumption
 * page.
 */
#include "pages/CRelevCompteur.h"

#include <QFormLayout>
#include <QLineEdit>

#include "GuiText.h"
#include "pages/CCalculCons.h"
#include "pages/CChoixMethodeCalcul.h"

namespace qelgui {

CRelevCompteur::CRelevCompteur(CMainFrame& frame)
    : ReadingsPage(frame, kMeterPage, qel::res::kMeterTitle) {
  power_ = new QLineEdit(FromUtf8(model_.powerText), this);
  power_->setObjectName(QStringLiteral("ctl2585"));
  power_->setMaximumWidth(140);
  Form()->addRow(Tr(qel::res::kMeterPower), power_);
  AddCommands(Tr(qel::res::kMeterHint), 2586, 1179);
  connect(power_, &QLineEdit::returnPressed, this, &CRelevCompteur::OnCalculate);
}

void CRelevCompteur::OnCalculate() {
  // The model takes the typed text before the consumption page is looked up, so it keeps what was
  // typed even when no page receives it.
  model_.powerText = power_->text().toStdString();
  if (auto* page = ShowConsumptionPage()) page->CalculateFromMeter(model_);
}

} // namespace qelgui
