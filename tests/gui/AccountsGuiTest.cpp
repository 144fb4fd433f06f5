/*
 * GUI tests for the account dialogs, and for the rights that follow the logged-in user's level.
 * They run on the fixture's user store, recording UI and main frame. On accept, each dialog checks
 * its fields. When a check fails, the dialog stays open, shows a message through the recording UI
 * and selects the text to retype. When all checks pass, it closes as Accepted and updates the
 * store.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "GuiFixture.h"
#include "dialogs/AccountDialogs.h"
#include "pages/CEclairagePublicView.h"

using namespace qelgui;
using qeltest::GuiFixture;

using AccountsGui = GuiFixture;

TEST_F(AccountsGui, LoginAcceptsOrSaysWhyAndStays) {
  struct Case {
    const char* name;
    const char* password;
    bool accepted;
    // A successful login sets the user's level: 1 for Superviseur, 2 for Operateur, 3 for
    // Technicien. A refused login leaves the level at 0. Both the name and the password are
    // case-sensitive.
    uint32_t level;
  } cases[] = {
      {"Superviseur", "WJ", true, 1}, {"Technicien", "tech", true, 3},
      {"Operateur", "op", true, 2},   {"Operateur", "OP", false, 0},
      {"Inconnu", "WJ", false, 0},    {"superviseur", "WJ", false, 0},
  };
  for (const Case& c : cases) {
    // The messages are cleared so that Said only sees what this case produced.
    ui.messages.clear();
    LoginDialog dlg(users);
    // The dialog is shown so that isVisible can tell whether accept closed it.
    dlg.show();
    dlg.NameEdit()->setText(QString::fromUtf8(c.name));
    dlg.PasswordEdit()->setText(QString::fromUtf8(c.password));
    dlg.accept();
    EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted) << c.name << "/" << c.password;
    EXPECT_EQ(users.CurrentLevel(), c.level) << c.name;
    if (!c.accepted) {
      EXPECT_TRUE(dlg.isVisible());
      EXPECT_TRUE(ui.Said(qel::res::kLoginFailed));
      EXPECT_EQ(dlg.NameEdit()->selectedText(), QString::fromUtf8(c.name));
    } else {
      EXPECT_TRUE(ui.messages.empty());
    }
  }
  LoginDialog dlg(users);
  // Both fields accept at most 20 characters.
  EXPECT_EQ(dlg.NameEdit()->maxLength(), 20);
  EXPECT_EQ(dlg.PasswordEdit()->maxLength(), 20);
}

TEST_F(AccountsGui, AccentedNamesTravelAsWindows1252) {
  // The store holds the name and password in Windows-1252. The dialog converts the typed Unicode
  // text, so Hélène logs in at level 3.
  users.AddUser("H\xE9l\xE8ne", "\xE9t\xE9", qel::kLevelTechnician);
  LoginDialog dlg(users);
  dlg.NameEdit()->setText(QStringLiteral("Hélène"));
  dlg.PasswordEdit()->setText(QStringLiteral("été"));
  dlg.accept();
  EXPECT_EQ(users.CurrentLevel(), 3u);
}

TEST_F(AccountsGui, RightsByLevel) {
  struct Case {
    const char* user;
    const char* password;
    bool configuration, manage;
  } cases[] = {{"Superviseur", "WJ", true, true},
               {"Operateur", "op", false, false},
               {"Technicien", "tech", true, false}};
  for (const Case& c : cases) {
    // The old window is dropped so that Frame builds a new one logged in as this user.
    frame.reset();
    CMainFrame& f = Frame(c.user, c.password);
    auto* main = static_cast<CEclairagePublicView*>(f.FindPage(1));
    // Button 1002 on page 1 is enabled only for Superviseur and Technicien.
    EXPECT_EQ(main->Button(1002)->isEnabled(), c.configuration) << c.user;
    EXPECT_EQ(f.Command(cmd::kAddUser)->isEnabled(), c.manage) << c.user;
    EXPECT_EQ(f.Command(cmd::kDeleteUser)->isEnabled(), c.manage) << c.user;
    // Every level may change its own password.
    EXPECT_TRUE(f.Command(cmd::kChangePassword)->isEnabled()) << c.user;
  }
}

TEST_F(AccountsGui, AddUserChecksTheName) {
  users.Login("Superviseur", "WJ");
  AddUserDialog dlg(users);
  dlg.show();
  dlg.PasswordEdit()->setText(QStringLiteral("pw"));
  // With an empty name, accept is refused before any duplicate check.
  dlg.accept();
  EXPECT_TRUE(ui.Said(qel::res::kEmptyUserName));
  dlg.NameEdit()->setText(QStringLiteral("Technicien"));
  dlg.accept();
  EXPECT_TRUE(ui.Said(qel::res::kDuplicateUserName));
  EXPECT_EQ(dlg.NameEdit()->selectedText(), QStringLiteral("Technicien"));
  EXPECT_TRUE(dlg.isVisible());

  dlg.NameEdit()->setText(QStringLiteral("Nouveau"));
  dlg.LevelChoice()->setCurrentIndex(1); // second choice: level 3
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(users.Users().at("Nouveau").level, 3u);
  // The stored hash is derived from the name, the password and the level.
  EXPECT_EQ(users.Users().at("Nouveau").passwordHash, qel::PasswordHash("Nouveau", "pw", 3));
}

TEST_F(AccountsGui, DeleteUserListsEveryoneButTheSupervisor) {
  users.Login("Superviseur", "WJ");
  DeleteUserDialog dlg(users);
  // The two other accounts are listed, with the first row current. Accept deletes the current row
  // and never the supervisor.
  ASSERT_EQ(dlg.List()->count(), 2);
  EXPECT_EQ(dlg.List()->currentRow(), 0);
  for (int i = 0; i < dlg.List()->count(); ++i)
    EXPECT_NE(dlg.List()->item(i)->text(), QStringLiteral("Superviseur"));
  const std::string first = dlg.List()->item(0)->text().toStdString();
  dlg.accept();
  EXPECT_FALSE(users.Exists(first));
  EXPECT_TRUE(users.Exists("Superviseur"));
}

TEST_F(AccountsGui, ChangePasswordChecksOldAndConfirmation) {
  users.Login("Technicien", "tech");
  ChangePasswordDialog dlg(users);
  dlg.show();
  dlg.OldEdit()->setText(QStringLiteral("faux"));
  dlg.NewEdit()->setText(QStringLiteral("neuf"));
  dlg.ConfirmEdit()->setText(QStringLiteral("neuf"));
  // A wrong old password is refused, and the old text is selected for retyping.
  dlg.accept();
  EXPECT_TRUE(ui.Said(qel::res::kWrongPassword));
  EXPECT_EQ(dlg.OldEdit()->selectedText(), QStringLiteral("faux"));

  dlg.OldEdit()->setText(QStringLiteral("tech"));
  dlg.ConfirmEdit()->setText(QStringLiteral("neu"));
  // A mismatched confirmation is refused and the password stays unchanged.
  dlg.accept();
  EXPECT_TRUE(ui.Said(qel::res::kPasswordMismatch));
  EXPECT_TRUE(users.CheckCurrentPassword("tech"));

  dlg.ConfirmEdit()->setText(QStringLiteral("neuf"));
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  // Only when all three fields agree is the new password stored.
  EXPECT_TRUE(users.CheckCurrentPassword("neuf"));
}
