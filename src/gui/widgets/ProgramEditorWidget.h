#pragma once
// The program buttons and the day program editor of the device cycle page
// and the external contactor page: choose a program, edit its switch-on and
// switch-off offsets and its reduced night interval, apply or reload. The
// rules live in qel::ProgramChoice and qel::ProgramEditor.
#include <QWidget>
#include <map>

#include "schedule/ProgramChoice.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace qel {
class CEclairagePublicDoc;
}

namespace qelgui {

class RuleSpinBox;

class ProgramEditorWidget : public QWidget {
  Q_OBJECT
public:
  ProgramEditorWidget(qel::ProgramSet set, qel::CEclairagePublicDoc& doc,
                      QWidget* parent = nullptr);

  qel::ProgramChoice& Choice() { return choice_; }
  // The program buttons, labels, colours and the editor from the record.
  void Refresh();
  // Another configuration: nothing selected any more.
  void Reset();
  // The question before leaving; true when the page may be left.
  bool ConfirmLeave();
  // Presses program button `key` (as a click would).
  bool SelectProgram(int key);
  void Apply();
  void Reload();

  QPushButton* ProgramButton(int key) const;
  QLabel* CaptionLabel() const { return caption_; }
  // A widget under the editor's buttons (the cycle page's drawing).
  void AddBelowEditor(QWidget* w);
  // The program being edited with the editor's unapplied values.
  bool WorkingProgram(qel::DayProgram& program);

signals:
  // The selection or a value of the editor changed.
  void ProgramChanged();

private:
  QWidget* BuildButtons();
  QWidget* BuildEditor();
  QWidget* OffsetRow(bool switchOn);
  void ShowValues();
  void Edited();

  qel::CEclairagePublicDoc& doc_;
  qel::ProgramChoice choice_;
  std::map<int, QPushButton*> buttons_;
  QLabel* caption_ = nullptr;
  QWidget* editor_ = nullptr;
  QButtonGroup* onSign_ = nullptr;
  QButtonGroup* offSign_ = nullptr;
  RuleSpinBox* onMagnitude_ = nullptr;
  RuleSpinBox* offMagnitude_ = nullptr;
  RuleSpinBox* nightStart_ = nullptr;
  RuleSpinBox* nightDuration_ = nullptr;
  RuleSpinBox* nightEnd_ = nullptr;
  QPushButton* apply_ = nullptr;
  QPushButton* reload_ = nullptr;
  QVBoxLayout* right_ = nullptr;
};

// Style of a coloured program button (COLORREF), with a frame when checked.
QString ProgramButtonStyle(uint32_t colour);

} // namespace qelgui
