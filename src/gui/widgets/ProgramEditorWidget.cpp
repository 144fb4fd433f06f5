/*
 * Connects a qel::ProgramChoice (the selection and its ProgramEditor) and the document to a
 * widget: program buttons on the left, and a caption, the offset and night editor, and
 * Apply/Reload on the right. Every user action goes to choice_ or its editor first. Refresh or
 * ShowValues then rewrite each control from the model, so the controls keep no state of their own.
 * The RuleSpinBox callbacks capture the editor inside choice_ by reference, which holds because
 * choice_ is a member. ProgramChanged follows selection, edits, apply and reload.
 */
#include "widgets/ProgramEditorWidget.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "GuiText.h"
#include "Theme.h"
#include "config/Document.h"
#include "schedule/ProgramEditorText.h"
#include "widgets/ColourPicker.h"
#include "widgets/RuleSpinBox.h"

namespace qelgui {

using qel::OffsetSign;
using qel::ProgramEditor;

// The COLORREF becomes the background, with a contrasting text colour. The checked button gets a
// thick black border because colour alone names the program, not whether it is selected.
QString ProgramButtonStyle(uint32_t colour) {
  const QColor c = FromColorRef(colour);
  const QString text = ContrastingText(c);
  return QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid #606060;"
                        " border-radius: 3px; padding: 3px 6px; }"
                        "QPushButton:checked { border: 3px solid black; font-weight: bold; }"
                        "QPushButton:disabled { color: #5a5a5a; }")
      .arg(c.name(), text);
}

