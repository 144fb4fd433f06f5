#pragma once
// The four account dialogs. Names and passwords are typed in UTF-8 and
// kept by the account list in Windows-1252.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace qel {
class UserList;
}

namespace qelgui {

inline constexpr int kAccountFieldLength = 20;

// Name and password; OK logs in or says why and stays open.
class LoginDialog : public QDialog {
  Q_OBJECT
public:
  LoginDialog(qel::UserList& users, QWidget* parent = nullptr);
  void accept() override;
  QLineEdit* NameEdit() const { return name_; }
  QLineEdit* PasswordEdit() const { return password_; }

private:
  qel::UserList& users_;
  QLineEdit* name_;
  QLineEdit* password_;
};

class AddUserDialog : public QDialog {
  Q_OBJECT
public:
  AddUserDialog(qel::UserList& users, QWidget* parent = nullptr);
  void accept() override;
  QLineEdit* NameEdit() const { return name_; }
  QLineEdit* PasswordEdit() const { return password_; }
  // 0: the first operator level (2), 1: the second (3).
  QComboBox* LevelChoice() const { return level_; }

private:
  qel::UserList& users_;
  QLineEdit* name_;
  QLineEdit* password_;
  QComboBox* level_;
};

class DeleteUserDialog : public QDialog {
  Q_OBJECT
public:
  DeleteUserDialog(qel::UserList& users, QWidget* parent = nullptr);
  void accept() override;
  QListWidget* List() const { return list_; }

private:
  qel::UserList& users_;
  QListWidget* list_;
};

class ChangePasswordDialog : public QDialog {
  Q_OBJECT
public:
  ChangePasswordDialog(qel::UserList& users, QWidget* parent = nullptr);
  void accept() override;
  QLineEdit* OldEdit() const { return old_; }
  QLineEdit* NewEdit() const { return new_; }
  QLineEdit* ConfirmEdit() const { return confirm_; }

private:
  qel::UserList& users_;
  QLineEdit* old_;
  QLineEdit* new_;
  QLineEdit* confirm_;
};

void RunAddUserDialog(qel::UserList& users, QWidget* parent);
void RunDeleteUserDialog(qel::UserList& users, QWidget* parent);
void RunChangePasswordDialog(qel::UserList& users, QWidget* parent);

} // namespace qelgui
