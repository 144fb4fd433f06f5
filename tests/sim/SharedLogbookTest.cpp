// Cabinets given the same logbook share one image; clearing one cabinet's
// logbook leaves the others' alone.
#include <gtest/gtest.h>

#include <vector>

#include "Cabinet.h"
#include "Logbook.h"

using namespace qelsim;

namespace {

constexpr double kNow = 1700000000.0;

// The default options are widened to the full buffer, and all 247 slave numbers get the same
// options, so every Logbook() reference must be to one vector.
TEST(SharedLogbook, SameOptionsShareOneImageOthersGetTheirOwn) {
  LogbookOptions full;
  full.registers = static_cast<int>(kMaxLogbookRegisters);
  std::vector<Cabinet> cabinets;
  // Reserving avoids relocating Cabinets during the 247 emplacements.
  cabinets.reserve(247);
  for (int slave = 1; slave <= 247; ++slave)
    cabinets.emplace_back(slave, full, kNow);
  const std::vector<uint16_t>& first = cabinets.front().Logbook();
  ASSERT_EQ(first.size(), kMaxLogbookRegisters);
  for (const Cabinet& c : cabinets)
    EXPECT_EQ(&c.Logbook(), &first) << "slave " << c.slave();

  LogbookOptions other = full;
  other.seed = 7;
  const Cabinet different(1, other, kNow);
  EXPECT_NE(&different.Logbook(), &first);
  // A different seed must give both a separate object and different contents.
  EXPECT_NE(different.Logbook(), first);
}

TEST(SharedLogbook, ClearingOneCabinetLeavesTheOthersWhole) {
  const LogbookOptions options{20, 3, 1, false, 260};
  Cabinet a(1, options, kNow), b(2, options, kNow);
  const std::vector<uint16_t> before = b.Logbook();
  ASSERT_FALSE(before.empty());
  // A return of 0 means the write was accepted; b must keep its copy, so clearing acts on one
  // cabinet and not on the shared image.
  ASSERT_EQ(a.Write(107, {0x0200}, kNow), 0); // clear a's logbook
  EXPECT_TRUE(a.Logbook().empty());
  EXPECT_EQ(b.Logbook(), before);
  std::vector<uint16_t> regs;
  // Registers 8000 and 8001 give the logbook size: both are zero for a after clearing, and for b
  // the low word equals its logbook size.
  ASSERT_EQ(a.Read(8000, 2, kNow, regs), 0);
  EXPECT_EQ(regs, (std::vector<uint16_t>{0, 0}));
  ASSERT_EQ(b.Read(8000, 2, kNow, regs), 0);
  EXPECT_EQ(regs[1], before.size());
  // A cabinet made afterwards still finds the image.
  const Cabinet c(3, options, kNow);
  EXPECT_EQ(c.Logbook(), before);
}

} // namespace
