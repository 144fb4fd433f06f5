/*
 * Builds and runs the bypass test page: a grid with one column per power unit, each headed by its
 * on and off buttons above the unit's measure rows, with a general delay row at the bottom, and
 * beside it the delay box and a live trend fed by the page's panel. RefreshGrid clears every cell
 * when the panel reports lost communication; otherwise it fills each column from one snapshot of
 * the document's rings. Bypass sends one command on the GUI thread under a wait cursor and reports
 * the result in a message box.
 */
#include "pages/CDlgTestBypass.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CMainFrame.h"
#include "GuiText.h"
#include "link/Liaison.h"
#include "platform/UserInterface.h"
#include "text/Format.h"
#include "widgets/LivePanel.h"
#include "widgets/LiveTrend.h"

namespace qelgui {

namespace {
constexpr int kPage = 3;
// Unit u (1..3): the on and off commands.
constexpr int kOnCommands[3] = {2281, 2284, 2286};
constexpr int kOffCommands[3] = {2282, 2285, 2287};
} // namespace

CDlgTestBypass::CDlgTestBypass(CMainFrame& frame)
    : LiveDevicePage(frame, kPage, LivePanelKind::Status, qel::res::kBpTitle) {

  // Grid layout: row 0 holds the unit headings, row 1 the button pairs, rows 2 to kUnitGridRows +
  // 1 the measures and the last row the delay; column 0 holds the captions and columns 1 to
  // kPowerUnits the units.
  auto* row = new QHBoxLayout;
  auto* gridBox = new QGroupBox(Tr(qel::res::kBpGridTitle), this);
  auto* grid = new QGridLayout(gridBox);
  grid->setVerticalSpacing(2);
  for (int r = 0; r < qel::kUnitGridRows; ++r)
    grid->addWidget(
        new QLabel(Tr(qel::res::kLpMeasureCaption1 + static_cast<unsigned>(r)), gridBox), r + 2, 0);
  grid->addWidget(new QLabel(Tr(qel::res::kLpGeneralDelay), gridBox), qel::kUnitGridRows + 2, 0);
  grid->addWidget(new QLabel(Tr(qel::res::kBpBypassTitle), gridBox), 1, 0);
  // Each lambda captures u by value, so each button keeps its own unit; for example, the On button
  // of column 2 calls Bypass(2, true).
  for (int u = 1; u <= qel::kPowerUnits; ++u) {
    auto* head = new QLabel(Tr(qel::res::kBpUnit1 + static_cast<unsigned>(u - 1)), gridBox);
    head->setAlignment(Qt::AlignCenter);
    grid->addWidget(head, 0, u);
    auto* on = new QPushButton(Tr(qel::res::kBpOn), gridBox);
    on->setObjectName(QStringLiteral("cmd%1").arg(kOnCommands[u - 1]));
    auto* off = new QPushButton(Tr(qel::res::kBpOff), gridBox);
    off->setObjectName(QStringLiteral("cmd%1").arg(kOffCommands[u - 1]));
    connect(on, &QPushButton::clicked, this, [this, u] { Bypass(u, true); });
    connect(off, &QPushButton::clicked, this, [this, u] { Bypass(u, false); });
    auto* pair = new QVBoxLayout;
    pair->setSpacing(1);
    pair->addWidget(on);
    pair->addWidget(off);
    grid->addLayout(pair, 1, u);
    for (int r = 0; r < qel::kUnitGridRows; ++r) {
      auto* cell = new QLabel(gridBox);
      cell->setObjectName(QStringLiteral("unit%1row%2").arg(u).arg(r));
      cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // Stored as [unit - 1][row], the order that Cell and RefreshGrid read.
      cells_[static_cast<size_t>(u - 1)][static_cast<size_t>(r)] = cell;
      grid->addWidget(cell, r + 2, u);
    }
  }
  delay_ = new QLabel(gridBox);
  delay_->setObjectName(QStringLiteral("gridDelay"));
  delay_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The delay sits in column 3, under the third unit.
  grid->addWidget(delay_, qel::kUnitGridRows + 2, 3);
  // A stretch of 1 gives the grid the spare width of the row.
  row->addWidget(gridBox, 1);

  auto* side = new QVBoxLayout;
  side->addWidget(MakeDelayBox());
  side->addWidget(new LiveTrend(*Panel(), this), 1);
  row->addLayout(side);
  Column()->addLayout(row);

  AddPageLinks({{1184, qel::res::kNavVoltageTest, 7},
                {1237, qel::res::kNavTdc, 4},
                {1239, qel::res::kNavCommunication, 21},
                {2280, qel::res::kNavParametrage, 2}});
}

QLabel* CDlgTestBypass::Cell(int unit, int row) const {
  // Row kUnitGridRows returns the single delay label whatever the unit. Other rows index cells_
  // unchecked, so unit must be 1 to kPowerUnits and row below kUnitGridRows.
  if (row == qel::kUnitGridRows) return delay_;
  return cells_[static_cast<size_t>(unit - 1)][static_cast<size_t>(row)];
}

void CDlgTestBypass::RefreshGrid() {
  Panel()->Refresh(); // also updates the phase flags
  const qel::LiveSource& live = Panel()->Live();
  if (!live.IsCommOK()) {
    // Values of a cabinet that no longer answers are not left on show.
    for (auto& column : cells_)
      for (QLabel* cell : column)
        cell->clear();
    delay_->clear();
    return;
  }
  // The snapshot is taken once, so every unit's texts come from the same copy of the rings.
  const qel::LiveRings rings = qel::SnapshotRings(Doc());
  for (int u = 1; u <= qel::kPowerUnits; ++u) {
    // A unit counts as present only when its phase flag is exactly 1; any other value is passed to
    // UnitGridTexts as absent.
    const bool present = Doc().phaseFlags[static_cast<size_t>(u - 1)].load() == 1;
    const auto texts = qel::UnitGridTexts(rings, u, present);
    for (int r = 0; r < qel::kUnitGridRows; ++r)
      cells_[static_cast<size_t>(u - 1)][static_cast<size_t>(r)]->setText(
          FromUtf8(texts[static_cast<size_t>(r)]));
  }
  // The int cast drops any fraction of the delay, so 12.7 seconds shows as "12".
  delay_->setText(
      FromUtf8(qel::StrPrintf("%d", static_cast<int>(qel::DelaySeconds(live, qel::kStatusDelay)))));
}

void CDlgTestBypass::Bypass(int unit, bool on) {
  qel::CLiaison* link = Frame().Context().liaison;
  // SetBypass blocks the GUI thread, which is why the wait cursor is shown. With no link, ok is
  // false and SetBypass is never called.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = link && qel::SetBypass(*link, unit, on);
  // The cursor is restored before the message box, so the box does not show the wait cursor.
  QApplication::restoreOverrideCursor();
  if (ok)
    qel::ShowMessage(
        qel::StrPrintf(qel::LoadString(on ? qel::res::kBpOnDone : qel::res::kBpOffDone), unit),
        qel::MessageIcon::Information);
  else
    qel::ShowMessage(qel::LoadString(qel::res::kBpFailed), qel::MessageIcon::Error);
}

} // namespace qelgui
