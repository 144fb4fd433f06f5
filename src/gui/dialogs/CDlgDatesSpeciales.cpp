#include "dialogs/CDlgDatesSpeciales.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "Accessibility.h"
#include "GuiText.h"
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
} // namespace

CDlgDatesSpeciales::CDlgDatesSpeciales(qel::CEclairagePublicDoc& doc, int program, QWidget* parent)
    : QDialog(parent), doc_(doc) {
  setObjectName(QStringLiteral("CDlgDatesSpeciales"));
  setWindowTitle(FromUtf8(qel::StrPrintf(qel::LoadString(qel::res::kSpecialDatesTitle), program)));
  model_.Open(doc.Record(), program);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  name_ = new QLineEdit(FromUtf8(model_.name), this);
  name_->setObjectName(QStringLiteral("name"));
  name_->setMaxLength(19);
  form->addRow(Tr(qel::res::kPropertiesName), name_);
  colour_ = new ColourPicker(model_.colour, qel::SpecialProgramDates::DefaultColour(program), this);
  colour_->setObjectName(QStringLiteral("colour"));
  form->addRow(Tr(qel::res::kPeriodColour), colour_);
  active_ = new QCheckBox(Tr(qel::res::kPeriodActive), this);
  active_->setObjectName(QStringLiteral("active"));
  active_->setChecked(model_.active);
  form->addRow(QString(), active_);
  layout->addLayout(form);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(Tr(qel::res::kSpecialDatesDate), this), 0, 0);
  date_ = new QDateEdit(QDate::currentDate(), this);
  date_->setObjectName(QStringLiteral("date"));
  date_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  date_->setCalendarPopup(true);
  date_->setDateRange(QDate(1970, 1, 2), QDate(2037, 12, 31));
  grid->addWidget(date_, 0, 1);
  add_ = new QPushButton(Tr(qel::res::kPeriodAdd), this);
  add_->setObjectName(QStringLiteral("add"));
  grid->addWidget(add_, 0, 2);
  grid->addWidget(new QLabel(Tr(qel::res::kSpecialDatesList), this), 1, 0, Qt::AlignTop);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("dates"));
  list_->setMinimumHeight(150);
  grid->addWidget(list_, 1, 1, 3, 1);
  delete_ = new QPushButton(Tr(qel::res::kPeriodDelete), this);
  delete_->setObjectName(QStringLiteral("delete"));
  grid->addWidget(delete_, 1, 2);
  everyYear_ = new QPushButton(Tr(qel::res::kPeriodEveryYear), this);
  everyYear_->setObjectName(QStringLiteral("everyYear"));
  grid->addWidget(everyYear_, 2, 2);
  grid->setRowStretch(3, 1);
  layout->addLayout(grid);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  connect(date_, &QDateEdit::dateChanged, this, &CDlgDatesSpeciales::Sync);
  connect(add_, &QPushButton::clicked, this, [this] {
    model_.Add(Picked(date_));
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

void CDlgDatesSpeciales::Sync() {
  {
    const QSignalBlocker block(list_);
    list_->clear();
    for (const qel::SpecialDate& e : model_.Entries())
      list_->addItem(FromUtf8(qel::SpecialProgramDates::Label(e)));
    list_->setCurrentRow(model_.Selection());
  }
  add_->setEnabled(model_.CanAdd(Picked(date_)));
  delete_->setEnabled(model_.Selection() >= 0);
  everyYear_->setEnabled(model_.CanMakeEveryYear());
}

void CDlgDatesSpeciales::accept() {
  model_.name = name_->text().toStdString();
  model_.colour = colour_->Colour();
  model_.active = active_->isChecked();
  if (!model_.Ok(doc_.Record())) {
    name_->setFocus();
    return;
  }
  QDialog::accept();
}

} // namespace qelgui
