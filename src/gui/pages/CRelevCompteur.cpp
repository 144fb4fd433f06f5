#include "pages/CRelevCompteur.h"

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

CRelevCompteur::CRelevCompteur(CMainFrame& frame) : Page(frame, kMeterPage) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageTitle(Tr(qel::res::kMeterTitle), this));
  auto* form = new QFormLayout;
  power_ = new QLineEdit(FromUtf8(model_.powerText), this);
  power_->setObjectName(QStringLiteral("ctl2585"));
  power_->setMaximumWidth(140);
  form->addRow(Tr(qel::res::kMeterPower), power_);
  layout->addLayout(form);
  auto* hint = new QLabel(Tr(qel::res::kMeterHint), this);
  hint->setWordWrap(true);
  layout->addWidget(hint);
  auto* commands = new QHBoxLayout;
  auto* lamps = new QPushButton(Tr(qel::res::kReadingsLampSet), this);
  lamps->setObjectName(QStringLiteral("cmd2586"));
  auto* calculate = new QPushButton(Tr(qel::res::kReadingsCalculate), this);
  calculate->setObjectName(QStringLiteral("cmd1179"));
  calculate->setDefault(true);
  commands->addWidget(lamps);
  commands->addStretch();
  commands->addWidget(calculate);
  layout->addLayout(commands);
  layout->addStretch();
  layout->addWidget(HistoryButtons());
  connect(lamps, &QPushButton::clicked, this, [this] { Frame().ShowPage(kLampSetPage, true); });
  connect(calculate, &QPushButton::clicked, this, &CRelevCompteur::OnCalculate);
  connect(power_, &QLineEdit::returnPressed, this, &CRelevCompteur::OnCalculate);
}

void CRelevCompteur::OnActivate() {
  Page::OnActivate();
  findChild<QPushButton*>(QStringLiteral("cmd2586"))->setEnabled(IsPageBuilt(kLampSetPage));
  findChild<QPushButton*>(QStringLiteral("cmd1179"))->setEnabled(IsPageBuilt(kConsumptionPage));
}

void CRelevCompteur::OnCalculate() {
  model_.powerText = power_->text().toStdString();
  if (!Frame().ShowPage(kConsumptionPage, true)) return;
  if (auto* page = dynamic_cast<CCalculCons*>(Frame().VisiblePage()))
    page->CalculateFromMeter(model_);
}

} // namespace qelgui
