#pragma once
// A frame over its own document, accounts and data folder; message boxes
// are recorded and answered from a queue instead of shown.
#include <QApplication>
#include <QThread>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

#include "CMainFrame.h"
#include "TempDir.h"
#include "platform/DataFolder.h"
#include "platform/UserInterface.h"
#include "resources/Strings.h"
#include "users/CUser.h"

namespace qeltest {

struct RecordingUi : qel::UserInterface {
  std::vector<std::string> messages;
  std::vector<std::string> captions;      // "" for a message without one
  std::deque<qel::MessageAnswer> answers; // default: Ok / Yes
  qel::MessageAnswer ShowCaptionedMessage(const std::string& text, const std::string& caption,
                                          qel::MessageIcon icon,
                                          qel::MessageButtons buttons) override {
    const qel::MessageAnswer a = ShowMessage(text, icon, buttons);
    captions.back() = caption;
    return a;
  }
  qel::MessageAnswer ShowMessage(const std::string& text, qel::MessageIcon,
                                 qel::MessageButtons buttons) override {
    // GUI thread only: a test that lets the poll thread speak uses its own.
    EXPECT_EQ(QThread::currentThread(), qApp->thread()) << text;
    messages.push_back(text);
    captions.emplace_back();
    if (!answers.empty()) {
      const qel::MessageAnswer a = answers.front();
      answers.pop_front();
      return a;
    }
    return buttons == qel::MessageButtons::Ok ? qel::MessageAnswer::Ok : qel::MessageAnswer::Yes;
  }
  void PumpEvents() override { QCoreApplication::processEvents(); }
  bool Said(unsigned id) const {
    for (const auto& m : messages)
      if (m == qel::LoadString(id)) return true;
    return false;
  }
};

class GuiFixture : public ::testing::Test {
protected:
  GuiFixture() {
    qel::SetUserInterface(&ui);
    qel::SetDataFolder(dir.path().string());
    users.Load(false);
    users.AddUser("Operateur", "op", qel::kLevelOperator);
    users.AddUser("Technicien", "tech", qel::kLevelTechnician);
    doc.OnNewDocument();
  }
  ~GuiFixture() override {
    frame.reset();
    qel::SetDataFolder(".");
    qel::SetUserInterface(nullptr);
  }
  qelgui::CMainFrame& Frame(const char* user = "Superviseur", const char* password = "WJ") {
    if (!frame) {
      users.Login(user, password);
      frame = std::make_unique<qelgui::CMainFrame>(ctx);
      frame->show();
      QApplication::processEvents();
    }
    return *frame;
  }

  TempDir dir;
  RecordingUi ui;
  qel::UserList users{dir.file("password.txt")};
  qel::ConfigRecord record{};
  qel::CEclairagePublicDoc doc{record};
  qelgui::AppContext ctx{doc, users};
  std::unique_ptr<qelgui::CMainFrame> frame;
};

// Processes events until `done` or about five seconds.
template <typename F> bool WaitFor(F done) {
  for (int i = 0; i < 500 && !done(); ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(10);
  }
  return done();
}

} // namespace qeltest
