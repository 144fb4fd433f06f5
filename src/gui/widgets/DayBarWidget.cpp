/*
 * Paints one night as a bar spanning 1440 minutes from noon to noon, with ticks every three hours
 * and a colour legend. SetBar stores a copy of the bar and Clear only hides it. Both call
 * update(), so the next paint reflects the change. A plain grey bar is drawn while nothing is
 * shown.
 */
#include "widgets/DayBarWidget.h"

#include <QPainter>
#include <algorithm>

#include "GuiText.h"

namespace qelgui {

namespace {

QColor LevelColour(qel::LightLevel level) {
  switch (level) {
  case qel::LightLevel::Lit:
    return QColor(0xF5, 0xC4, 0x00);
  case qel::LightLevel::Reduced:
    return QColor(0xB0, 0x7A, 0x1C);
  case qel::LightLevel::Off:
    break;
  }
  return QColor(0x3C, 0x46, 0x5A);
}

} // namespace

DayBarWidget::DayBarWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("dayBar"));
  setMinimumHeight(74);
}

void DayBarWidget::SetBar(const qel::ProgramDayBar& bar) {
  bar_ = bar;
  shown_ = true;
  update();
}

void DayBarWidget::Clear() {
  shown_ = false;
  update();
}

void DayBarWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QFontMetrics fm(font());
  const int left = 8, right = width() - 8;
  const int top = 4, barHeight = 22;
  // Pixels per minute; e.g. a 436-pixel widget spans 420 pixels, so a segment from 0 to 360 fills
  // 105 pixels.
  const double scale = (right - left) / 1440.0;
  const QRect barRect(left, top, right - left, barHeight);
  if (!shown_) {
    p.fillRect(barRect, QColor(0xD8, 0xD8, 0xD8));
  } else {
    for (const qel::BarSegment& s : bar_.segments) {
      const int x0 = left + static_cast<int>(s.from * scale);
      const int x1 = left + static_cast<int>(s.to * scale);
      p.fillRect(QRect(x0, top, x1 - x0, barHeight), LevelColour(s.level));
    }
  }
  p.setPen(Qt::black);
  p.drawRect(barRect.adjusted(0, 0, -1, -1));
  // Hours every three hours, from noon to noon.
  for (int h = 0; h <= 24; h += 3) {
    const int x = left + static_cast<int>(h * 60 * scale);
    p.drawLine(x, top + barHeight, x, top + barHeight + 4);
    // Hour h after noon is labelled (12 + h) mod 24, zero-padded: h = 0 gives 12h, h = 12 gives
    // 00h, h = 24 gives 12h again.
    const QString label = QStringLiteral("%1h").arg((12 + h) % 24, 2, 10, QLatin1Char('0'));
    const int w = fm.horizontalAdvance(label);
    // Clamped so the first and last labels stay inside the widget.
    const int tx = std::clamp(x - w / 2, 0, width() - w);
    p.drawText(tx, top + barHeight + 6 + fm.ascent(), label);
  }
  // Legend.
  int x = left;
  const int y = top + barHeight + 10 + fm.height();
  const std::pair<qel::LightLevel, unsigned> legend[] = {
      {qel::LightLevel::Lit, qel::res::kBarLit},
      {qel::LightLevel::Reduced, qel::res::kBarReduced},
      {qel::LightLevel::Off, qel::res::kBarOff}};
  for (const auto& [level, text] : legend) {
    p.fillRect(QRect(x, y, 12, 12), LevelColour(level));
    p.drawRect(QRect(x, y, 12, 12).adjusted(0, 0, -1, -1));
    const QString t = Tr(text);
    p.drawText(x + 16, y + 11, t);
    // Each legend entry advances by swatch, gap and measured text width.
    x += 16 + fm.horizontalAdvance(t) + 18;
  }
}

} // namespace qelgui
