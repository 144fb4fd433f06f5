/*
 * Builds the TDC settings page on LiveEditingPage. It holds a grid of three channels with
 * low-bound, high-bound and factor fields, Apply and Cancel buttons, the delay box, a live trend
 * and page links. Each field forwards its arrow steps, and the bounds also their typed text, to
 * edits_ with the channel index. ShowValues redraws all nine fields from edits_.Channel. Applied
 * shows a confirmation only when the model reports that the record changed.
 */
#include "pages/CDlgTDC.h"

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
#include "widgets/LivePanel.h"
#include "widgets/LiveTrend.h"
#include "widgets/SpinField.h"

namespace qelgui {

namespace {
// Number under which this page is registered.
constexpr int kPage = 4;
// Fields of channels 1..3.
constexpr int kHighFields[3] = {1208, 1209, 1210};
// These ids become object names such as "field1042" for channel 1's low bound.
constexpr int kLowFields[3] = {1042, 1043, 1044};
// Object names of the three factor fields, channel 1 first.
constexpr int kFactorFields[3] = {1205, 1206, 1207};
} // namespace

CDlgTDC::CDlgTDC(CMainFrame& frame)
    : LiveEditingPage(frame, kPage, LivePanelKind::Tdc, qel::res::kTdcTitle) {
  auto* controls = new QHBoxLayout;
  auto* settings = new QGroupBox(Tr(qel::res::kTdcSettingsTitle), this);
  auto* grid = new QGridLayout(settings);
  grid->setVerticalSpacing(2);
  grid->addWidget(new QLabel(Tr(qel::res::kTdcLow), settings), 1, 0);
  grid->addWidget(new QLabel(Tr(qel::res::kTdcHigh), settings), 2, 0);
  grid->addWidget(new QLabel(Tr(qel::res::kTdcFactor), settings), 3, 0);
  // Column k+1 holds channel k. Row 0 carries the channel number printed from 1, and rows 1 to 3
  // hold the low bound, high bound and factor.
  for (int k = 0; k < 3; ++k) {
    grid->addWidget(
        new QLabel(FromUtf8(qel::StrPrintf(qel::LoadString(qel::res::kTdcChannelFormat), k + 1)),
                   settings),
        0, k + 1);
    low_[k] = new SpinField(QStringLiteral("field%1").arg(kLowFields[k]), settings);
    high_[k] = new SpinField(QStringLiteral("field%1").arg(kHighFields[k]), settings);
    factor_[k] = new SpinField(QStringLiteral("field%1").arg(kFactorFields[k]), settings);
    for (SpinField* bound : {low_[k], high_[k]}) {
      // Bounds accept 0 to 999 when typed, at most three characters.
      bound->Edit()->setValidator(new QIntValidator(0, 999, bound));
      bound->Edit()->setMaxLength(3);
    }
    // The factor moves by its arrows only, in steps of 0.01.
    factor_[k]->SetReadOnly(true);
    grid->addWidget(low_[k], 1, k + 1);
    grid->addWidget(high_[k], 2, k + 1);
    grid->addWidget(factor_[k], 3, k + 1);
    // A step redraws only when the model accepted it, for example not past a bound's limit.
    connect(low_[k], &SpinField::stepped, this, [this, k](int d) {
      if (edits_.StepLow(k, d)) Show();
    });
    connect(high_[k], &SpinField::stepped, this, [this, k](int d) {
      if (edits_.StepHigh(k, d)) Show();
    });
    connect(factor_[k], &SpinField::stepped, this, [this, k](int d) {
      if (edits_.StepFactor(k, d)) Show();
    });
    // Typed text is always handed over and redrawn, so the model's value replaces what was typed.
    // Factors have no typed handler because their text cannot be edited.
    connect(low_[k], &SpinField::typed, this, [this, k](const QString& t) {
      edits_.TypeLow(k, t.toStdString());
      Show();
    });
    connect(high_[k], &SpinField::typed, this, [this, k](const QString& t) {
      edits_.TypeHigh(k, t.toStdString());
      Show();
    });
  }
  // Apply and Cancel get commands 2293 and 2528 and sit in a row under the grid, spanning its four
  // columns.
  MakeApplyCancel(settings, 2293, 2528);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ApplyButton());
  buttons->addWidget(CancelButton());
  grid->addLayout(buttons, 4, 0, 1, 4);
  controls->addWidget(settings);

  controls->addWidget(MakeDelayBox());
  controls->addWidget(new LiveTrend(*Panel(), this), 1);
  Column()->addLayout(controls);

  AddPageLinks({{2280, qel::res::kNavParametrage, 2},
                {1184, qel::res::kNavVoltageTest, 7},
                {1239, qel::res::kNavCommunication, 21},
                {1185, qel::res::kNavBypass, 3}});
}

// Low and high bounds and the factor use separate formatters.
void CDlgTDC::ShowValues() {
  for (int k = 0; k < 3; ++k) {
    const qel::TdcChannel& c = edits_.Channel(k);
    low_[k]->SetText(FromUtf8(qel::TdcBoundText(c.low)));
    high_[k]->SetText(FromUtf8(qel::TdcBoundText(c.high)));
    factor_[k]->SetText(FromUtf8(qel::TdcFactorText(c.factor)));
  }
}

// differs is false when the apply left the record as it was, and then nothing is shown.
void CDlgTDC::Applied(bool differs) {
  if (differs)
    qel::ShowMessage(qel::LoadString(qel::res::kTdcApplied), qel::MessageIcon::Information);
}

} // namespace qelgui
