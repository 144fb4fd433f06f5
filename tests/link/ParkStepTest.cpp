// The poll thread between the exchanges of one foreground job: released,
// it stays parked for an exchange asked again at once, and resumes polling
// when none comes.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LinkTestSupport.h"

namespace {

using namespace linktest;

int StatusPolls(FakeLink& f) {
  int n = 0;
  for (const SentRequest& r : f.line().Requests())
    if (r.function == 3 && r.start == 100) ++n;
  return n;
}

TEST(ParkStep, ExchangesInARowKeepThePollThreadParked) {
  FakeLink f;
  {
    std::lock_guard g(f.line().lock());
    f.line().cabinets[1].registers[100] = 0x1234;
  }
  f.Start();
  ASSERT_TRUE(f.ConnectTo(1));
  const uint8_t bytes[2] = {1, 2};
  ASSERT_TRUE(f.link().WriteRegisters(4000, bytes, 2));
  f.line().ClearRequests();
  for (int i = 0; i < 10; ++i) {
    // A job's own work between its exchanges, well within a park step.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(f.link().WriteRegisters(4000, bytes, 2));
  }
  // Ten releases; a poll cycle after each would have asked for the status
  // block ten times (a loaded machine may let one or two slip in).
  EXPECT_LE(StatusPolls(f), 2);
  // Left alone, it polls again.
  EXPECT_TRUE(WaitFor([&] { return StatusPolls(f) > 2; }));
}

} // namespace
