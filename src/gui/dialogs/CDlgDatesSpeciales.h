#pragma once
// The dates of one special program (1..8), single or every year, with its
// name, colour and active box (qel::SpecialProgramDates).
#include <QDialog>

#include "schedule/SpecialProgramDates.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qel {
class CEclairagePublicDoc;
}

namespace qelgui {

class ColourPicker;

class CDlgDatesSpeciales : public QDialog {
  Q_OBJECT
public:
  CDlgDatesSpeciales(qel::CEclairagePublicDoc& doc, int program, QWidget* parent = nullptr);
  void accept() override;

  QLineEdit* NameEdit() const { return name_; }
  ColourPicker* Colour() const { return colour_; }
  QCheckBox* ActiveBox() const { return active_; }
  QDateEdit* DatePicker() const { return date_; }
  QListWidget* List() const { return list_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* EveryYearButton() const { return everyYear_; }

private:
  void Sync();

  qel::CEclairagePublicDoc& doc_;
  qel::SpecialProgramDates model_;
  QLineEdit* name_ = nullptr;
  ColourPicker* colour_ = nullptr;
  QCheckBox* active_ = nullptr;
  QDateEdit* date_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* everyYear_ = nullptr;
};

} // namespace qelgui
