/*
 * Keeps the process-wide UserInterface in an atomic pointer and falls back to a static console
 * instance while none is installed; free ShowMessage forwards to whichever one is current.
 */
#include "platform/UserInterface.h"

#include <atomic>
#include <cstdio>

namespace qel {
namespace {

ConsoleUserInterface g_console;
std::atomic<UserInterface*> g_ui{nullptr};

} // namespace

UserInterface& Ui() {
  UserInterface* ui = g_ui.load();
  return ui ? *ui : g_console;
}

void SetUserInterface(UserInterface* ui) {
  g_ui.store(ui);
}

MessageAnswer ShowMessage(const std::string& text, MessageIcon icon, MessageButtons buttons) {
  return Ui().ShowMessage(text, icon, buttons);
}

MessageAnswer ConsoleUserInterface::ShowMessage(const std::string& text, MessageIcon,
                                                MessageButtons buttons) {
  std::fprintf(stderr, "%s\n", text.c_str());
  // YesNo and YesNoCancel answer Yes, Ok and OkCancel answer Ok; the icon is ignored.
  return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel ? MessageAnswer::Ok
                                                                              : MessageAnswer::Yes;
}

} // namespace qel
