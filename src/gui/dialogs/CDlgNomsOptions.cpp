/*
 * Edits the three option names, shown as UTF-8. Names reads the fields back, and accept checks
 * each name with qel::ValidOptionName before closing. A caller that reads Names after OK therefore
 * gets only names that passed the check.
 */
#include "dialogs/CDlgNomsOptions.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "GuiText.h"
#include "devicepages/CommParams.h"
#include "platform/UserInterface.h"

namespace qelgui {

CDlgNomsOptions::CDlgNomsOptions(const std::array<std::string, 3>& names, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("dialog2690"));
  setWindowTitle(Tr(qel::res::kComNamesTitle));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  for (size_t i = 0; i < 3; ++i) {
    fields_[i] = new QLineEdit(FromUtf8(names[i]), this);
    fields_[i]->setObjectName(QStringLiteral("name%1").arg(i));
    fields_[i]->setMinimumWidth(200);
    // Field i is labelled with string id kComNameLabel1 + i, so the three labels are consecutive
    // resources.
    form->addRow(Tr(qel::res::kComNameLabel1 + static_cast<unsigned>(i)), fields_[i]);
  }
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

std::array<std::string, 3> CDlgNomsOptions::Names() const {
  std::array<std::string, 3> names;
  for (size_t i = 0; i < 3; ++i)
    names[i] = fields_[i]->text().toStdString();
  return names;
}

void CDlgNomsOptions::accept() {
  // The first invalid name shows one error and returns. The dialog stays open with all the typed
  // text kept.
  for (const std::string& name : Names())
    if (!qel::ValidOptionName(name)) {
      qel::ShowMessage(qel::LoadString(qel::res::kComNamesBad), qel::MessageIcon::Error);
      return;
    }
  QDialog::accept();
}

} // namespace qelgui
