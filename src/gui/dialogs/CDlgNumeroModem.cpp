/*
 * Dials through a qel::DialModel built on the link. Dial reads the typed number and hides the
 * field and the Dial button while the model waits, using a callback that runs the event loop. If
 * the line opens the dialog is accepted; otherwise the no-answer label shows and the user can try
 * again. dialling_now_ stops Dial and reject from running again during that wait.
 */
#include "dialogs/CDlgNumeroModem.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Accessibility.h"
#include "GuiText.h"
#include "link/ConnParams.h"

namespace qelgui {

CDlgNumeroModem::CDlgNumeroModem(qel::CLiaison& link, QWidget* parent)
    : QDialog(parent), model_(link) {
  using namespace qel::res;
  setObjectName(QStringLiteral("CDlgNumeroModem"));
  setWindowTitle(Tr(kDialTitle));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* numberLabel = new QLabel(Tr(kDialNumber), this);
  row->addWidget(numberLabel);
  // The field starts with the number the link already holds, and setMaxLength keeps typing within
  // qel::kPhoneMaxChars.
  number_ = new QLineEdit(FromUtf8(model_.StoredNumber()), this);
  NameAfterLabel(number_, numberLabel);
  number_->setObjectName(QStringLiteral("number"));
  number_->setMaxLength(qel::kPhoneMaxChars);
  row->addWidget(number_);
  layout->addLayout(row);
  dialling_ = new QLabel(Tr(kDialInProgress), this);
  dialling_->setObjectName(QStringLiteral("dialling"));
  dialling_->hide();
  layout->addWidget(dialling_);
  noAnswer_ = new QLabel(Tr(kDialNoAnswer), this);
  noAnswer_->setObjectName(QStringLiteral("noAnswer"));
  noAnswer_->hide();
  layout->addWidget(noAnswer_);
  auto* buttons = new QHBoxLayout;
  dial_ = new QPushButton(Tr(kDialButton), this);
  dial_->setDefault(true);
  // Qt's own translation context for standard buttons gives the Cancel text in the current
  // language.
  cancel_ = new QPushButton(QApplication::translate("QPlatformTheme", "Cancel"), this);
  buttons->addStretch();
  buttons->addWidget(dial_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(dial_, &QPushButton::clicked, this, &CDlgNumeroModem::Dial);
  connect(cancel_, &QPushButton::clicked, this, &CDlgNumeroModem::reject);
}

void CDlgNumeroModem::ShowDialling(bool dialling) {
  dialling_now_ = dialling;
  number_->setVisible(!dialling);
  dial_->setVisible(!dialling);
  // Cancel stays visible but disabled while dialling; reject also ignores it at that time.
  cancel_->setEnabled(!dialling);
  dialling_->setVisible(dialling);
}

void CDlgNumeroModem::Dial() {
  // processEvents during the wait can deliver a second click on Dial, which returns here.
  if (dialling_now_) return;
  noAnswer_->hide();
  const std::string number = number_->text().trimmed().toStdString();
  // A number that cannot be dialled is refused before anything changes.
  if (qel::NormalisePhoneNumber(number).empty()) {
    model_.Dial(number);
    return;
  }
  ShowDialling(true);
  // The model calls this lambda while it waits, so the window repaints and the dialling label can
  // show.
  const bool open = model_.Dial(number, [] { QCoreApplication::processEvents(); });
  ShowDialling(false);
  if (open) {
    QDialog::accept();
    return;
  }
  noAnswer_->show();
}

void CDlgNumeroModem::reject() {
  // The wait ends by itself (line open, link stopped or about 30 s).
  if (dialling_now_) return;
  model_.Cancel();
  // After Cancel the field is reset to the number the model now holds.
  number_->setText(FromUtf8(model_.StoredNumber()));
  QDialog::reject();
}

} // namespace qelgui
