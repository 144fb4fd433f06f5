/*
 * Combines the live view of the connected device, supplied by LiveDevicePage, with a grid of the
 * configuration's device parameters. The parameter values are taken from the record by
 * qel::DeviceParameterTextsOf, both on document updates and on each activation. An edit button
 * opens the parameters dialog modally.
 */
#include "pages/CParametrageDuQEL.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CMainFrame.h"
#include "GuiText.h"
#include "dialogs/CDlgParametresQEL.h"
#include "widgets/LivePanel.h"
#include "widgets/LiveTrend.h"

namespace qelgui {

namespace {
constexpr int kPage = 2;
} // namespace

CParametrageDuQEL::CParametrageDuQEL(CMainFrame& frame)
    : LiveDevicePage(frame, kPage, LivePanelKind::Status, qel::res::kPmTitle) {

  auto* row = new QHBoxLayout;
  auto* params = new QGroupBox(Tr(qel::res::kPmDialogTitle), this);
  params->setObjectName(QStringLiteral("parametersBox"));
  auto* grid = new QGridLayout(params);
  grid->setVerticalSpacing(2);
  for (int i = 0; i < qel::kDeviceParameterCount; ++i) {
    // Eight parameters per column pair: index 10 goes to row 2, with its label in column 2 and its
    // value in column 3.
    const int r = i % 8, c = 2 * (i / 8);
    grid->addWidget(new QLabel(Tr(qel::res::kPmLabelFirst + static_cast<unsigned>(i)), params), r,
                    c);
    values_[static_cast<size_t>(i)] = new QLabel(params);
    values_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("paramValue%1").arg(i));
    values_[static_cast<size_t>(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    values_[static_cast<size_t>(i)]->setMinimumWidth(40);
    grid->addWidget(values_[static_cast<size_t>(i)], r, c + 1);
  }
  grid->setHorizontalSpacing(10);
  // Widens the second label column so it stands apart from the first pair's values.
  grid->setColumnMinimumWidth(2, 150);
  auto* edit = new QPushButton(Tr(qel::res::kPmEditButton), params);
  edit->setObjectName(QStringLiteral("cmd2569"));
  connect(edit, &QPushButton::clicked, this, [this] { EditParameters(); });
  // The edit button spans columns 2 and 3 of row 7.
  grid->addWidget(edit, 7, 2, 1, 2);
  row->addWidget(params);
  // The trend takes the stretch, and it draws from the base page's live panel.
  row->addWidget(new LiveTrend(*Panel(), this), 1);
  Column()->addLayout(row);

  // Each link is given as {command, text resource, target page}.
  AddPageLinks({{1221, qel::res::kNavVoltageTest, 7},
                {1222, qel::res::kNavTdc, 4},
                {1223, qel::res::kNavBypass, 3},
                {1226, qel::res::kNavCommunication, 21},
                {1236, qel::res::kNavMain, 1}});
}

void CParametrageDuQEL::OnActivate() {
  LiveDevicePage::OnActivate();
  // Values are reloaded on every activation, not only when the document changes.
  OnDocumentUpdate();
}

void CParametrageDuQEL::OnDocumentUpdate() {
  const qel::DeviceParameterTexts texts = qel::DeviceParameterTextsOf(Doc().Record());
  for (size_t i = 0; i < texts.size(); ++i)
    values_[i]->setText(FromUtf8(texts[i]));
}

void CParametrageDuQEL::EditParameters() {
  // Modal; the dialog is given the document itself.
  CDlgParametresQEL dlg(Doc(), this);
  dlg.exec();
}

} // namespace qelgui
