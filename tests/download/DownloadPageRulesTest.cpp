// What the download page lets start while a transfer or a download runs.
#include <gtest/gtest.h>

#include "transfer/DownloadPageRules.h"

namespace {

using qel::DownloadCommand;
using qel::DownloadFlags;

// The states a case can put the page in; kBusy stands for a busy page where neither the read flag
// nor the send flag is set.
enum Running { kNothing, kBusy, kReading, kSending, kLogbook };

// Maps one state onto all four flags so that every case gets a consistent set: reading or sending
// always brings busy with it, and a logbook download sets only logbookRunning. For example,
// kSending gives busy true, reading false, sending true and logbookRunning false.
void Set(DownloadFlags& f, Running r) {
  f.busy = r == kBusy || r == kReading || r == kSending;
  f.reading = r == kReading;
  f.sending = r == kSending;
  f.logbookRunning = r == kLogbook;
}

TEST(DownloadPageRules, WhatMayStartWhileSomethingRuns) {
  struct Case {
    Running running;
    DownloadCommand command;
    bool allowed;
  };
  // With nothing running, every command may start. Every other state refuses the command it is
  // paired with, including a second logbook download while one is already running.
  const Case cases[] = {
      {kNothing, DownloadCommand::ReadConfig, true},
      {kNothing, DownloadCommand::SendConfig, true},
      {kNothing, DownloadCommand::Logbook, true},
      {kNothing, DownloadCommand::ClearLogbook, true},
      {kNothing, DownloadCommand::CabinetClock, true},
      {kNothing, DownloadCommand::ChangePage, true},
      // A configuration transfer holds every command of the page.
      {kReading, DownloadCommand::ReadConfig, false},
      {kReading, DownloadCommand::SendConfig, false},
      {kSending, DownloadCommand::Logbook, false},
      {kSending, DownloadCommand::ChangePage, false},
      {kBusy, DownloadCommand::CabinetClock, false},
      {kBusy, DownloadCommand::ClearLogbook, false},
      // A download: no transfer, no clock, no page change, no second one.
      {kLogbook, DownloadCommand::ReadConfig, false},
      {kLogbook, DownloadCommand::SendConfig, false},
      {kLogbook, DownloadCommand::ClearLogbook, false},
      {kLogbook, DownloadCommand::CabinetClock, false},
      {kLogbook, DownloadCommand::ChangePage, false},
      {kLogbook, DownloadCommand::Logbook, false},
  };
  for (const Case& c : cases) {
    // A fresh flags object for each case, so that no flag set by an earlier case carries over.
    DownloadFlags f;
    Set(f, c.running);
    EXPECT_EQ(qel::MayStart(f, c.command), c.allowed)
        << "running " << c.running << ", command " << static_cast<int>(c.command);
  }
}

TEST(DownloadPageRules, FlagsAreClearedOnEveryWayOut) {
  DownloadFlags f;
  // Returns from inside the hold's scope, as a refused transfer does. Leaving the lambda must
  // still clear the flags that the hold set.
  auto refusedEarly = [&] {
    // The checks below show that the hold sets busy and the flag it points to for as long as it
    // lives.
    qel::BusyHold hold(f, &f.reading);
    EXPECT_TRUE(f.busy && f.reading);
    EXPECT_FALSE(qel::MayStart(f, DownloadCommand::SendConfig));
    return false; // e.g. the cabinet does not communicate
  };
  EXPECT_FALSE(refusedEarly());
  // After the early return, busy and reading are back to false, and sending was never touched.
  EXPECT_FALSE(f.busy || f.reading || f.sending);
  EXPECT_TRUE(qel::MayStart(f, DownloadCommand::ReadConfig));
  {
    // With a null pointer, the hold sets busy alone and clears it when the block ends.
    qel::BusyHold hold(f, nullptr);
    EXPECT_TRUE(f.busy);
  }
  EXPECT_FALSE(f.busy);
}

} // namespace
