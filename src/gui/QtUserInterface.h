#pragma once
// Message boxes of the core shown with QMessageBox. Callable from any
// thread: a worker's call waits while the GUI thread shows the box.
#include <QObject>

#include "platform/UserInterface.h"

namespace qelgui {

class QtUserInterface : public QObject, public qel::UserInterface {
  Q_OBJECT
public:
  explicit QtUserInterface(QObject* parent = nullptr) : QObject(parent) {}
  qel::MessageAnswer ShowMessage(const std::string& text, qel::MessageIcon icon,
                                 qel::MessageButtons buttons) override;
  void PumpEvents() override;

private:
  qel::MessageAnswer ShowOnGuiThread(const std::string& text, qel::MessageIcon icon,
                                     qel::MessageButtons buttons);
};

} // namespace qelgui
