/*
 * Edits which device cycles are in use and which months each one governs, through a
 * qel::CycleAssignment model opened from the document's record. Every checkbox writes its change
 * into the model and then calls Sync, which redraws every box from the model, so the widgets keep
 * no state of their own. The properties buttons open a modal properties dialog that changes the
 * record at once. accept closes only when the model's Ok check on the record passes.
 */
#include "dialogs/CDlgAffectationCycles.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "GuiText.h"
#include "config/Document.h"
#include "dialogs/CDlgProprietesCycle.h"
#include "schedule/PeriodCalendar.h"
#include "widgets/ProgramEditorWidget.h"

namespace qelgui {

CDlgAffectationCycles::CDlgAffectationCycles(qel::CEclairagePublicDoc& doc, QWidget* parent)
    : QDialog(parent), doc_(doc) {
  setObjectName(QStringLiteral("CDlgAffectationCycles"));
  setWindowTitle(Tr(qel::res::kAssignmentTitle));
  // The model is filled from the record before any widget exists, so the Sync at the end of the
  // constructor shows the stored assignment.
  model_.Open(doc.Record());
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->addWidget(new QLabel(Tr(qel::res::kAssignmentCycle), this), 0, 0);
  grid->addWidget(new QLabel(Tr(qel::res::kAssignmentInUse), this), 0, 1);
  // The header row holds the cycle name, the in-use column, and then one column per month at grid
  // columns 2 to 13. Month m's text is the string id kMonthFirst + m.
  for (int m = 0; m < 12; ++m) {
    auto* label = new QLabel(Tr(qel::res::kMonthFirst + static_cast<unsigned>(m)), this);
    label->setAlignment(Qt::AlignCenter);
    grid->addWidget(label, 0, 2 + m);
  }
  for (int c = 0; c < qel::kDeviceCycleCount; ++c) {
    names_[c] = new QLabel(this);
    names_[c]->setMinimumWidth(110);
    grid->addWidget(names_[c], 1 + c, 0);
    inUse_[c] = new QCheckBox(this);
    inUse_[c]->setObjectName(QStringLiteral("inUse%1").arg(c));
    grid->addWidget(inUse_[c], 1 + c, 1, Qt::AlignCenter);
    // Each lambda captures c by value, so it keeps its own row. Sync runs after each change
    // because the model, not the toggled box, decides the new state of every box.
    connect(inUse_[c], &QCheckBox::toggled, this, [this, c](bool on) {
      model_.SetInUse(c, on);
      Sync();
    });
    for (int m = 0; m < 12; ++m) {
      auto* box = new QCheckBox(this);
      box->setObjectName(QStringLiteral("month%1_%2").arg(c).arg(m));
      months_[c][m] = box;
      grid->addWidget(box, 1 + c, 2 + m, Qt::AlignCenter);
      connect(box, &QCheckBox::toggled, this, [this, c, m](bool on) {
        model_.SetMonth(c, m, on);
        Sync();
      });
    }
    properties_[c] = new QPushButton(Tr(qel::res::kAssignmentProperties), this);
    properties_[c]->setObjectName(QStringLiteral("properties%1").arg(c));
    // Column 14 comes after the twelve month columns, which end at 2 + 11 = 13.
    grid->addWidget(properties_[c], 1 + c, 14);
    connect(properties_[c], &QPushButton::clicked, this, [this, c] { OpenProperties(c); });
  }
  layout->addLayout(grid);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  Sync();
}

void CDlgAffectationCycles::Sync() {
  for (int c = 0; c < qel::kDeviceCycleCount; ++c) {
    // Cycle c takes its label from device program button 2 * c, so cycle 1 uses button 2.
    const qel::ProgramButton look = *qel::DeviceProgramButton(doc_.Record(), 2 * c);
    names_[c]->setText(FromUtf8(look.label));
    // The button stylesheet is reused for the label by renaming its selector, so the name shows in
    // the main program's colour.
    names_[c]->setStyleSheet(ProgramButtonStyle(doc_.Record().deviceCycles[c].mainProgram.colour)
                                 .replace(QLatin1String("QPushButton"), QLatin1String("QLabel")));
    // Blocking signals stops setChecked from firing toggled, which would call SetInUse or SetMonth
    // and then Sync again from inside Sync.
    const QSignalBlocker block(inUse_[c]);
    inUse_[c]->setChecked(model_.InUse(c));
    for (int m = 0; m < 12; ++m) {
      const QSignalBlocker blockMonth(months_[c][m]);
      months_[c][m]->setChecked(model_.Month(c, m));
      // A month box can be checked and disabled at the same time; the model supplies both states.
      months_[c][m]->setEnabled(model_.MonthEnabled(c, m));
    }
  }
}

void CDlgAffectationCycles::OpenProperties(int cycle) {
  CDlgProprietesCycle dlg(doc_, cycle, this);
  if (dlg.exec() != QDialog::Accepted) return;
  // The properties are stored at once, whatever becomes of the months.
  doc_.SetModifiedFlag(true);
  // The views are refreshed, and Sync reads the names and colours again because the properties may
  // have changed them.
  doc_.UpdateAllViews();
  Sync();
}

void CDlgAffectationCycles::accept() {
  // A failed check keeps the dialog open. Ok is given the record, so the assignment is judged
  // against the current document.
  if (!model_.Ok(doc_.Record())) return;
  QDialog::accept();
}

} // namespace qelgui
