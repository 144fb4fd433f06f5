#pragma once
// How the core speaks to the person at the keyboard: message boxes and the
// event pump. The Qt application installs its own; the command-line tool
// prints to stderr. Messages are UTF-8.
#include <string>

namespace qel {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class UserInterface {
public:
  virtual ~UserInterface() = default;
  // A modal message box; returns the button pressed.
  virtual MessageAnswer ShowMessage(const std::string& text, MessageIcon icon,
                                    MessageButtons buttons = MessageButtons::Ok) = 0;
  // The same with a caption of its own; an interface without captions
  // shows the text alone.
  virtual MessageAnswer ShowCaptionedMessage(const std::string& text, const std::string& caption,
                                             MessageIcon icon, MessageButtons buttons) {
    (void)caption;
    return ShowMessage(text, icon, buttons);
  }
  // Dispatches the window events already queued (between transfer chunks,
  // after opening a file). Nothing to do without windows.
  virtual void PumpEvents() {}
};

// The process-wide interface; never null (a console one by default).
UserInterface& Ui();
// Installs `ui` (not owned); nullptr restores the console one.
void SetUserInterface(UserInterface* ui);

// Shortcut for a plain message.
MessageAnswer ShowMessage(const std::string& text, MessageIcon icon = MessageIcon::None,
                          MessageButtons buttons = MessageButtons::Ok);
// A message with a caption.
inline MessageAnswer ShowMessage(const std::string& text, const std::string& caption,
                                 MessageIcon icon, MessageButtons buttons = MessageButtons::Ok) {
  return Ui().ShowCaptionedMessage(text, caption, icon, buttons);
}

// Console interface: writes messages to stderr, answers the default
// (Yes/Ok) to questions.
class ConsoleUserInterface : public UserInterface {
public:
  MessageAnswer ShowMessage(const std::string& text, MessageIcon icon,
                            MessageButtons buttons) override;
};

} // namespace qel
