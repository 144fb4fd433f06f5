#pragma once
// The frame shared by the dialogs that edit one program's list of dates
// (special dates, contactor ranges): name, colour and active box, the date
// pickers above the list, Add, Delete and "every year" beside it, OK and
// Cancel. `Model` (qel::SpecialProgramDates, qel::ContactorRanges) holds
// the rules; the dialog only shows its state and passes the clicks on. A
// dialog places its own pickers in row 0, columns 0-1, of Grid() and tells
// what Add does with them.
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cstdint>
#include <ctime>

#include "Accessibility.h"
#include "GuiText.h"
#include "config/Document.h"
#include "text/Format.h"
#include "widgets/ColourPicker.h"

namespace qelgui {

// A day picker ("dd/MM/yyyy", calendar popup, today) named `name`.
QDateEdit* MakeDayPicker(const QString& name, QWidget* parent);
// The picked day, at local midnight.
std::time_t PickedDay(const QDateEdit* edit);

template <class Model> class DateListDialog : public QDialog {
public:
  void accept() override {
    model_.name = name_->text().toStdString();
    model_.colour = colour_->Colour();
    model_.active = active_->isChecked();
    StoreOwnFields();
    if (!model_.Ok(doc_.Record())) {
      name_->setFocus();
      return;
    }
    QDialog::accept();
  }

  QLineEdit* NameEdit() const { return name_; }
  ColourPicker* Colour() const { return colour_; }
  QCheckBox* ActiveBox() const { return active_; }
  QListWidget* List() const { return list_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* EveryYearButton() const { return everyYear_; }

protected:
  // `title`: the resource of the window title, with the program number.
  DateListDialog(qel::CEclairagePublicDoc& doc, int program, const QString& objectName,
                 unsigned title, uint32_t defaultColour, QWidget* parent)
      : QDialog(parent), doc_(doc) {
    setObjectName(objectName);
    setWindowTitle(FromUtf8(qel::StrPrintf(qel::LoadString(title), program)));
    model_.Open(doc.Record(), program);
    auto* layout = new QVBoxLayout(this);
    form_ = new QFormLayout;
    name_ = new QLineEdit(FromUtf8(model_.name), this);
    name_->setObjectName(QStringLiteral("name"));
    name_->setMaxLength(19);
    form_->addRow(Tr(qel::res::kPropertiesName), name_);
    colour_ = new ColourPicker(model_.colour, defaultColour, this);
    colour_->setObjectName(QStringLiteral("colour"));
    form_->addRow(Tr(qel::res::kPeriodColour), colour_);
    active_ = new QCheckBox(Tr(qel::res::kPeriodActive), this);
    active_->setObjectName(QStringLiteral("active"));
    active_->setChecked(model_.active);
    form_->addRow(QString(), active_);
    layout->addLayout(form_);
    grid_ = new QGridLayout;
    layout->addLayout(grid_);
  }

  // Further rows under the active box.
  QFormLayout* Form() const { return form_; }
  QGridLayout* Grid() const { return grid_; }

  // After the pickers: Add, the list named `listName` with its caption,
  // Delete, "every year", OK and Cancel; then shows the model.
  void BuildList(const QString& listName, unsigned listCaption) {
    add_ = new QPushButton(Tr(qel::res::kPeriodAdd), this);
    add_->setObjectName(QStringLiteral("add"));
    grid_->addWidget(add_, 0, 2);
    grid_->addWidget(new QLabel(Tr(listCaption), this), 1, 0, Qt::AlignTop);
    list_ = new QListWidget(this);
    list_->setObjectName(listName);
    list_->setMinimumHeight(150);
    grid_->addWidget(list_, 1, 1, 3, 1);
    delete_ = new QPushButton(Tr(qel::res::kPeriodDelete), this);
    delete_->setObjectName(QStringLiteral("delete"));
    grid_->addWidget(delete_, 1, 2);
    everyYear_ = new QPushButton(Tr(qel::res::kPeriodEveryYear), this);
    everyYear_->setObjectName(QStringLiteral("everyYear"));
    grid_->addWidget(everyYear_, 2, 2);
    grid_->setRowStretch(3, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout()->addWidget(buttons);

    connect(add_, &QPushButton::clicked, this, [this] {
      AddPicked();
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

  // Shows the list and which commands apply (also when a picker moved).
  void Sync() {
    {
      const QSignalBlocker block(list_);
      list_->clear();
      for (const auto& entry : model_.Entries())
        list_->addItem(FromUtf8(Model::Label(entry)));
      list_->setCurrentRow(model_.Selection());
    }
    add_->setEnabled(CanAddPicked());
    delete_->setEnabled(model_.Selection() >= 0);
    everyYear_->setEnabled(model_.CanMakeEveryYear());
  }

  // Whether the picked days may be added, and adding them.
  virtual bool CanAddPicked() const = 0;
  virtual void AddPicked() = 0;
  // The dialog's own fields into the model, before OK checks it.
  virtual void StoreOwnFields() {}

  Model model_;

private:
  qel::CEclairagePublicDoc& doc_;
  QFormLayout* form_ = nullptr;
  QGridLayout* grid_ = nullptr;
  QLineEdit* name_ = nullptr;
  ColourPicker* colour_ = nullptr;
  QCheckBox* active_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* everyYear_ = nullptr;
};

} // namespace qelgui
