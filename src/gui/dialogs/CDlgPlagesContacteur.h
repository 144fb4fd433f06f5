#pragma once
// The date ranges of one external contactor program (1..8), single or every
// year, with its name, colour, active box and the contactor mode box common
// to every contactor program (qel::ContactorRanges). OK is refused while a
// range overlaps a range of another contactor program.
#include <QDialog>

#include "schedule/ContactorRanges.h"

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

class CDlgPlagesContacteur : public QDialog {
  Q_OBJECT
public:
  CDlgPlagesContacteur(qel::CEclairagePublicDoc& doc, int program, QWidget* parent = nullptr);
  void accept() override;

  QLineEdit* NameEdit() const { return name_; }
  ColourPicker* Colour() const { return colour_; }
  QCheckBox* ActiveBox() const { return active_; }
  QCheckBox* ModeBox() const { return mode_; }
  QDateEdit* StartPicker() const { return start_; }
  QDateEdit* EndPicker() const { return end_; }
  QListWidget* List() const { return list_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* EveryYearButton() const { return everyYear_; }

private:
  void Sync();

  qel::CEclairagePublicDoc& doc_;
  qel::ContactorRanges model_;
  QLineEdit* name_ = nullptr;
  ColourPicker* colour_ = nullptr;
  QCheckBox* active_ = nullptr;
  QCheckBox* mode_ = nullptr;
  QDateEdit* start_ = nullptr;
  QDateEdit* end_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* everyYear_ = nullptr;
};

} // namespace qelgui
