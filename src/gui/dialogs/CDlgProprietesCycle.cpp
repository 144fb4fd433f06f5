/*
 * Builds the cycle properties dialog over a CycleProperties model opened from the document's
 * record: a name, two colour pickers and a main/week-end radio pair per weekday. Each widget
 * change is pushed into the model as it happens, and the window title follows the model's caption.
 * accept stores the name once more before the model checks it and writes into the record.
 */
#include "dialogs/CDlgProprietesCycle.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "GuiText.h"
#include "config/Document.h"
#include "widgets/ColourPicker.h"

namespace qelgui {

CDlgProprietesCycle::CDlgProprietesCycle(qel::CEclairagePublicDoc& doc, int cycle, QWidget* parent)
    : QDialog(parent), doc_(doc) {
  setObjectName(QStringLiteral("CDlgProprietesCycle"));
  model_.Open(doc.Record(), cycle);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  name_ = new QLineEdit(FromUtf8(model_.Name()), this);
  name_->setObjectName(QStringLiteral("name"));
  name_->setMaxLength(19); // the record keeps a terminating NUL
  form->addRow(Tr(qel::res::kPropertiesName), name_);
  main_ = new ColourPicker(model_.MainColour(), model_.DefaultMainColour(), this);
  main_->setObjectName(QStringLiteral("mainColour"));
  form->addRow(Tr(qel::res::kPropertiesMainColour), main_);
  weekend_ = new ColourPicker(model_.WeekendColour(), model_.DefaultWeekendColour(), this);
  weekend_->setObjectName(QStringLiteral("weekendColour"));
  form->addRow(Tr(qel::res::kPropertiesWeekendColour), weekend_);
  layout->addLayout(form);

  auto* daysBox = new QGroupBox(Tr(qel::res::kPropertiesDays), this);
  auto* grid = new QGridLayout(daysBox);
  // Monday first on screen, as a French week reads; Sunday is weekday 0.
  for (int row = 0; row < 7; ++row) {
    // Rows 0..6 map to weekdays 1..6 and then 0, so Monday (d = 1) is row 0 and Sunday (d = 0)
    // lands on row 6.
    const int d = (row + 1) % 7;
    grid->addWidget(new QLabel(Tr(qel::res::kWeekdayFirst + static_cast<unsigned>(d)), daysBox),
                    row, 0);
    days_[d] = new QButtonGroup(daysBox);
    auto* main = new QRadioButton(Tr(qel::res::kPropertiesMain), daysBox);
    main->setObjectName(QStringLiteral("main%1").arg(d));
    auto* weekend = new QRadioButton(Tr(qel::res::kPropertiesWeekend), daysBox);
    weekend->setObjectName(QStringLiteral("weekend%1").arg(d));
    // The button ids encode the choice, 1 for main and 0 for week-end; the idClicked handler and
    // SetMainDay both depend on that.
    days_[d]->addButton(main, 1);
    days_[d]->addButton(weekend, 0);
    (model_.MainDay(d) ? main : weekend)->setChecked(true);
    grid->addWidget(main, row, 1);
    grid->addWidget(weekend, row, 2);
    connect(days_[d], &QButtonGroup::idClicked, this,
            [this, d](int id) { model_.SetMainDay(d, id == 1); });
  }
  grid->setColumnStretch(3, 1);
  layout->addWidget(daysBox);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  const auto caption = [this] { setWindowTitle(FromUtf8(model_.Caption())); };
  connect(name_, &QLineEdit::textEdited, this, [this, caption](const QString& text) {
    model_.SetName(text.toStdString());
    caption();
  });
  connect(main_, &ColourPicker::Picked, this, [this](uint32_t colour) {
    model_.SetMainColour(colour);
    // The week-end picker is redrawn from the model after the main colour is set, so it shows
    // whatever week-end colour the model now reports.
    weekend_->Show(model_.WeekendColour());
  });
  connect(weekend_, &ColourPicker::Picked, this,
          [this](uint32_t colour) { model_.SetWeekendColour(colour); });
  // Run once here so the title is set before any edit.
  caption();
}

void CDlgProprietesCycle::SetMainDay(int weekday, bool main) {
  // Clicking the button, rather than only checking it, emits idClicked, so the model is updated by
  // the same handler as a user click.
  days_[weekday]->button(main ? 1 : 0)->click();
}

void CDlgProprietesCycle::accept() {
  // Taken again here because textEdited is emitted only for user typing, not for text set by code.
  model_.SetName(name_->text().toStdString());
  if (!model_.Ok(doc_.Record())) {
    name_->setFocus();
    return;
  }
  QDialog::accept();
}

} // namespace qelgui
