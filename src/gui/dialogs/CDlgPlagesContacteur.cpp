#include "dialogs/CDlgPlagesContacteur.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "Accessibility.h"
#include "GuiText.h"
#include "config/Defaults.h"
#include "config/Document.h"
#include "schedule/LocalTime.h"
#include "text/Format.h"
#include "widgets/ColourPicker.h"

namespace qelgui {

namespace {

std::time_t Picked(const QDateEdit* edit) {
  const QDate d = edit->date();
  return qel::MakeLocalTime(d.year(), d.month(), d.day());
}

QDateEdit* DatePicker(const char* name, QWidget* parent) {
  auto* edit = new QDateEdit(QDate::currentDate(), parent);
  edit->setObjectName(QLatin1String(name));
  edit->setDisplayFormat(QStringLiteral("dd'/'MM'/'yyyy"));
  edit->setCalendarPopup(true);
  edit->setDateRange(QDate(1970, 1, 2), QDate(2037, 12, 31));
  return edit;
}

} // namespace

CDlgPlagesContacteur::CDlgPlagesContacteur(qel::CEclairagePublicDoc& doc, int program,
                                           QWidget* parent)
    : QDialog(parent), doc_(doc) {
  setObjectName(QStringLiteral("CDlgPlagesContacteur"));
  setWindowTitle(
      FromUtf8(qel::StrPrintf(qel::LoadString(qel::res::kContactorRangesTitle), program)));
  model_.Open(doc.Record(), program);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  name_ = new QLineEdit(FromUtf8(model_.name), this);
  name_->setObjectName(QStringLiteral("name"));
  name_->setMaxLength(19);
  form->addRow(Tr(qel::res::kPropertiesName), name_);
  colour_ = new ColourPicker(model_.colour, qel::kContactorProgramColour, this);
  colour_->setObjectName(QStringLiteral("colour"));
  form->addRow(Tr(qel::res::kPeriodColour), colour_);
  active_ = new QCheckBox(Tr(qel::res::kPeriodActive), this);
  active_->setObjectName(QStringLiteral("active"));
  active_->setChecked(model_.active);
  form->addRow(QString(), active_);
  mode_ = new QCheckBox(Tr(qel::res::kContactorModeBox), this);
  mode_->setObjectName(QStringLiteral("contactorMode"));
  mode_->setChecked(model_.contactorMode);
  form->addRow(QString(), mode_);
  layout->addLayout(form);

  auto* grid = new QGridLayout;
  auto* pickers = new QHBoxLayout;
  pickers->addWidget(new QLabel(Tr(qel::res::kContactorRangesFrom), this));
  start_ = DatePicker("start", this);
  pickers->addWidget(start_);
  pickers->addWidget(new QLabel(Tr(qel::res::kContactorRangesTo), this));
  end_ = DatePicker("end", this);
  pickers->addWidget(end_);
  pickers->addStretch();
  grid->addLayout(pickers, 0, 0, 1, 2);
  add_ = new QPushButton(Tr(qel::res::kPeriodAdd), this);
  add_->setObjectName(QStringLiteral("add"));
  grid->addWidget(add_, 0, 2);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ranges"));
  list_->setMinimumHeight(150);
  grid->addWidget(new QLabel(Tr(qel::res::kContactorRangesList), this), 1, 0, Qt::AlignTop);
  grid->addWidget(list_, 1, 1, 3, 1);
  delete_ = new QPushButton(Tr(qel::res::kPeriodDelete), this);
  delete_->setObjectName(QStringLiteral("delete"));
  grid->addWidget(delete_, 1, 2);
  everyYear_ = new QPushButton(Tr(qel::res::kPeriodEveryYear), this);
  everyYear_->setObjectName(QStringLiteral("everyYear"));
  grid->addWidget(everyYear_, 2, 2);
  grid->setRowStretch(3, 1);
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  connect(start_, &QDateEdit::dateChanged, this, &CDlgPlagesContacteur::Sync);
  connect(end_, &QDateEdit::dateChanged, this, &CDlgPlagesContacteur::Sync);
  connect(add_, &QPushButton::clicked, this, [this] {
    model_.Add(Picked(start_), Picked(end_));
    Sync();
  });
  connect(delete_, &QPushButton::clicked, this, [this] {
    model_.Delete();
    Sync();
  });
  connect(everyYear_, &QPushButton::clicked, this, [this] {
    model_.MakeEveryYear();
    Sync();
  });
  // The entry selected, however it was (a screen reader moves no current row).
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
    model_.Select(SelectedRow(list_));
    Sync();
  });
  Sync();
}

void CDlgPlagesContacteur::Sync() {
  {
    const QSignalBlocker block(list_);
    list_->clear();
    for (const qel::ContactorRange& r : model_.Entries())
      list_->addItem(FromUtf8(qel::ContactorRanges::Label(r)));
    list_->setCurrentRow(model_.Selection());
  }
  add_->setEnabled(model_.CanAdd(Picked(start_), Picked(end_)));
  delete_->setEnabled(model_.CanDelete());
  everyYear_->setEnabled(model_.CanMakeEveryYear());
}

void CDlgPlagesContacteur::accept() {
  model_.name = name_->text().toStdString();
  model_.colour = colour_->Colour();
  model_.active = active_->isChecked();
  model_.contactorMode = mode_->isChecked();
  if (!model_.Ok(doc_.Record())) {
    name_->setFocus();
    return;
  }
  QDialog::accept();
}

} // namespace qelgui
