/*
 * Builds a line edit followed by two small auto-repeating arrow buttons. It stores no value and
 * applies no rule: the arrows emit stepped with +1 or -1, and finishing an edit emits typed with
 * the shown text. The page then applies its rules and writes back the kept value through SetText.
 */
#include "widgets/SpinField.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "GuiText.h"

namespace qelgui {

namespace {

QToolButton* Arrow(Qt::ArrowType type, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setArrowType(type);
  // Holding an arrow down repeats clicked, and so repeats stepped.
  b->setAutoRepeat(true);
  b->setFixedSize(18, 12);
  // Without focus, clicking an arrow leaves focus in the edit, so it does not end editing and emit
  // typed.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

} // namespace

SpinField::SpinField(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  edit_ = new QLineEdit(this);
  edit_->setObjectName(name + QStringLiteral("Edit"));
  edit_->setMaximumWidth(70);
  edit_->setAlignment(Qt::AlignRight);
  row->addWidget(edit_);
  auto* arrows = new QVBoxLayout;
  arrows->setSpacing(0);
  up_ = Arrow(Qt::UpArrow, this);
  down_ = Arrow(Qt::DownArrow, this);
  up_->setObjectName(name + QStringLiteral("Up"));
  down_->setObjectName(name + QStringLiteral("Down"));
  // Arrows without text: a screen reader names them by what they do.
  up_->setAccessibleName(Tr(qel::res::kArrowUp));
  down_->setAccessibleName(Tr(qel::res::kArrowDown));
  arrows->addWidget(up_);
  arrows->addWidget(down_);
  row->addLayout(arrows);
  row->addStretch();
  connect(up_, &QToolButton::clicked, this, [this] { emit stepped(1); });
  connect(down_, &QToolButton::clicked, this, [this] { emit stepped(-1); });
  connect(edit_, &QLineEdit::editingFinished, this, [this] {
    // With an input mask the blanks ("_") count: "2_5 V" is 205 V.
    if (!edit_->isReadOnly()) emit typed(edit_->displayText());
  });
}

void SpinField::SetReadOnly(bool readOnly) {
  // Only the text is locked; the arrows stay usable.
  edit_->setReadOnly(readOnly);
}

} // namespace qelgui
