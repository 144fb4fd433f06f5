/*
 * Draws a grey-outlined disc on a transparent square, filled green for the two in-service image
 * numbers and grey for any other number.
 */
#include "pages/StateImages.h"

#include <QPainter>

namespace qelgui {

QPixmap StateImage(unsigned image, int size) {
  const bool ready = image == 2417 || image == 2421;
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x51, 0x51, 0x54), 2));
  p.setBrush(ready ? QColor(0x00, 0x8A, 0x29) : QColor(0x9A, 0x9A, 0x9A));
  p.drawEllipse(QRectF(2, 2, size - 4, size - 4));
  return pm;
}

} // namespace qelgui
