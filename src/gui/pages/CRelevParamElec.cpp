#include "pages/CRelevParamElec.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "CMainFrame.h"
#include "GuiText.h"
#include "pages/CCalculCons.h"
#include "pages/CChoixMethodeCalcul.h"
#include "pages/PageRegistry.h"
#include "pages/PageTitle.h"

namespace qelgui {

CRelevParamElec::CRelevParamElec(CMainFrame& frame) : Page(frame, kElectricalPage) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageTitle(Tr(qel::res::kElecTitle), this));
  auto* form = new QFormLayout;
  const auto field = [&](int control, unsigned label) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("ctl%1").arg(control));
    edit->setMaximumWidth(140);
    form->addRow(Tr(label), edit);
    return edit;
  };
  voltage_ = field(2583, qel::res::kElecVoltage);
  current_ = field(2582, qel::res::kElecCurrent);
  factor_ = field(1006, qel::res::kElecFactor);
  power_ = field(1007, qel::res::kElecPower);
  power_->setReadOnly(true);
  layout->addLayout(form);
  auto* hint =
      new QLabel(Tr(qel::res::kElecHint) + QStringLiteral("\n") + Tr(qel::res::kMeterHint), this);
  hint->setWordWrap(true);
  layout->addWidget(hint);
  auto* commands = new QHBoxLayout;
  auto* lamps = new QPushButton(Tr(qel::res::kReadingsLampSet), this);
  lamps->setObjectName(QStringLiteral("cmd1236"));
  auto* calculate = new QPushButton(Tr(qel::res::kReadingsCalculate), this);
  calculate->setObjectName(QStringLiteral("cmd2584"));
  calculate->setDefault(true);
  commands->addWidget(lamps);
  commands->addStretch();
  commands->addWidget(calculate);
  layout->addLayout(commands);
  layout->addStretch();
  layout->addWidget(HistoryButtons());
  for (QLineEdit* input : {voltage_, current_, factor_})
    connect(input, &QLineEdit::textChanged, this, &CRelevParamElec::Recompute);
  connect(lamps, &QPushButton::clicked, this, [this] { Frame().ShowPage(kLampSetPage, true); });
  connect(calculate, &QPushButton::clicked, this, &CRelevParamElec::OnCalculate);
  Recompute();
}

QLineEdit* CRelevParamElec::Field(int control) const {
  return findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(control));
}

void CRelevParamElec::OnActivate() {
  Page::OnActivate();
  findChild<QPushButton*>(QStringLiteral("cmd1236"))->setEnabled(IsPageBuilt(kLampSetPage));
  findChild<QPushButton*>(QStringLiteral("cmd2584"))->setEnabled(IsPageBuilt(kConsumptionPage));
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
  if (!Frame().ShowPage(kConsumptionPage, true)) return;
  if (auto* page = dynamic_cast<CCalculCons*>(Frame().VisiblePage()))
    page->CalculateFromElectrical(model_);
}

} // namespace qelgui
