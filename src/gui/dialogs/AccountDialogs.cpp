/*
 * Dialogs that log in, add, delete and change the password of accounts in a UserList held by
 * reference. Each overrides accept to check its input against the list first: a refusal shows an
 * error box, returns focus to the field at fault and keeps the dialog open, while only accepted
 * input changes the list and closes it. The Run functions open the add and delete dialogs only for
 * levels allowed to manage users.
 */
#include "dialogs/AccountDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "Accessibility.h"
#include "GuiText.h"
#include "platform/UserInterface.h"
#include "users/CUser.h"
#include "users/UserList.h"

namespace qelgui {

namespace {

// Line edit limited to kAccountFieldLength characters, given the object name passed in, and masked
// when secret.
QLineEdit* Field(QWidget* parent, const char* name, bool secret) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setMaxLength(kAccountFieldLength);
  if (secret) e->setEchoMode(QLineEdit::Password);
  return e;
}

QDialogButtonBox* OkCancel(QDialog* dlg) {
  auto* b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dlg);
  QObject::connect(b, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
  QObject::connect(b, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
  return b;
}

// Shows the message resource as an error box, then refocuses the field and, unless select is
// false, selects its text so the user can retype over it.
void Refuse(unsigned message, QLineEdit* focus, bool select = true) {
  qel::ShowMessage(qel::LoadString(message), qel::MessageIcon::Error);
  focus->setFocus();
  if (select) focus->selectAll();
}

} // namespace

LoginDialog::LoginDialog(qel::UserList& users, QWidget* parent) : QDialog(parent), users_(users) {
  setObjectName(QStringLiteral("LoginDialog"));
  setWindowTitle(Tr(qel::res::kLoginTitle));
  auto* layout = new QVBoxLayout(this);
  auto* prompt = new QLabel(Tr(qel::res::kLoginPrompt), this);
  prompt->setWordWrap(true);
  layout->addWidget(prompt);
  auto* form = new QFormLayout;
  name_ = Field(this, "name", false);
  password_ = Field(this, "password", true);
  form->addRow(Tr(qel::res::kUserNameLabel), name_);
  form->addRow(Tr(qel::res::kPasswordLabel), password_);
  layout->addLayout(form);
  layout->addWidget(OkCancel(this));
}

void LoginDialog::accept() {
  // Login returning 0 counts as failure; the dialog stays open.
  if (users_.Login(ToAnsi(name_->text()), ToAnsi(password_->text())) == 0) {
    Refuse(qel::res::kLoginFailed, name_);
    return;
  }
  QDialog::accept();
}

AddUserDialog::AddUserDialog(qel::UserList& users, QWidget* parent)
    : QDialog(parent), users_(users) {
  setObjectName(QStringLiteral("AddUserDialog"));
  setWindowTitle(Tr(qel::res::kAddUserTitle));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  name_ = Field(this, "name", false);
  password_ = Field(this, "password", true);
  level_ = new QComboBox(this);
  level_->setObjectName(QStringLiteral("level"));
  // Only operator and technician levels are offered; each item's data is the level that accept
  // stores.
  level_->addItem(Tr(qel::LevelNameResource(qel::kLevelOperator)), qel::kLevelOperator);
  level_->addItem(Tr(qel::LevelNameResource(qel::kLevelTechnician)), qel::kLevelTechnician);
  form->addRow(Tr(qel::res::kUserNameLabel), name_);
  form->addRow(Tr(qel::res::kPasswordLabel), password_);
  form->addRow(Tr(qel::res::kLevelLabel), level_);
  layout->addLayout(form);
  layout->addWidget(OkCancel(this));
}

void AddUserDialog::accept() {
  const std::string name = ToAnsi(name_->text());
  // Names are checked after conversion with ToAnsi, so an empty name or one the list already has
  // is refused before anything is added.
  if (name.empty()) return Refuse(qel::res::kEmptyUserName, name_);
  if (users_.Exists(name)) return Refuse(qel::res::kDuplicateUserName, name_);
  users_.AddUser(name, ToAnsi(password_->text()), level_->currentData().toUInt());
  QDialog::accept();
}

DeleteUserDialog::DeleteUserDialog(qel::UserList& users, QWidget* parent)
    : QDialog(parent), users_(users) {
  setObjectName(QStringLiteral("DeleteUserDialog"));
  setWindowTitle(Tr(qel::res::kDeleteUserTitle));
  auto* layout = new QVBoxLayout(this);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("users"));
  list_->setAccessibleName(AccessibleText(Tr(qel::res::kCurrentUserLabel)));
  for (const std::string& n : users_.ListUserNames())
    list_->addItem(FromAnsi(n));
  // The first account is preselected when the list is not empty.
  if (list_->count() > 0) list_->setCurrentRow(0);
  layout->addWidget(list_);
  layout->addWidget(OkCancel(this));
}

void DeleteUserDialog::accept() {
  // The account selected, whichever way it was (see Accessibility.h).
  if (const int row = SelectedRow(list_); row >= 0)
    users_.DeleteUser(ToAnsi(list_->item(row)->text()));
  QDialog::accept();
}

ChangePasswordDialog::ChangePasswordDialog(qel::UserList& users, QWidget* parent)
    : QDialog(parent), users_(users) {
  setObjectName(QStringLiteral("ChangePasswordDialog"));
  setWindowTitle(Tr(qel::res::kChangePasswordTitle));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  auto* user = new QLabel(FromAnsi(users_.CurrentName()), this);
  user->setObjectName(QStringLiteral("user"));
  // Name and level of the logged-in account are shown as fixed labels.
  auto* level = new QLabel(Tr(qel::LevelNameResource(users_.CurrentLevel())), this);
  level->setObjectName(QStringLiteral("level"));
  old_ = Field(this, "old", true);
  new_ = Field(this, "new", true);
  confirm_ = Field(this, "confirm", true);
  form->addRow(Tr(qel::res::kCurrentUserLabel), user);
  form->addRow(Tr(qel::res::kLevelLabel), level);
  form->addRow(Tr(qel::res::kOldPasswordLabel), old_);
  form->addRow(Tr(qel::res::kNewPasswordLabel), new_);
  form->addRow(Tr(qel::res::kConfirmPasswordLabel), confirm_);
  layout->addLayout(form);
  layout->addWidget(OkCancel(this));
}

void ChangePasswordDialog::accept() {
  // The old password is checked before new and confirmation are compared; a mismatch refocuses the
  // confirmation without selecting its text.
  if (!users_.CheckCurrentPassword(ToAnsi(old_->text())))
    return Refuse(qel::res::kWrongPassword, old_);
  if (new_->text() != confirm_->text()) return Refuse(qel::res::kPasswordMismatch, confirm_, false);
  users_.SetCurrentPassword(ToAnsi(new_->text()));
  QDialog::accept();
}

void RunAddUserDialog(qel::UserList& users, QWidget* parent) {
  // Returns without opening anything when the current level may not manage users.
  if (!qel::CanManageUsers(users.CurrentLevel())) return;
  AddUserDialog dlg(users, parent);
  dlg.exec();
}

void RunDeleteUserDialog(qel::UserList& users, QWidget* parent) {
  if (!qel::CanManageUsers(users.CurrentLevel())) return;
  DeleteUserDialog dlg(users, parent);
  dlg.exec();
}

void RunChangePasswordDialog(qel::UserList& users, QWidget* parent) {
  // Open to every level: it acts only on the current account.
  ChangePasswordDialog dlg(users, parent);
  dlg.exec();
}

} // namespace qelgui
