#pragma once
// The bold title line at the top of a page.
#include <QLabel>

namespace qelgui {

inline QLabel* PageTitle(const QString& text, QWidget* parent) {
  auto* title = new QLabel(text, parent);
  QFont f = title->font();
  f.setPointSize(f.pointSize() + 3);
  f.setBold(true);
  title->setFont(f);
  return title;
}

} // namespace qelgui
