#pragma once
// The program's colours (COLORREF values, blue-green-red): caption 0x298A00,
// window background 0xBDBEC0, menus 0x545151 on 0xBDBEC0.
#include <QColor>
#include <cstdint>

class QApplication;

namespace qelgui {

inline QColor FromColorRef(uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

void ApplyTheme(QApplication& app);

} // namespace qelgui
