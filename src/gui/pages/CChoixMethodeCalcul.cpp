/*
 * Builds the method choice page: one button per kMethods entry, each opening its target page
 * through Frame().ShowPage, with a wrapped note label beside it when the entry has one. OnActivate
 * enables each button only while its target page is reported built.
 */
#include "pages/CChoixMethodeCalcul.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CMainFrame.h"
#include "GuiText.h"
#include "pages/PageRegistry.h"
#include "pages/PageTitle.h"

namespace qelgui {

namespace {
struct Method {
  int command;
  unsigned text, note;
  int page;
};
// Each command number becomes its button's object name, by which OnActivate finds the button
// again; a note of 0 gives a lower button with no note label.
constexpr Method kMethods[] = {
    {2570, qel::res::kMethodLampSet, qel::res::kMethodLampSetNote, kLampSetPage},
    {1179, qel::res::kMethodMeter, qel::res::kMethodMeterNote, kMeterPage},
    {1180, qel::res::kMethodElectrical, qel::res::kMethodElectricalNote, kElectricalPage},
    {1236, qel::res::kEnergyMainPage, 0, qel::kMainPage},
};
} // namespace

CChoixMethodeCalcul::CChoixMethodeCalcul(CMainFrame& frame) : Page(frame, kMethodPage) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageTitle(Tr(qel::res::kMethodTitle), this));
  auto* intro = new QLabel(Tr(qel::res::kMethodIntro), this);
  intro->setWordWrap(true);
  layout->addWidget(intro);
  layout->addSpacing(12);
  auto* grid = new QGridLayout;
  int row = 0;
  for (const Method& m : kMethods) {
    auto* b = new QPushButton(Tr(m.text), this);
    b->setObjectName(QStringLiteral("cmd%1").arg(m.command));
    b->setMinimumHeight(m.note ? 48 : 32);
    b->setMinimumWidth(280);
    const int page = m.page;
    connect(b, &QPushButton::clicked, this, [this, page] { Frame().ShowPage(page, true); });
    grid->addWidget(b, row, 0);
    if (m.note) {
      auto* note = new QLabel(Tr(m.note), this);
      note->setWordWrap(true);
      grid->addWidget(note, row, 1);
    }
    ++row;
  }
  grid->setColumnStretch(1, 1);
  grid->setVerticalSpacing(10);
  layout->addLayout(grid);
  layout->addStretch();
  layout->addWidget(HistoryButtons());
}

void CChoixMethodeCalcul::OnActivate() {
  Page::OnActivate();
  // Re-checked on every activation, so a page built since the last showing enables its button.
  for (const Method& m : kMethods)
    if (auto* b = findChild<QPushButton*>(QStringLiteral("cmd%1").arg(m.command)))
      b->setEnabled(IsPageBuilt(m.page));
}

} // namespace qelgui
