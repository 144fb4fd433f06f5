// Assistive technology: every input of every screen the application shows
// (each registered page and each dialog of the screenshots) has a name, and
// the device list connects the cabinet selected, however it was selected.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "CMainFrame.h"
#include "GuiFixture.h"
#include "GuiText.h"
#include "Screenshots.h"
#include "SimLinkApp.h"
#include "dialogs/AccountDialogs.h"
#include "link/CDlgListeEquipements.h"
#include "pages/Page.h"

namespace {

QString AccessibleName(QWidget* w) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
  return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

// Part of a composite input that names itself (the editor of a spin box or
// combo box, a combo box's pop-up list, a view's headers, a calendar pop-up).
bool InsideComposite(QWidget* w, QWidget* top) {
  for (QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
    if (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p) ||
        qobject_cast<QCalendarWidget*>(p))
      return true;
  return qobject_cast<QHeaderView*>(w) != nullptr;
}

bool NeedsName(QWidget* w) {
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
      qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w))
    return true;
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
    return static_cast<QAbstractButton*>(w)->text().isEmpty();
  return false;
}

// "screen: Class 'objectName'" for each input of `top` without a name; on
// the main window only the visible page counts (the others are walked as
// their own screens).
QStringList UnnamedInputs(const QString& screen, QWidget& top) {
  QWidget* root = &top;
  if (auto* frame = qobject_cast<qelgui::CMainFrame*>(&top); frame && frame->VisiblePage())
    root = frame->VisiblePage();
  QStringList unnamed;
  QMap<QString, QWidget*> names; // a name shared by two fields names neither
  const QList<QWidget*> widgets = root->findChildren<QWidget*>();
  for (QWidget* w : widgets) {
    if (!NeedsName(w) || InsideComposite(w, root)) continue;
    const QString name = AccessibleName(w);
    if (!name.isEmpty() && !qobject_cast<QAbstractButton*>(w)) {
      if (QWidget* other = names.value(name)) {
        unnamed << QStringLiteral("%1: %2 '%3' and '%4' both named '%5'")
                       .arg(screen, QLatin1String(w->metaObject()->className()),
                            other->objectName(), w->objectName(), name);
      }
      names.insert(name, w);
    }
    if (name.isEmpty())
      unnamed << QStringLiteral("%1: %2 '%3'")
                     .arg(screen, QLatin1String(w->metaObject()->className()), w->objectName());
  }
  return unnamed;
}

} // namespace

TEST(AccessibilityGuiTest, EveryInputOfEveryScreenHasAName) {
  QTemporaryDir shots;
  QStringList unnamed;
  QStringList screens;
  qeltest::RecordingUi ui;
  qel::SetUserInterface(&ui);
  qelgui::RunScreenshots(shots.path(), QString(), [&](const QString& name, QWidget& screen) {
    screens << name;
    unnamed << UnnamedInputs(name, screen);
  });
  qel::SetUserInterface(nullptr);
  EXPECT_TRUE(screens.contains(QStringLiteral("dialog-device-list")));
  EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char('\n')).toStdString();
}

// The checker itself: a bare field is caught, a labelled one is not.
TEST(AccessibilityGuiTest, CheckerCatchesAnUnnamedField) {
  QWidget top;
  auto* bare = new QLineEdit(&top);
  bare->setObjectName(QStringLiteral("bare"));
  auto* named = new QLineEdit(&top);
  named->setAccessibleName(QStringLiteral("Nom"));
  new QCheckBox(QStringLiteral("Actif"), &top); // its text names it
  const QStringList unnamed = UnnamedInputs(QStringLiteral("t"), top);
  ASSERT_EQ(unnamed.size(), 1);
  EXPECT_EQ(unnamed[0], QStringLiteral("t: QLineEdit 'bare'"));
}

// A screen reader selects the third cabinet through the list's accessible
// interface (the current row stays on the first): "Se connecter" connects
// the third.
class AccessibleDeviceList : public qeltest::SimLinkApp {};

TEST_F(AccessibleDeviceList, ConnectsTheEntrySelectedThroughAccessibility) {
  ASSERT_GT(sim.port(), 0) << "simulateur non démarré";
  StartApplicationLink();
  QListWidget* list = ListWithCabinets(3);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->currentRow(), 0);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
  ASSERT_NE(iface, nullptr);
  QAccessibleInterface* cell = iface->child(2);
  ASSERT_NE(cell, nullptr);
  ASSERT_NE(cell->actionInterface(), nullptr);
  cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  ASSERT_EQ(list->currentRow(), 0); // only the selection moved
  ASSERT_TRUE(list->item(2)->isSelected());
  windows.DeviceList()->ConnectButton()->click();
  ASSERT_TRUE(qeltest::WaitLong([&] { return doc.deviceState.load() == 0; }));
  EXPECT_EQ(link->GetSelectedSlave(), 3);
}

// Deleting an account: the one selected by a screen reader goes, not the
// first of the list where the current row stayed.
class AccessibleAccounts : public qeltest::GuiFixture {};

TEST_F(AccessibleAccounts, DeleteUserDeletesTheEntrySelectedThroughAccessibility) {
  users.Login("Superviseur", "WJ");
  qelgui::DeleteUserDialog dlg(users);
  auto* list = dlg.findChild<QListWidget*>(QStringLiteral("users"));
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->count(), 2);
  ASSERT_EQ(list->currentRow(), 0);
  const std::string first = qelgui::ToAnsi(list->item(0)->text());
  const std::string second = qelgui::ToAnsi(list->item(1)->text());
  QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(list)->child(1);
  ASSERT_NE(cell, nullptr);
  cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  ASSERT_EQ(list->currentRow(), 0);
  dlg.accept();
  EXPECT_TRUE(users.Exists(first));
  EXPECT_FALSE(users.Exists(second));
}

// A menu command that opens a modal window returns first: assistive
// technology, which triggers the command and waits for the answer, is not
// held by the window's event loop.
class MenuDialogs : public qeltest::GuiFixture {};

TEST_F(MenuDialogs, ModalWindowOpensAfterTheCommandReturns) {
  qelgui::CMainFrame& f = Frame();
  for (int id : {qelgui::cmd::kAppAbout, qelgui::cmd::kAddUser, qelgui::cmd::kChangePassword}) {
    f.Command(id)->trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << id;
    QWidget* seen = nullptr;
    QTimer closer; // inside the window's own event loop once it runs
    QObject::connect(&closer, &QTimer::timeout, [&seen] {
      if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        seen = dlg;
        dlg->reject();
      }
    });
    closer.start(10);
    EXPECT_TRUE(qeltest::WaitFor([&] { return seen != nullptr; })) << id;
  }
}
