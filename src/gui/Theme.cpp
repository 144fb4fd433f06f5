/*
 * Gives the application the Fusion style, with window, highlight and menu colours taken from
 * COLORREF constants through FromColorRef.
 */
#include "Theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace qelgui {

namespace {
// FromColorRef reads the low byte as red, so 0x298A00 becomes red 0x00, green 0x8A, blue 0x29.
constexpr uint32_t kCaption = 0x298A00;
constexpr uint32_t kBackground = 0xBDBEC0;
constexpr uint32_t kMenuText = 0x545151;
constexpr uint32_t kMenuBackground = 0xBDBEC0;
} // namespace

void ApplyTheme(QApplication& app) {
  // If Fusion cannot be created, the current style stays and its standard palette is used.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
  QPalette pal = app.style()->standardPalette();
  pal.setColor(QPalette::Window, FromColorRef(kBackground));
  pal.setColor(QPalette::Highlight, FromColorRef(kCaption));
  pal.setColor(QPalette::HighlightedText, Qt::white);
  app.setPalette(pal);
  const QString menu = FromColorRef(kMenuBackground).name();
  const QString text = FromColorRef(kMenuText).name();
  const QString caption = FromColorRef(kCaption).name();
  app.setStyleSheet(QStringLiteral("QMenuBar, QMenu { background: %1; color: %2; }"
                                   "QMenuBar::item:selected, QMenu::item:selected "
                                   "{ background: %3; color: white; }"
                                   "QGroupBox { font-weight: bold; }")
                        .arg(menu, text, caption));
}

} // namespace qelgui
