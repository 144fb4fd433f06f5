#include "pages/CDlgTDC.h"
#include "pages/PageTitle.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CMainFrame.h"
#include "GuiText.h"
#include "platform/UserInterface.h"
#include "text/Format.h"
#include "widgets/DelayCommands.h"
#include "widgets/LivePanel.h"
#include "widgets/LiveTrend.h"
#include "widgets/PageButtons.h"
#include "widgets/SpinField.h"

namespace qelgui {

namespace {
constexpr int kTimerMs = 500;
constexpr int kPage = 4;
// Fields of channels 1..3.
constexpr int kHighFields[3] = {1208, 1209, 1210};
constexpr int kLowFields[3] = {1042, 1043, 1044};
constexpr int kFactorFields[3] = {1205, 1206, 1207};
} // namespace

CDlgTDC::CDlgTDC(CMainFrame& frame) : Page(frame, kPage) {
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(4);
  layout->addWidget(PageTitle(Tr(qel::res::kTdcTitle), this));
  panel_ = new LivePanel(frame, LivePanelKind::Tdc, this);
  layout->addWidget(panel_);

  auto* controls = new QHBoxLayout;
  auto* settings = new QGroupBox(Tr(qel::res::kTdcSettingsTitle), this);
  auto* grid = new QGridLayout(settings);
  grid->setVerticalSpacing(2);
  grid->addWidget(new QLabel(Tr(qel::res::kTdcLow), settings), 1, 0);
  grid->addWidget(new QLabel(Tr(qel::res::kTdcHigh), settings), 2, 0);
  grid->addWidget(new QLabel(Tr(qel::res::kTdcFactor), settings), 3, 0);
  for (int k = 0; k < 3; ++k) {
    grid->addWidget(
        new QLabel(FromUtf8(qel::StrPrintf(qel::LoadString(qel::res::kTdcChannelFormat), k + 1)),
                   settings),
        0, k + 1);
    low_[k] = new SpinField(QStringLiteral("field%1").arg(kLowFields[k]), settings);
    high_[k] = new SpinField(QStringLiteral("field%1").arg(kHighFields[k]), settings);
    factor_[k] = new SpinField(QStringLiteral("field%1").arg(kFactorFields[k]), settings);
    for (SpinField* bound : {low_[k], high_[k]}) {
      bound->Edit()->setValidator(new QIntValidator(0, 999, bound));
      bound->Edit()->setMaxLength(3);
    }
    // The factor moves by its arrows only, in steps of 0.01.
    factor_[k]->SetReadOnly(true);
    grid->addWidget(low_[k], 1, k + 1);
    grid->addWidget(high_[k], 2, k + 1);
    grid->addWidget(factor_[k], 3, k + 1);
    connect(low_[k], &SpinField::stepped, this, [this, k](int d) {
      if (edits_.StepLow(k, d)) ShowSettings();
    });
    connect(high_[k], &SpinField::stepped, this, [this, k](int d) {
      if (edits_.StepHigh(k, d)) ShowSettings();
    });
    connect(factor_[k], &SpinField::stepped, this, [this, k](int d) {
      if (edits_.StepFactor(k, d)) ShowSettings();
    });
    connect(low_[k], &SpinField::typed, this, [this, k](const QString& t) {
      edits_.TypeLow(k, t.toStdString());
      ShowSettings();
    });
    connect(high_[k], &SpinField::typed, this, [this, k](const QString& t) {
      edits_.TypeHigh(k, t.toStdString());
      ShowSettings();
    });
  }
  apply_ = new QPushButton(Tr(qel::res::kVtApply), settings);
  apply_->setObjectName(QStringLiteral("cmd2293"));
  cancel_ = new QPushButton(Tr(qel::res::kVtCancel), settings);
  cancel_->setObjectName(QStringLiteral("cmd2528"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(apply_);
  buttons->addWidget(cancel_);
  grid->addLayout(buttons, 4, 0, 1, 4);
  connect(apply_, &QPushButton::clicked, this, [this] { Apply(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
  controls->addWidget(settings);

  auto* delayBox = new QGroupBox(Tr(qel::res::kVtDelaysTitle), this);
  auto* dCol = new QVBoxLayout(delayBox);
  delays_ = new DelayCommands(frame, delayBox);
  dCol->addWidget(delays_);
  dCol->addStretch();
  controls->addWidget(delayBox);
  controls->addWidget(new LiveTrend(*panel_, this), 1);
  layout->addLayout(controls);

  layout->addWidget(MakePageButtons(frame,
                                    {{2280, qel::res::kNavParametrage, 2},
                                     {1184, qel::res::kNavVoltageTest, 7},
                                     {1239, qel::res::kNavCommunication, 21},
                                     {1185, qel::res::kNavBypass, 3}},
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

QPushButton* CDlgTDC::Button(int command) const {
  return findChild<QPushButton*>(QStringLiteral("cmd%1").arg(command));
}

unsigned CDlgTDC::LeaveQuestion() const {
  return qel::res::kLiveLeaveQuestion;
}

void CDlgTDC::OnActivate() {
  Page::OnActivate();
  timer0_.start();
  timer1_.start();
  edits_.Load(Doc().Record());
  ShowSettings();
  delays_->Clear();
  panel_->Refresh();
  panel_->RefreshClock();
}

void CDlgTDC::OnDeactivate() {
  timer0_.stop();
  timer1_.stop();
  edits_.Cancel();
  delays_->Clear();
}

void CDlgTDC::OnDocumentUpdate() {
  if (edits_.Changed()) return;
  edits_.Load(Doc().Record());
  ShowSettings();
}

void CDlgTDC::ShowSettings() {
  for (int k = 0; k < 3; ++k) {
    const qel::TdcChannel& c = edits_.Channel(k);
    low_[k]->SetText(FromUtf8(qel::TdcBoundText(c.low)));
    high_[k]->SetText(FromUtf8(qel::TdcBoundText(c.high)));
    factor_[k]->SetText(FromUtf8(qel::TdcFactorText(c.factor)));
  }
  apply_->setEnabled(edits_.Changed());
  cancel_->setEnabled(edits_.Changed());
}

bool CDlgTDC::ApplyEdits() {
  Apply();
  return true;
}

void CDlgTDC::DiscardEdits() {
  Cancel();
}

void CDlgTDC::Apply() {
  const bool changed = edits_.Apply(Doc().Record());
  ShowSettings();
  Doc().SetModifiedFlag(true);
  Doc().UpdateAllViews();
  if (changed)
    qel::ShowMessage(qel::LoadString(qel::res::kTdcApplied), qel::MessageIcon::Information);
}

void CDlgTDC::Cancel() {
  edits_.Cancel();
  ShowSettings();
  Doc().UpdateAllViews();
}

} // namespace qelgui
