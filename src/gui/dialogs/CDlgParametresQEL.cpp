/*
 * Edits the device's regulation parameters as text. The fields are filled from
 * qel::DeviceParameterTextsOf on the record. On OK the typed texts go back through
 * qel::StoreDeviceParameters, then the views are refreshed and the document is marked modified.
 */
#include "dialogs/CDlgParametresQEL.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "GuiText.h"
#include "config/Document.h"
#include "platform/UserInterface.h"

namespace qelgui {

CDlgParametresQEL::CDlgParametresQEL(qel::CEclairagePublicDoc& doc, QWidget* parent)
    : QDialog(parent), doc_(doc) {
  setObjectName(QStringLiteral("dialog2569"));
  setWindowTitle(Tr(qel::res::kPmDialogTitle));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const qel::DeviceParameterTexts texts = qel::DeviceParameterTextsOf(doc.Record());
  // Two columns: the device words and the minutes/delay on the left, the
  // eight limits on the right.
  static constexpr int kColumnOf[qel::kDeviceParameterCount] = {0, 0, 0, 0, 1, 1, 1, 1,
                                                                1, 1, 1, 1, 0, 0, 0};
  // Parameter i sits at row kRowOf[i] of column kColumnOf[i]. For example, parameter 12 goes to
  // row 4 of the left column, below the first four.
  static constexpr int kRowOf[qel::kDeviceParameterCount] = {0, 1, 2, 3, 0, 1, 2, 3,
                                                             4, 5, 6, 7, 4, 5, 6};
  for (int i = 0; i < qel::kDeviceParameterCount; ++i) {
    auto* edit = new QLineEdit(FromUtf8(texts[static_cast<size_t>(i)]), this);
    edit->setObjectName(QStringLiteral("param%1").arg(i));
    // Typing is limited to signed 16-bit values. Intermediate input such as an empty field or a
    // lone "-" can still remain in the field.
    edit->setValidator(new QIntValidator(-32768, 32767, edit));
    edit->setMaximumWidth(80);
    fields_[static_cast<size_t>(i)] = edit;
    // Each column of parameters uses two grid columns, label then field, so the right-hand labels
    // are at grid column 2.
    const int c = 2 * kColumnOf[i];
    grid->addWidget(new QLabel(Tr(qel::res::kPmLabelFirst + static_cast<unsigned>(i)), this),
                    kRowOf[i], c);
    grid->addWidget(edit, kRowOf[i], c + 1);
  }
  // The minimum width on grid column 2, which holds the right-hand labels, keeps them clear of the
  // left-hand fields.
  grid->setColumnMinimumWidth(2, 180);
  layout->addLayout(grid);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void CDlgParametresQEL::accept() {
  qel::DeviceParameterTexts texts;
  for (size_t i = 0; i < texts.size(); ++i)
    texts[i] = fields_[i]->text().toStdString();
  // texts[i] comes from field i, in the same order that DeviceParameterTextsOf used to fill the
  // fields.
  qel::StoreDeviceParameters(doc_.Record(), texts);
  doc_.UpdateAllViews();
  doc_.SetModifiedFlag(true);
  QDialog::accept();
  // The confirmation message appears after the dialog has closed.
  qel::ShowMessage(qel::LoadString(qel::res::kPmApplied), qel::MessageIcon::Error);
}

} // namespace qelgui
