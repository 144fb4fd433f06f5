/*
 * A dialog with three buttons, each ending the dialog with one of qel's choice codes. Connect
 * first disables every button and waits kConnectDelayMs before answering.
 */
#include "link/CDlgChoixConnexion.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "GuiText.h"
#include "link/LinkWindows.h"

namespace qelgui {

namespace {
constexpr int kConnectDelayMs = 500;
}

CDlgChoixConnexion::CDlgChoixConnexion(QWidget* parent) : QDialog(parent) {
  using namespace qel::res;
  setObjectName(QStringLiteral("CDlgChoixConnexion"));
  setWindowTitle(Tr(kChoiceTitle));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(Tr(kChoiceText), this));
  connect_ = new QPushButton(Tr(kChoiceConnect), this);
  showList_ = new QPushButton(Tr(kChoiceShowList), this);
  stop_ = new QPushButton(Tr(kChoiceStop), this);
  for (QPushButton* b : {connect_, showList_, stop_})
    layout->addWidget(b);
  connect_->setDefault(true);
  QObject::connect(connect_, &QPushButton::clicked, this, [this] {
    for (QPushButton* b : {connect_, showList_, stop_})
      b->setEnabled(false);
    // The timer call is tied to this dialog, so it is dropped if the dialog is destroyed first.
    QTimer::singleShot(kConnectDelayMs, this, [this] { done(qel::kChoiceConnect); });
  });
  QObject::connect(showList_, &QPushButton::clicked, this, [this] { done(qel::kChoiceShowList); });
  QObject::connect(stop_, &QPushButton::clicked, this, [this] { done(qel::kChoiceStop); });
}

// Every dismissal ends with the show-list code instead of QDialog::Rejected.
void CDlgChoixConnexion::reject() {
  done(qel::kChoiceShowList);
}

} // namespace qelgui
