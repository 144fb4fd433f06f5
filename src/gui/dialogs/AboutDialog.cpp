/*
 * Builds the about box: a bold title three points larger than the default, the wrapped about text,
 * a smaller credit line that the mouse can select, and an Ok button that accepts.
 */
#include "dialogs/AboutDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "GuiText.h"

namespace qelgui {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Tr(qel::res::kAboutTitle));
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(Tr(qel::res::kAppTitle), this);
  QFont f = title->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 3);
  title->setFont(f);
  layout->addWidget(title);
  auto* text = new QLabel(Tr(qel::res::kAboutText), this);
  text->setWordWrap(true);
  layout->addWidget(text);
  // The municipality list's sources, as their licences ask.
  auto* credit = new QLabel(Tr(qel::res::kAboutCommunesCredit), this);
  credit->setObjectName(QStringLiteral("communesCredit"));
  credit->setWordWrap(true);
  // Selectable by mouse only, not editable.
  credit->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont small = credit->font();
  small.setPointSize(small.pointSize() - 1);
  credit->setFont(small);
  // A minimum width of 480 keeps the wrapped credit text from folding into a narrow column.
  credit->setMinimumWidth(480);
  layout->addWidget(credit);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

} // namespace qelgui
