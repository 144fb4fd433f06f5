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
  qel::MessageAnswer ShowCaptionedMessage(const std::string& text, const std::string& caption,
                                          qel::MessageIcon icon,
                                          qel::MessageButtons buttons) override;
  // Dispatches events on the GUI thread only; other threads have none.
  void PumpEvents() override;

private:
  // Shown here, or on the GUI thread while the calling thread waits.
  qel::MessageAnswer Show(const std::string& text, const std::string& caption,
                          qel::MessageIcon icon, qel::MessageButtons buttons);
  qel::MessageAnswer ShowOnGuiThread(const std::string& text, const std::string& caption,
                                     qel::MessageIcon icon, qel::MessageButtons buttons);
};

} // namespace qelgui
