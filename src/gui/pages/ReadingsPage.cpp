/*
 * Lays out the readings pages. The constructor puts the title and an empty form in a column. The
 * subclass fills Form(), then AddCommands ends the column with the hint, the lamp-set and
 * calculate buttons, a stretch and the history buttons. AddCommands must run before the first
 * OnActivate, which uses both buttons without a null check.
 */
#include "pages/ReadingsPage.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CMainFrame.h"
#include "GuiText.h"
#include "pages/CCalculCons.h"
#include "pages/CChoixMethodeCalcul.h"
#include "pages/PageRegistry.h"
#include "pages/PageTitle.h"

namespace qelgui {

ReadingsPage::ReadingsPage(CMainFrame& frame, int number, unsigned title) : Page(frame, number) {
  column_ = new QVBoxLayout(this);
  column_->addWidget(PageTitle(Tr(title), this));
  form_ = new QFormLayout;
  column_->addLayout(form_);
}

void ReadingsPage::AddCommands(const QString& hint, int lampsCommand, int calculateCommand) {
  auto* text = new QLabel(hint, this);
  text->setWordWrap(true);
  column_->addWidget(text);
  auto* commands = new QHBoxLayout;
  lamps_ = new QPushButton(Tr(qel::res::kReadingsLampSet), this);
  lamps_->setObjectName(QStringLiteral("cmd%1").arg(lampsCommand));
  calculate_ = new QPushButton(Tr(qel::res::kReadingsCalculate), this);
  calculate_->setObjectName(QStringLiteral("cmd%1").arg(calculateCommand));
  calculate_->setDefault(true);
  commands->addWidget(lamps_);
  commands->addStretch();
  commands->addWidget(calculate_);
  column_->addLayout(commands);
  column_->addStretch();
  column_->addWidget(HistoryButtons());
  // The lamp-set button navigates to that page through the frame, passing true as the pages do for
  // normal navigation.
  connect(lamps_, &QPushButton::clicked, this, [this] { Frame().ShowPage(kLampSetPage, true); });
  connect(calculate_, &QPushButton::clicked, this, [this] { OnCalculate(); });
}

void ReadingsPage::OnActivate() {
  Page::OnActivate();
  // This is checked on every activation because RegisterPage can add pages after construction.
  lamps_->setEnabled(IsPageBuilt(kLampSetPage));
  calculate_->setEnabled(IsPageBuilt(kConsumptionPage));
}

CCalculCons* ReadingsPage::ShowConsumptionPage() {
  // If ShowPage reports failure, nothing is cast. Otherwise the visible page is cast, which gives
  // null when it is not a CCalculCons.
  if (!Frame().ShowPage(kConsumptionPage, true)) return nullptr;
  return dynamic_cast<CCalculCons*>(Frame().VisiblePage());
}

} // namespace qelgui
