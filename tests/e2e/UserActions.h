#pragma once
// What the end-to-end steps do with the application's windows, as a user
// does it: choose a menu command, press a page's button, click, tick, type,
// answer a dialog; and qelctl run beside it for comparison.
#include <QMap>
#include <QString>
#include <QStringList>

#include "CMainFrame.h"
#include "pages/Page.h"

class QCheckBox;
class QListWidget;

namespace e2e {

// The visible main window, nullptr once it has closed.
qelgui::CMainFrame* Frame();
// A menu command as the user chooses it (from the event loop: it may open
// a modal window).
void Choose(int command);
// The child `name` of page `page`, nullptr when the page is not built.
template <typename T> T* On(int page, const char* name) {
  qelgui::CMainFrame* f = Frame();
  QWidget* p = f ? f->FindPage(page) : nullptr;
  return p ? p->findChild<T*>(QLatin1String(name)) : nullptr;
}
// The page `to`, reached from page `from` by its button `button`.
bool Reach(int to, int from, const char* button);
void Click(QWidget* w);
// A check box ticked with the space bar (a wide box's middle may be
// outside what a click toggles).
bool Tick(QCheckBox* box);
// OK of the dialog's button box, from the event loop (the dialog may refuse).
bool PressOk(QWidget* dialog);
// Text typed over a field's text as the keyboard does; Enter ends it when
// `enter` (in a dialog, Enter would press OK). Returns the field's text.
QString TypeOver(QWidget* field, const QString& text, bool enter = false);
// The row of `list` showing `text`, clicked.
bool ClickRow(QListWidget* list, const QString& text);
// `qelctl ARGS`: its "Libellé : valeur" lines, empty when it failed.
QMap<QString, QString> Qelctl(const QStringList& args);

} // namespace e2e
