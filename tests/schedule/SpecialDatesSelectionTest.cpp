#include <gtest/gtest.h>

#include "ParisRecord.h"
#include "TempDir.h"
#include "schedule/SpecialProgramDates.h"

namespace qel {
namespace {

// The entry just added or moved is the one selected, also when the list
// had to grow (the first date of an empty list).
TEST(SpecialDatesSelection, FollowsTheEntryAddedOrMoved) {
  qeltest::ScopedTz tz("Europe/Paris");
  const ConfigRecord rec = qeltest::ParisRecord();
  SpecialProgramDates d;
  d.Open(rec, 4);
  ASSERT_EQ(d.Selection(), -1);
  ASSERT_TRUE(d.Add(MakeLocalTime(2026, 7, 14)));
  EXPECT_EQ(d.Selection(), 0);
  EXPECT_TRUE(d.CanMakeEveryYear());
  ASSERT_TRUE(d.Add(MakeLocalTime(2026, 5, 1)));
  EXPECT_EQ(d.Selection(), 0);
  ASSERT_TRUE(d.Add(MakeLocalTime(2026, 12, 25)));
  EXPECT_EQ(d.Selection(), 2);
  d.Select(0);
  d.MakeEveryYear(); // 1 May moves behind the single dates
  EXPECT_EQ(d.Selection(), 2);
  EXPECT_EQ(SpecialProgramDates::Label(d.Entries()[2]), "01/05 tous les ans");
}

} // namespace
} // namespace qel
