#pragma once
// Collects the messages the core shows, for the scope of a test.
#include <string>
#include <vector>

#include "platform/UserInterface.h"

namespace qeltest {

class RecordingUi : public qel::UserInterface {
public:
  RecordingUi() { qel::SetUserInterface(this); }
  ~RecordingUi() override { qel::SetUserInterface(nullptr); }
  qel::MessageAnswer ShowMessage(const std::string& text, qel::MessageIcon icon,
                                 qel::MessageButtons) override {
    messages.push_back(text);
    icons.push_back(icon);
    return qel::MessageAnswer::Ok;
  }
  std::vector<std::string> messages;
  std::vector<qel::MessageIcon> icons;
};

} // namespace qeltest
