/*
 * Shows the core's messages as modal QMessageBoxes, converting the core's icon and button enums to
 * Qt's and the clicked button back. Calls made on the object's own thread show the box directly;
 * calls from any other thread are queued to that thread and block until the box is answered.
 */
#include "QtUserInterface.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include "GuiText.h"

namespace qelgui {

namespace {

QMessageBox::Icon IconOf(qel::MessageIcon icon) {
  switch (icon) {
  case qel::MessageIcon::Information:
    return QMessageBox::Information;
  case qel::MessageIcon::Warning:
    return QMessageBox::Warning;
  case qel::MessageIcon::Error:
    return QMessageBox::Critical;
  case qel::MessageIcon::Question:
    return QMessageBox::Question;
  case qel::MessageIcon::None:
    break;
  }
  // None, and any value not listed, shows no icon.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(qel::MessageButtons b) {
  switch (b) {
  case qel::MessageButtons::YesNo:
    return QMessageBox::Yes | QMessageBox::No;
  case qel::MessageButtons::YesNoCancel:
    return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  case qel::MessageButtons::OkCancel:
    return QMessageBox::Ok | QMessageBox::Cancel;
  case qel::MessageButtons::Ok:
    break;
  }
  // Ok, and any value not listed, offers only an Ok button.
  return QMessageBox::Ok;
}

} // namespace

qel::MessageAnswer QtUserInterface::ShowMessage(const std::string& text, qel::MessageIcon icon,
                                                qel::MessageButtons buttons) {
  // Captioned with the application title.
  return Show(text, qel::LoadString(qel::res::kAppTitle), icon, buttons);
}

qel::MessageAnswer QtUserInterface::ShowCaptionedMessage(const std::string& text,
                                                         const std::string& caption,
                                                         qel::MessageIcon icon,
                                                         qel::MessageButtons buttons) {
  return Show(text, caption, icon, buttons);
}

qel::MessageAnswer QtUserInterface::Show(const std::string& text, const std::string& caption,
                                         qel::MessageIcon icon, qel::MessageButtons buttons) {
  if (QThread::currentThread() == thread()) return ShowOnGuiThread(text, caption, icon, buttons);
  // A worker (the link's poll thread) waits for the answer. Whoever stops
  // that worker from the GUI thread keeps dispatching events meanwhile
  // (see StopLinkDispatching), so the box always gets shown.
  qel::MessageAnswer answer = qel::MessageAnswer::Cancel;
  // BlockingQueuedConnection makes this thread wait until the lambda has run on the object's
  // thread, which keeps the captured references valid; if it never runs, the answer stays Cancel.
  QMetaObject::invokeMethod(
      this, [&] { answer = ShowOnGuiThread(text, caption, icon, buttons); },
      Qt::BlockingQueuedConnection);
  return answer;
}

qel::MessageAnswer QtUserInterface::ShowOnGuiThread(const std::string& text,
                                                    const std::string& caption,
                                                    qel::MessageIcon icon,
                                                    qel::MessageButtons buttons) {
  QMessageBox box(IconOf(icon), FromUtf8(caption), FromUtf8(text), ButtonsOf(buttons),
                  QApplication::activeWindow());
  switch (box.exec()) {
  case QMessageBox::Yes:
    return qel::MessageAnswer::Yes;
  case QMessageBox::No:
    return qel::MessageAnswer::No;
  case QMessageBox::Ok:
    return qel::MessageAnswer::Ok;
  // Cancel, closing the box and any other button all report Cancel.
  default:
    return qel::MessageAnswer::Cancel;
  }
}

void QtUserInterface::PumpEvents() {
  // On any other thread it returns at once.
  if (QThread::currentThread() == thread()) QCoreApplication::processEvents();
}

} // namespace qelgui