ProgramEditorWidget::ProgramEditorWidget(qel::ProgramSet set, qel::CEclairagePublicDoc& doc,
                                         QWidget* parent)
    : QWidget(parent), doc_(doc), choice_(set) {
  setObjectName(QStringLiteral("programEditor"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(BuildButtons());
  // right_ is kept so AddBelowEditor can insert widgets before the trailing stretch added below.
  auto* right = right_ = new QVBoxLayout;
  caption_ = new QLabel(this);
  caption_->setObjectName(QStringLiteral("caption"));
  caption_->setWordWrap(true);
  QFont bold = caption_->font();
  bold.setBold(true);
  caption_->setFont(bold);
  right->addWidget(caption_);
  right->addWidget(BuildEditor());
  auto* actions = new QHBoxLayout;
  apply_ = new QPushButton(Tr(qel::res::kEditorApply), this);
  apply_->setObjectName(QStringLiteral("apply"));
  reload_ = new QPushButton(Tr(qel::res::kEditorReload), this);
  reload_->setObjectName(QStringLiteral("reload"));
  connect(apply_, &QPushButton::clicked, this, &ProgramEditorWidget::Apply);
  connect(reload_, &QPushButton::clicked, this, &ProgramEditorWidget::Reload);
  actions->addStretch();
  actions->addWidget(apply_);
  actions->addWidget(reload_);
  right->addLayout(actions);
  right->addStretch();
  row->addLayout(right, 1);
  // Runs last because ShowValues dereferences every control pointer created above.
  Refresh();
}

QWidget* ProgramEditorWidget::BuildButtons() {
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  const auto addGroup = [&](unsigned title, const std::vector<int>& keys, int columns) {
    auto* group = new QGroupBox(Tr(title), box);
    auto* grid = new QGridLayout(group);
    grid->setSpacing(4);
    int i = 0;
    for (int key : keys) {
      auto* b = new QPushButton(group);
      b->setObjectName(QStringLiteral("program%1").arg(key));
      b->setCheckable(true);
      // A click toggles the check, but SelectProgram's Refresh resets every button's check from
      // choice_.Selected(). So a refused selection leaves the button unchecked.
      b->setAutoExclusive(false);
      b->setMinimumWidth(110);
      connect(b, &QPushButton::clicked, this, [this, key] { SelectProgram(key); });
      buttons_[key] = b;
      // Fills row by row: with 2 columns, the sixth key (i = 5) lands at row 2, column 1.
      grid->addWidget(b, i / columns, i % columns);
      ++i;
    }
    column->addWidget(group);
  };
  const std::vector<int> keys = choice_.Keys();
  if (choice_.Set() == qel::ProgramSet::Device) {
    // For the Device set, the first eight keys form the cycle group and the rest the special
    // group, so Keys() must hold at least eight keys.
    addGroup(qel::res::kCycleProgramsGroup, {keys.begin(), keys.begin() + 8}, 2);
    addGroup(qel::res::kSpecialProgramsGroup, {keys.begin() + 8, keys.end()}, 2);
  } else {
    addGroup(qel::res::kContactorProgramsGroup, keys, 2);
  }
  column->addStretch();
  return box;
}

QWidget* ProgramEditorWidget::OffsetRow(bool switchOn) {
  auto* group =
      new QGroupBox(Tr(switchOn ? qel::res::kEditorSwitchOn : qel::res::kEditorSwitchOff), editor_);
  auto* row = new QHBoxLayout(group);
  auto* signs = new QButtonGroup(group);
  const char* prefix = switchOn ? "on" : "off";
  // Radio ids 0, 1 and 2 are cast straight to OffsetSign here, and ShowValues casts SignOf back to
  // an id. So this order must follow OffsetSign's values.
  const unsigned texts[] = {qel::res::kSignBefore, qel::res::kSignNone, qel::res::kSignAfter};
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(Tr(texts[i]), group);
    r->setObjectName(QStringLiteral("%1Sign%2").arg(QLatin1String(prefix)).arg(i));
    signs->addButton(r, i);
    row->addWidget(r);
  }
  row->addSpacing(12);
  row->addWidget(new QLabel(Tr(qel::res::kEditorOffset), group));
  auto* magnitude = new RuleSpinBox(group);
  magnitude->setObjectName(QStringLiteral("%1Magnitude").arg(QLatin1String(prefix)));
  magnitude->setMinimumWidth(80);
  row->addWidget(magnitude);
  row->addStretch();
  ProgramEditor& e = choice_.Editor();
  connect(signs, &QButtonGroup::idClicked, this, [this, switchOn, &e](int id) {
    const auto sign = static_cast<OffsetSign>(id);
    if (switchOn)
      e.SetOnSign(sign);
    else
      e.SetOffSign(sign);
    Edited();
  });
  magnitude->text = [&e, switchOn] {
    return FromUtf8(ProgramEditor::FormatOffset(switchOn ? e.OnOffset() : e.OffOffset()));
  };
  magnitude->onStep = [&e, switchOn](int steps, bool) {
    if (switchOn)
      e.StepOnMagnitude(steps);
    else
      e.StepOffMagnitude(steps);
  };
  magnitude->onTyped = [&e, switchOn](const QString& text) {
    // Text that does not parse, or a magnitude of 0 or less, changes nothing. RuleSpinBox's
    // Refresh then shows the model's value again.
    if (const auto v = qel::ParseEditorOffset(text.toStdString()); v && *v > 0) {
      if (switchOn)
        e.SetOnMagnitude(*v);
      else
        e.SetOffMagnitude(*v);
    }
  };
  connect(magnitude, &RuleSpinBox::Edited, this, &ProgramEditorWidget::Edited);
  (switchOn ? onSign_ : offSign_) = signs;
  (switchOn ? onMagnitude_ : offMagnitude_) = magnitude;
  return group;
}

QWidget* ProgramEditorWidget::BuildEditor() {
  editor_ = new QGroupBox(Tr(qel::res::kEditorGroup), this);
  // Greyed while no program is chosen, yet readable.
  editor_->setStyleSheet(QStringLiteral("*:disabled { color: #5a5a5a; }"));
  auto* column = new QVBoxLayout(editor_);
  column->addWidget(OffsetRow(true));

  auto* night = new QGroupBox(Tr(qel::res::kEditorNight), editor_);
  auto* row = new QHBoxLayout(night);
  ProgramEditor& e = choice_.Editor();
  const auto field = [&](unsigned label, const char* name) {
    row->addWidget(new QLabel(Tr(label), night));
    auto* s = new RuleSpinBox(night);
    s->setObjectName(QLatin1String(name));
    s->setMinimumWidth(85);
    row->addWidget(s);
    connect(s, &RuleSpinBox::Edited, this, &ProgramEditorWidget::Edited);
    return s;
  };
  // With the caret in the hours part, each arrow step moves by kMinutesPerHour minutes; otherwise
  // it moves by one minute.
  const auto step = [](bool hours, int steps) {
    return steps * (hours ? ProgramEditor::kMinutesPerHour : 1);
  };
  nightStart_ = field(qel::res::kEditorNightStart, "nightStart");
  nightStart_->text = [&e] { return FromUtf8(ProgramEditor::FormatTime(e.NightStart())); };
  nightStart_->onStep = [&e, step](int steps, bool hours) { e.StepNightStart(step(hours, steps)); };
  nightStart_->onTyped = [&e](const QString& text) {
    if (const auto v = qel::ParseEditorTime(text.toStdString())) qel::TypeNightStart(e, *v);
  };
  nightDuration_ = field(qel::res::kEditorNightDuration, "nightDuration");
  nightDuration_->text = [&e] { return FromUtf8(qel::FormatDuration(e.NightDuration())); };
  nightDuration_->onStep = [&e, step](int steps, bool hours) {
    e.StepNightDuration(step(hours, steps));
  };
  nightDuration_->onTyped = [&e](const QString& text) {
    if (const auto v = qel::ParseEditorTime(text.toStdString(), 24)) e.SetNightDuration(*v);
  };
  nightEnd_ = field(qel::res::kEditorNightEnd, "nightEnd");
  nightEnd_->text = [&e] { return FromUtf8(ProgramEditor::FormatTime(e.NightEnd())); };
  nightEnd_->onStep = [&e, step](int steps, bool hours) { e.StepNightEnd(step(hours, steps)); };
  nightEnd_->onTyped = [&e](const QString& text) {
    if (const auto v = qel::ParseEditorTime(text.toStdString())) qel::TypeNightEnd(e, *v);
  };
  row->addStretch();
  column->addWidget(night);
  column->addWidget(OffsetRow(false));
  return editor_;
}

QPushButton* ProgramEditorWidget::ProgramButton(int key) const {
  const auto it = buttons_.find(key);
  // Returns nullptr for a key with no button, including a negative Selected() when nothing is
  // chosen.
  return it == buttons_.end() ? nullptr : it->second;
}

void ProgramEditorWidget::Refresh() {
  const qel::ConfigRecord& rec = doc_.Record();
  for (auto& [key, b] : buttons_) {
    // The label, colour and enabled state all come from the record for this program set.
    const qel::ProgramButton look = choice_.Button(rec, key);
    b->setText(FromUtf8(look.label));
    b->setStyleSheet(ProgramButtonStyle(look.colour));
    b->setEnabled(look.enabled);
    b->setChecked(key == choice_.Selected());
  }
  // Focus is moved only when the widget is visible, so a hidden page does not take the keyboard.
  if (QPushButton* b = ProgramButton(choice_.Selected()); b && b->isEnabled() && isVisible())
    b->setFocus();
  // Edits in progress survive a refresh caused by another page.
  if (!choice_.IsModified()) choice_.Reload(rec);
  ShowValues();
}

void ProgramEditorWidget::Reset() {
  choice_.Reset();
  Refresh();
}

void ProgramEditorWidget::ShowValues() {
  // A negative Selected() means no program is chosen. The caption then shows the "no program" text
  // and the editor and its buttons are disabled.
  const bool selected = choice_.Selected() >= 0;
  const std::string caption = choice_.Caption(doc_.Record());
  caption_->setText(selected ? FromUtf8(caption) : Tr(qel::res::kNoProgramSelected));
  editor_->setEnabled(selected);
  apply_->setEnabled(selected);
  reload_->setEnabled(selected);
  const ProgramEditor& e = choice_.Editor();
  // Checks the radio whose id is the sign of the current offset, as set up in OffsetRow.
  onSign_->button(static_cast<int>(ProgramEditor::SignOf(e.OnOffset())))->setChecked(true);
  offSign_->button(static_cast<int>(ProgramEditor::SignOf(e.OffOffset())))->setChecked(true);
  // A zero offset leaves no magnitude to edit, so its field is disabled.
  onMagnitude_->setEnabled(e.OnOffset() != 0);
  offMagnitude_->setEnabled(e.OffOffset() != 0);
  for (RuleSpinBox* s : {onMagnitude_, offMagnitude_, nightStart_, nightDuration_, nightEnd_})
    s->Refresh();
}

void ProgramEditorWidget::Edited() {
  // Redisplays first, so the sign radios and the magnitude enabling match the edit before
  // listeners of ProgramChanged read the widget.
  ShowValues();
  emit ProgramChanged();
}

bool ProgramEditorWidget::ConfirmLeave() {
  // Refreshes whatever the choice decided, so the buttons and editor match the model before the
  // caller acts on ok.
  const bool ok = choice_.ConfirmLeave(doc_);
  Refresh();
  return ok;
}

bool ProgramEditorWidget::SelectProgram(int key) {
  // Select may refuse (ok false). Refresh still runs, so the clicked button's toggled check is
  // undone.
  const bool ok = choice_.Select(doc_, key);
  Refresh();
  emit ProgramChanged();
  return ok;
}

void ProgramEditorWidget::Apply() {
  choice_.Apply(doc_); // updates every view, this one included
  Refresh();
  emit ProgramChanged();
}

void ProgramEditorWidget::Reload() {
  choice_.Reload(doc_.Record());
  Refresh();
  emit ProgramChanged();
}

void ProgramEditorWidget::AddBelowEditor(QWidget* w) {
  // count() - 1 is the position of the trailing stretch, so each added widget goes after the
  // earlier ones and above the stretch.
  right_->insertWidget(right_->count() - 1, w);
}

bool ProgramEditorWidget::WorkingProgram(qel::DayProgram& program) {
  const qel::DayProgram* p = choice_.ProgramOf(doc_.Record(), choice_.Selected());
  if (!p) return false;
  program = *p;
  // Works on a copy of the editor, so the returned program gets the unapplied values while neither
  // the editor nor the document changes. Returns false when no program of the selection is found.
  ProgramEditor copy = choice_.Editor();
  copy.Apply(program);
  return true;
}

} // namespace qelgui
