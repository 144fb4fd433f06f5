/*
 * Checks ProgramChoice, which maps the keys of a program page to day programs inside a
 * ConfigRecord, loads the chosen one into an editor and, when that editor holds unsaved edits,
 * asks through the user interface before switching or leaving. The fixture installs a UI stub that
 * answers from a queue and records each question, plus a view that counts document updates. Each
 * case can then check what was asked, what reached the record, the document's modified flag and
 * whether views were told.
 */
#include <gtest/gtest.h>

#include <deque>

#include "ParisRecord.h"
#include "TempDir.h"
#include "config/Document.h"
#include "platform/UserInterface.h"
#include "resources/Strings.h"
#include "schedule/ProgramChoice.h"

namespace qel {
namespace {

// Answers questions from a queue and keeps what was asked.
struct AnsweringUi : UserInterface {
  // Installing the stub in the constructor and removing it in the destructor ties the global UI
  // hook to this object's lifetime, so no later question reaches a destroyed stub.
  AnsweringUi() { SetUserInterface(this); }
  ~AnsweringUi() override { SetUserInterface(nullptr); }
  MessageAnswer ShowMessage(const std::string& text, MessageIcon, MessageButtons) override {
    asked.push_back(text);
    // An empty queue answers Yes, so a test only queues the answers that must differ from it.
    const MessageAnswer a = answers.empty() ? MessageAnswer::Yes : answers.front();
    if (!answers.empty()) answers.pop_front();
    return a;
  }
  std::deque<MessageAnswer> answers;
  std::vector<std::string> asked;
};

struct CountingView : DocumentObserver {
  void OnUpdate(CEclairagePublicDoc&) override { ++updates; }
  int updates = 0;
};

class ProgramChoiceTest : public testing::Test {
protected:
  // rec_ gets the Paris record here, after doc_ was built over it; the tests read rec_ to see what
  // writes through doc_ stored.
  ProgramChoiceTest() {
    rec_ = qeltest::ParisRecord();
    doc_.AddObserver(&view_);
  }
  // The destructor body runs before any member is destroyed, so the view leaves the observer list
  // while doc_ and view_ still exist.
  ~ProgramChoiceTest() override { doc_.RemoveObserver(&view_); }
  AnsweringUi ui_;
  ConfigRecord rec_{};
  CEclairagePublicDoc doc_{rec_};
  CountingView view_;
};

// The keys checked in this file fit one rule: device keys below 8 pick cycle key/2, its main
// program for even keys and its weekend program for odd ones, and keys 16-23 pick
// specialPrograms[key-16]. For key 5, 5/2 = 2 and 5 is odd, so it is
// deviceCycles[2].weekendProgram; key 8 lies in the gap.
TEST_F(ProgramChoiceTest, KeysOfBothPages) {
  EXPECT_EQ(ProgramChoice(ProgramSet::Device).Keys(),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23}));
  EXPECT_EQ(ProgramChoice(ProgramSet::Contactor).Keys(),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  ProgramChoice device(ProgramSet::Device);
  EXPECT_EQ(device.ProgramOf(rec_, 5), &rec_.deviceCycles[2].weekendProgram);
  EXPECT_EQ(device.ProgramOf(rec_, 18), &rec_.specialPrograms[2]);
  EXPECT_EQ(device.ProgramOf(rec_, 8), nullptr);
  EXPECT_EQ(device.Button(rec_, 5).label, "WE/Cycle 3");
}

// Each answer of the question before changing program.
TEST_F(ProgramChoiceTest, ChangingProgramWithEditsAsks) {
  // Each case restores this copy of cycle 2's main program and clears the modified flag, so edits
  // from the previous case cannot leak into it.
  const DayProgram before = rec_.deviceCycles[1].mainProgram;
  struct Case {
    MessageAnswer answer;
    int selectedAfter;
    int onOffsetStored;
    bool docModified;
  } cases[] = {
      {MessageAnswer::Cancel, 2, before.onOffset, false},
      {MessageAnswer::No, 4, before.onOffset, false},
      {MessageAnswer::Yes, 4, 15, true},
  };
  for (const Case& c : cases) {
    rec_.deviceCycles[1].mainProgram = before;
    doc_.SetModifiedFlag(false);
    ui_.asked.clear();
    ProgramChoice choice(ProgramSet::Device);
    ASSERT_TRUE(choice.Select(doc_, 2));
    EXPECT_TRUE(ui_.asked.empty()); // nothing edited yet
    choice.Editor().SetOnSign(OffsetSign::After);
    ASSERT_TRUE(choice.IsModified());
    const int updates = view_.updates;
    ui_.answers = {c.answer};
    // Select reports false only when the answer is Cancel; No and Yes both move to key 4.
    EXPECT_EQ(choice.Select(doc_, 4), c.answer != MessageAnswer::Cancel);
    ASSERT_EQ(ui_.asked.size(), 1u);
    // The question names the program being left, key 2, not the one being chosen.
    EXPECT_EQ(ui_.asked[0], "Le programme « Cycle 2 » a été modifié. Voulez-vous enregistrer les "
                            "modifications ?");
    EXPECT_EQ(choice.Selected(), c.selectedAfter);
    EXPECT_EQ(rec_.deviceCycles[1].mainProgram.onOffset, c.onOffsetStored);
    EXPECT_EQ(doc_.IsModified(), c.docModified);
    EXPECT_EQ(view_.updates > updates, c.docModified);
    // Cancel keeps the edits; otherwise the editor holds the new program.
    EXPECT_EQ(choice.IsModified(), c.answer == MessageAnswer::Cancel);
    if (c.answer != MessageAnswer::Cancel) {
      EXPECT_EQ(choice.Editor().NightStart(), rec_.deviceCycles[2].mainProgram.nightStart);
    }
  }
}

// ConfirmLeave asks only when the editor holds edits: Cancel refuses to leave and keeps them, and
// No allows leaving and reloads the stored program into the editor.
TEST_F(ProgramChoiceTest, LeavingAsksOnlyWithEdits) {
  ProgramChoice choice(ProgramSet::Device);
  EXPECT_TRUE(choice.ConfirmLeave(doc_)); // nothing selected
  ASSERT_TRUE(choice.Select(doc_, 17));
  EXPECT_TRUE(choice.ConfirmLeave(doc_));
  EXPECT_TRUE(ui_.asked.empty());
  ASSERT_TRUE(choice.Editor().StepNightStart(-30));
  ui_.answers = {MessageAnswer::Cancel};
  EXPECT_FALSE(choice.ConfirmLeave(doc_));
  EXPECT_TRUE(choice.IsModified());
  ui_.answers = {MessageAnswer::No};
  EXPECT_TRUE(choice.ConfirmLeave(doc_));
  EXPECT_FALSE(choice.IsModified());
  EXPECT_EQ(choice.Editor().NightStart(), rec_.specialPrograms[1].nightStart);
  // Pressing the selected program again keeps the edits without a question.
  ASSERT_TRUE(choice.Editor().StepNightStart(-30));
  ui_.asked.clear();
  EXPECT_TRUE(choice.Select(doc_, 17));
  EXPECT_TRUE(ui_.asked.empty());
  EXPECT_TRUE(choice.IsModified());
  EXPECT_EQ(choice.Caption(rec_), "Programme sélectionné : Programme 2");
}

// A contactor key can only be selected when its program has an active range; a refused Select
// leaves the selection at -1.
TEST_F(ProgramChoiceTest, ContactorProgramWithoutActiveRangeCannotBeChosen) {
  ProgramChoice choice(ProgramSet::Contactor);
  EXPECT_FALSE(choice.Button(rec_, 3).enabled);
  EXPECT_FALSE(choice.Select(doc_, 3));
  EXPECT_EQ(choice.Selected(), -1);
  // A period for program 3 with a nonzero activeDate makes key 3 selectable.
  rec_.contactorPeriods[0] = {3, 1000, 1000, 2000, 0};
  EXPECT_TRUE(choice.Select(doc_, 3));
  EXPECT_EQ(choice.Caption(rec_), "Programme du contacteur externe : Cont. Ext_3");
  // The last range switched off: the selection stays, its button greys.
  rec_.contactorPeriods[0].activeDate = 0;
  EXPECT_FALSE(choice.Button(rec_, 3).enabled);
  EXPECT_EQ(choice.Button(rec_, 3).colour, 0x9D9C9Du);
  EXPECT_EQ(choice.Selected(), 3);
  EXPECT_FALSE(choice.Select(doc_, 0));
  EXPECT_FALSE(choice.Select(doc_, 9));
}

// Apply writes the editor's times into the selected program through the document, marks the
// document modified, notifies views and clears the editor's own modified state. The record keeps
// an end as start plus duration, so SetNightEnd(2099) shows up as their sum.
TEST_F(ProgramChoiceTest, ApplyWritesTheProgramAndUpdatesTheViews) {
  ProgramChoice choice(ProgramSet::Device);
  ASSERT_TRUE(choice.Select(doc_, 1));
  ASSERT_TRUE(choice.Editor().SetNightEnd(2099));
  choice.Editor().SetOffSign(OffsetSign::None);
  const int updates = view_.updates;
  choice.Apply(doc_);
  const DayProgram& p = rec_.deviceCycles[0].weekendProgram;
  EXPECT_EQ(p.nightStart + p.nightDuration, 2099);
  EXPECT_EQ(p.offOffset, 0);
  EXPECT_TRUE(doc_.IsModified());
  EXPECT_GT(view_.updates, updates);
  EXPECT_FALSE(choice.IsModified());
}

} // namespace
} // namespace qel
