/*
 * Shows the link's stored IP address in dotted form. On OK it parses the edited text with
 * qel::ParseIpAddress and hands only a parsed address to qel::ApplyIpDialog. A bad address keeps
 * the dialog open and puts the focus back on the field.
 */
#include "dialogs/CDlgParamIP.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include "GuiText.h"
#include "link/ConnectionDialogs.h"
#include "link/Liaison.h"
#include "platform/UserInterface.h"
#include "text/Format.h"

namespace qelgui {

CDlgParamIP::CDlgParamIP(qel::CLiaison& link, QWidget* parent) : QDialog(parent), link_(link) {
  setObjectName(QStringLiteral("CDlgParamIP"));
  setWindowTitle(Tr(qel::res::kIpTitle));
  auto* form = new QFormLayout(this);
  const qel::ConnParams p = link_.GetConnParams();
  address_ = new QLineEdit(
      FromUtf8(qel::StrPrintf("%d.%d.%d.%d", p.ip[0], p.ip[1], p.ip[2], p.ip[3])), this);
  address_->setObjectName(QStringLiteral("address"));
  address_->setMaxLength(15);
  form->addRow(Tr(qel::res::kIpAddressLabel), address_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

void CDlgParamIP::accept() {
  uint8_t ip[4];
  if (!qel::ParseIpAddress(address_->text().trimmed().toStdString(), ip)) {
    qel::ShowMessage(qel::LoadString(qel::res::kIpAddressBad), qel::MessageIcon::Warning);
    address_->setFocus();
    return;
  }
  qel::ApplyIpDialog(link_, ip);
  QDialog::accept();
}

} // namespace qelgui
