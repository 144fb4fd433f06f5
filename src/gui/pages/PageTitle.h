#pragma once
// The bold title line at the top of a page.
#include <QLabel>

#include "GuiText.h"

namespace qelgui {

inline QLabel* PageTitle(const QString& text, QWidget* parent) {
  auto* title = new QLabel(text, parent);
  title->setObjectName(QStringLiteral("pageTitle"));
  QFont f = title->font();
  f.setPointSize(f.pointSize() + 3);
  f.setBold(true);
  title->setFont(f);
  return title;
}

inline QLabel* PageTitle(unsigned text, QWidget* parent) {
  return PageTitle(Tr(text), parent);
}

} // namespace qelgui
