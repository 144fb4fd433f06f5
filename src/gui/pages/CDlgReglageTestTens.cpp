/*
 * Builds the voltage-test page on LiveEditingPage. It holds two voltage fields edited through
 * edits_, four buttons that force an operating level, the delay box with a reset button, a live
 * trend and links to other pages. An arrow step redraws only when edits_.Step reports a change,
 * while typed text always goes through edits_.Type and redraws. In both cases ShowValues rewrites
 * the fields from the model's values. The level and reset commands run synchronously on the link
 * under a wait cursor and report their result in a message box.
 */
#include "pages/CDlgReglageTestTens.h"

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
#include "widgets/LivePanel.h"
#include "widgets/LiveTrend.h"
#include "widgets/SpinField.h"

namespace qelgui {

namespace {

// Number under which this page is registered.
constexpr int kPage = 7;

// Level button command -> level forced.
constexpr std::pair<int, int> kLevelButtons[] = {{2316, 0}, {2317, 1}, {2313, 2}, {2315, 3}};

} // namespace

// The voltage panel kind selects the live measures the base page shows; 0 is passed as the title.
CDlgReglageTestTens::CDlgReglageTestTens(CMainFrame& frame)
    : LiveEditingPage(frame, kPage, LivePanelKind::Voltage, 0) {
  auto* controls = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* voltages = new QGroupBox(Tr(qel::res::kVtVoltagesTitle), this);
  auto* vGrid = new QGridLayout(voltages);
  vGrid->setVerticalSpacing(2);
  // Object names of the two fields, "field2320" and "field2318".
  static constexpr int kFields[2] = {2320, 2318};
  for (int i = 0; i < 2; ++i) {
    vGrid->addWidget(new QLabel(Tr(qel::res::kVtVoltage1 + static_cast<unsigned>(i)), voltages), i,
                     0);
    voltage_[i] = new SpinField(QStringLiteral("field%1").arg(kFields[i]), voltages);
    // Three required digits followed by the fixed text " V", with '_' marking places not yet
    // filled.
    voltage_[i]->Edit()->setInputMask(QStringLiteral("000 V;_"));
    vGrid->addWidget(voltage_[i], i, 1);
    // i is captured by value, so each field's handlers address its own entry in edits_.
    connect(voltage_[i], &SpinField::stepped, this, [this, i](int step) {
      if (edits_.Step(i, step)) Show();
    });
    connect(voltage_[i], &SpinField::typed, this, [this, i](const QString& text) {
      edits_.Type(i, text.toStdString());
      Show();
    });
  }
  // Apply and Cancel get commands 2323 and 2324 and sit in a third column beside the two fields.
  MakeApplyCancel(voltages, 2323, 2324);
  vGrid->addWidget(ApplyButton(), 0, 2);
  vGrid->addWidget(CancelButton(), 1, 2);
  left->addWidget(voltages);

  auto* levels = new QGroupBox(Tr(qel::res::kVtLevelsTitle), this);
  auto* lRow = new QGridLayout(levels);
  int n = 0;
  // Buttons are laid two per row in table order. The level, not the command, picks the caption and
  // the forced level, so command 2313 forces level 2.
  for (const auto& [command, level] : kLevelButtons) {
    auto* b = new QPushButton(Tr(qel::res::kVtLevelButton0 + static_cast<unsigned>(level)), levels);
    b->setObjectName(QStringLiteral("cmd%1").arg(command));
    const int l = level;
    connect(b, &QPushButton::clicked, this, [this, l] { ForceLevel(l); });
    lRow->addWidget(b, n / 2, n % 2);
    ++n;
  }
  left->addWidget(levels);
  controls->addLayout(left);

  // The callback adds the reset button inside the delay box that the base page builds.
  controls->addWidget(MakeDelayBox([this](QGroupBox* box) {
    auto* reset = new QPushButton(Tr(qel::res::kVtReset), box);
    reset->setObjectName(QStringLiteral("cmd2319"));
    connect(reset, &QPushButton::clicked, this, [this] { Reset(); });
    return reset;
  }));
  controls->addWidget(new LiveTrend(*Panel(), this), 1);
  Column()->addLayout(controls);

  AddPageLinks({{1238, qel::res::kNavTdc, 4},
                {1185, qel::res::kNavBypass, 3},
                {1239, qel::res::kNavCommunication, 21},
                {2280, qel::res::kNavParametrage, 2}});
}

// Redraws both fields from edits_, so a typed value the model changed or refused is replaced by
// the model's own text.
void CDlgReglageTestTens::ShowValues() {
  for (int i = 0; i < 2; ++i)
    voltage_[i]->SetText(FromUtf8(qel::VoltageText(edits_.Value(i))));
}

// With no link, ok is false and no request is sent. The cursor is restored before the message box
// so the box is not shown under the wait cursor.
void CDlgReglageTestTens::ForceLevel(int level) {
  qel::CLiaison* link = Frame().Context().liaison;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = link && qel::ForceOperatingLevel(*link, level);
  QApplication::restoreOverrideCursor();
  if (ok)
    qel::ShowMessage(qel::LoadString(qel::ForcedLevelMessage(level)),
                     qel::MessageIcon::Information);
  else
    qel::ShowMessage(qel::LoadString(qel::res::kForcedLevelFailed), qel::MessageIcon::Error);
}

// Needs a communicating link, not just a link, before sending anything.
void CDlgReglageTestTens::Reset() {
  qel::CLiaison* link = Frame().Context().liaison;
  if (!link || !link->IsCommOK()) {
    qel::ShowMessage(qel::LoadString(qel::res::kLiveNoLink), qel::MessageIcon::Error);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = qel::SendResetCommand(*link);
  QApplication::restoreOverrideCursor();
  // A reset that did not reach the cabinet is not reported as passed.
  qel::ShowMessage(qel::LoadString(ok ? qel::res::kResetDone : qel::res::kResetFailed),
                   ok ? qel::MessageIcon::Information : qel::MessageIcon::Error);
}

} // namespace qelgui
