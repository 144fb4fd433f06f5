/*
 * Edits one COLORREF colour. The swatch button shows the colour as its background with readable
 * text and opens the colour dialog, and the second button restores the stored default. Show only
 * repaints, while Pick repaints and emits Picked, so callers seed the widget with Show and hear
 * only user choices.
 */
#include "widgets/ColourPicker.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "GuiText.h"
#include "Theme.h"

namespace qelgui {

QString ContrastingText(const QColor& c) {
  // Weighted brightness on 0..255; e.g. pure blue (0,0,255) gives about 29, so white text, and
  // (200,200,200) gives 200, so black.
  const double luminance = 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
  return luminance < 140 ? QStringLiteral("white") : QStringLiteral("black");
}

ColourPicker::ColourPicker(uint32_t colour, uint32_t defaultColour, QWidget* parent)
    : QWidget(parent), colour_(colour), default_(defaultColour) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  swatch_ = new QPushButton(Tr(qel::res::kColourChoose), this);
  swatch_->setObjectName(QStringLiteral("swatch"));
  swatch_->setMinimumWidth(100);
  auto* byDefault = new QPushButton(Tr(qel::res::kColourDefault), this);
  byDefault->setObjectName(QStringLiteral("default"));
  row->addWidget(swatch_);
  row->addWidget(byDefault);
  row->addStretch();
  connect(swatch_, &QPushButton::clicked, this, &ColourPicker::Choose);
  connect(byDefault, &QPushButton::clicked, this, [this] { Pick(default_); });
  Show(colour);
}

void ColourPicker::Show(uint32_t colour) {
  colour_ = colour;
  const QColor c = FromColorRef(colour);
  swatch_->setStyleSheet(
      QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid #606060;"
                     " padding: 3px 8px; }")
          .arg(c.name(), ContrastingText(c)));
}

void ColourPicker::Pick(uint32_t colour) {
  Show(colour);
  emit Picked(colour);
}

void ColourPicker::Choose() {
  const QColor c = QColorDialog::getColor(FromColorRef(colour_), this);
  if (!c.isValid()) return;
  // Packs red in the low byte, then green, then blue, as COLORREF expects: pure red gives
  // 0x0000FF.
  Pick(static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 |
       static_cast<uint32_t>(c.blue()) << 16);
}

} // namespace qelgui
