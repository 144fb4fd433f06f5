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
#include "widgets/DelayCommands.h"
#include "widgets/LivePanel.h"
#include "widgets/LiveTrend.h"
#include "widgets/PageButtons.h"
#include "widgets/SpinField.h"

namespace qelgui {

namespace {

constexpr int kTimerMs = 500;
constexpr int kPage = 7;

// Level button command -> level forced.
constexpr std::pair<int, int> kLevelButtons[] = {{2316, 0}, {2317, 1}, {2313, 2}, {2315, 3}};

} // namespace

CDlgReglageTestTens::CDlgReglageTestTens(CMainFrame& frame) : Page(frame, kPage) {
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(4);
  panel_ = new LivePanel(frame, LivePanelKind::Voltage, this);
  layout->addWidget(panel_);

  auto* controls = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* voltages = new QGroupBox(Tr(qel::res::kVtVoltagesTitle), this);
  auto* vGrid = new QGridLayout(voltages);
  vGrid->setVerticalSpacing(2);
  static constexpr int kFields[2] = {2320, 2318};
  for (int i = 0; i < 2; ++i) {
    vGrid->addWidget(new QLabel(Tr(qel::res::kVtVoltage1 + static_cast<unsigned>(i)), voltages), i,
                     0);
    voltage_[i] = new SpinField(QStringLiteral("field%1").arg(kFields[i]), voltages);
    voltage_[i]->Edit()->setInputMask(QStringLiteral("000 V;_"));
    vGrid->addWidget(voltage_[i], i, 1);
    connect(voltage_[i], &SpinField::stepped, this, [this, i](int step) {
      if (edits_.Step(i, step)) Changed();
    });
    connect(voltage_[i], &SpinField::typed, this, [this, i](const QString& text) {
      if (edits_.Type(i, text.toStdString())) Changed();
      ShowVoltages();
    });
  }
  apply_ = new QPushButton(Tr(qel::res::kVtApply), voltages);
  apply_->setObjectName(QStringLiteral("cmd2323"));
  cancel_ = new QPushButton(Tr(qel::res::kVtCancel), voltages);
  cancel_->setObjectName(QStringLiteral("cmd2324"));
  vGrid->addWidget(apply_, 0, 2);
  vGrid->addWidget(cancel_, 1, 2);
  connect(apply_, &QPushButton::clicked, this, [this] { Apply(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
  left->addWidget(voltages);

  auto* levels = new QGroupBox(Tr(qel::res::kVtLevelsTitle), this);
  auto* lRow = new QGridLayout(levels);
  int n = 0;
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

  auto* delayBox = new QGroupBox(Tr(qel::res::kVtDelaysTitle), this);
  auto* dCol = new QVBoxLayout(delayBox);
  delays_ = new DelayCommands(frame, delayBox);
  dCol->addWidget(delays_);
  auto* reset = new QPushButton(Tr(qel::res::kVtReset), delayBox);
  reset->setObjectName(QStringLiteral("cmd2319"));
  connect(reset, &QPushButton::clicked, this, [this] { Reset(); });
  dCol->addWidget(reset);
  controls->addWidget(delayBox);
  controls->addWidget(new LiveTrend(*panel_, this), 1);
  layout->addLayout(controls);

  layout->addWidget(MakePageButtons(frame,
                                    {{1238, qel::res::kNavTdc, 4},
                                     {1185, qel::res::kNavBypass, 3},
                                     {1239, qel::res::kNavCommunication, 21},
                                     {2280, qel::res::kNavParametrage, 2}},
                                    this));
  layout->addStretch();
  layout->addWidget(HistoryButtons());

  connect(panel_, &LivePanel::communicatingChanged, delays_, &DelayCommands::SetCommunicating);
  timer0_.setInterval(kTimerMs);
  timer1_.setInterval(kTimerMs);
  connect(&timer0_, &QTimer::timeout, panel_, &LivePanel::Refresh);
  connect(&timer1_, &QTimer::timeout, panel_, &LivePanel::RefreshClock);
  edits_.Load(Doc().Record());
}

QPushButton* CDlgReglageTestTens::Button(int command) const {
  return findChild<QPushButton*>(QStringLiteral("cmd%1").arg(command));
}

unsigned CDlgReglageTestTens::LeaveQuestion() const {
  return qel::res::kLiveLeaveQuestion;
}

void CDlgReglageTestTens::OnActivate() {
  Page::OnActivate();
  timer0_.start();
  timer1_.start();
  edits_.Load(Doc().Record());
  ShowVoltages();
  delays_->Clear();
  panel_->Refresh();
  panel_->RefreshClock();
}

void CDlgReglageTestTens::OnDeactivate() {
  timer0_.stop();
  timer1_.stop();
  edits_.Cancel();
  delays_->Clear();
}

void CDlgReglageTestTens::OnDocumentUpdate() {
  // A view update (another page applied, a file opened) shows the record,
  // unless the voltages are being edited here.
  if (edits_.Changed()) return;
  edits_.Load(Doc().Record());
  ShowVoltages();
}

void CDlgReglageTestTens::ShowVoltages() {
  for (int i = 0; i < 2; ++i)
    voltage_[i]->SetText(FromUtf8(qel::VoltageText(edits_.Value(i))));
  apply_->setEnabled(edits_.Changed());
  cancel_->setEnabled(edits_.Changed());
}

void CDlgReglageTestTens::Changed() {
  ShowVoltages();
}

bool CDlgReglageTestTens::ApplyEdits() {
  Apply();
  return true;
}

void CDlgReglageTestTens::DiscardEdits() {
  Cancel();
}

void CDlgReglageTestTens::Apply() {
  edits_.Apply(Doc().Record());
  ShowVoltages();
  Doc().SetModifiedFlag(true);
  Doc().UpdateAllViews();
}

void CDlgReglageTestTens::Cancel() {
  edits_.Cancel();
  ShowVoltages();
  Doc().UpdateAllViews();
}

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
