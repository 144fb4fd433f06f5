#include "UserActions.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "E2eDriver.h"
#include "pages/Page.h"

namespace e2e {

using qelgui::CMainFrame;

CMainFrame* Frame() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<CMainFrame*>(w); f && f->isVisible()) return f;
  return nullptr;
}

// A menu command as the user chooses it (from the event loop: it may open
// a modal window).
void Choose(int command) {
  QMetaObject::invokeMethod(Frame()->Command(command), "trigger", Qt::QueuedConnection);
}

// The page `to`, reached from page `from` by its button `button`.
bool Reach(int to, int from, const char* button) {
  const int page = Frame()->CurrentPage();
  if (page == from) e2e::Press(Frame()->FindPage(from), QLatin1String(button));
  return page == to;
}

void Click(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton);
}

// A check box ticked with the space bar (a wide box's middle may be
// outside what a click toggles).
bool Tick(QCheckBox* box) {
  box->setFocus();
  if (!box->isChecked()) QTest::keyClick(box, Qt::Key_Space);
  return box->isChecked();
}

// OK of the dialog's button box, from the event loop (the dialog may refuse).
bool PressOk(QWidget* dialog) {
  auto* box = dialog ? dialog->findChild<QDialogButtonBox*>() : nullptr;
  QPushButton* ok = box ? box->button(QDialogButtonBox::Ok) : nullptr;
  if (!ok || !ok->isEnabled()) return false;
  QMetaObject::invokeMethod(ok, "click", Qt::QueuedConnection);
  return true;
}

// Text typed over a field's text as the keyboard does; Enter ends it when
// `enter` (in a dialog, Enter would press OK).
QString TypeOver(QWidget* field, const QString& text, bool enter) {
  field->setFocus();
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  for (const QChar c : text) {
    // QTest knows only ASCII keys; an accented letter comes as its text.
    if (c.unicode() < 0x80)
      QTest::keyClick(field, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  if (enter) QTest::keyClick(field, Qt::Key_Return);
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) return spin->text();
  if (auto* edit = qobject_cast<QLineEdit*>(field)) return edit->text();
  return {};
}

// The row of `list` showing `text`, clicked.
bool ClickRow(QListWidget* list, const QString& text) {
  const auto items = list->findItems(text, Qt::MatchExactly);
  if (items.isEmpty()) return false;
  list->scrollToItem(items.front());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(items.front()).center());
  return list->currentItem() == items.front();
}

// `qelctl ARGS`: its "Libellé : valeur" lines, empty when it failed.
QMap<QString, QString> Qelctl(const QStringList& args) {
  QProcess cli;
  cli.start(QStringLiteral(QEL_QELCTL_BINARY), args);
  QMap<QString, QString> values;
  if (!cli.waitForFinished(60000) || cli.exitCode() != 0) return values;
  for (const QString& line : QString::fromUtf8(cli.readAllStandardOutput()).split('\n')) {
    const qsizetype colon = line.indexOf(QLatin1String(" : "));
    if (colon > 0) values[line.left(colon).trimmed()] = line.mid(colon + 3).trimmed();
  }
  return values;
}

} // namespace e2e
