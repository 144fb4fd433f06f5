/*
 * Lays out the lamp price dialog with one line edit per price line. The edits are grouped into
 * three boxes of lamp types and labelled with each line's power; they are filled from the file at
 * readPath and written to writePath on OK. The model owns the texts: accept copies every edit back
 * into it before the model validates and writes.
 */
#include "dialogs/CDlgPrixLampe.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "GuiText.h"
#include "platform/DataFolder.h"
#include "platform/UserInterface.h"
#include "text/Format.h"

namespace qelgui {

CDlgPrixLampe::CDlgPrixLampe(std::string readPath, std::string writePath, QWidget* parent)
    : QDialog(parent), readPath_(std::move(readPath)), writePath_(std::move(writePath)) {
  setObjectName(QStringLiteral("CDlgPrixLampe"));
  setWindowTitle(Tr(qel::res::kPriceDialogTitle));
  std::string error;
  // A failed read still builds the dialog; RunLampPriceDialog checks Loaded and skips exec, so the
  // message shown here is all the user gets.
  loaded_ = model_.Open(readPath_, &error);
  if (!loaded_) qel::ShowMessage(error, qel::MessageIcon::Error);

  auto* layout = new QVBoxLayout(this);
  auto* hint = new QLabel(Tr(qel::res::kPriceDialogHint), this);
  layout->addWidget(hint);
  auto* columns = new QHBoxLayout;
  // Lines 0-4, 5-9 and 10-16: the three priced lamp types.
  const int firstLine[] = {0, 5, 10, qel::kPriceLineCount};
  // firstLine holds each type's first line plus kPriceLineCount as a fourth end mark, so type t
  // covers firstLine[t] up to firstLine[t+1]; type 2 runs from 10 to kPriceLineCount.
  for (int type = 0; type < 3; ++type) {
    auto* box = new QGroupBox(Tr(qel::res::kPriceDialogType0 + static_cast<unsigned>(type)), this);
    auto* form = new QFormLayout(box);
    for (int line = firstLine[type]; line < firstLine[type + 1]; ++line) {
      auto* edit = new QLineEdit(FromUtf8(model_.texts[static_cast<size_t>(line)]), box);
      edit->setObjectName(QStringLiteral("price%1").arg(line));
      edit->setMaximumWidth(90);
      edit->setAlignment(Qt::AlignRight);
      form->addRow(FromUtf8(qel::StrPrintf(qel::LoadString(qel::res::kPriceDialogPower),
                                           qel::kPriceLinePowers[line])),
                   edit);
      // edits_ is indexed by the same line number as model_.texts, which both the copy in accept
      // and the focus on a bad line rely on.
      edits_[static_cast<size_t>(line)] = edit;
    }
    columns->addWidget(box, 0, Qt::AlignTop);
  }
  layout->addLayout(columns);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void CDlgPrixLampe::accept() {
  for (int i = 0; i < qel::kPriceLineCount; ++i)
    model_.texts[static_cast<size_t>(i)] = edits_[static_cast<size_t>(i)]->text().toStdString();
  std::string error;
  int bad = -1;
  if (!model_.Ok(writePath_, &error, &bad)) {
    // Nothing written: the dialog stays open with what was typed.
    qel::ShowMessage(error, qel::MessageIcon::Warning);
    // bad stays -1 when Ok names no single line, and then the focus is left where it was.
    if (bad >= 0) {
      edits_[static_cast<size_t>(bad)]->setFocus();
      edits_[static_cast<size_t>(bad)]->selectAll();
    }
    return;
  }
  QDialog::accept();
}

void RunLampPriceDialog(QWidget* parent) {
  CDlgPrixLampe dlg(qel::ExistingDataPath(qel::kLampPricesFile),
                    qel::DataPath(qel::kLampPricesFile), parent);
  if (dlg.Loaded()) dlg.exec();
}

} // namespace qelgui
