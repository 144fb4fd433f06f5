#include <gtest/gtest.h>

#include "energy/SimulationDates.h"

namespace qel {
namespace {

struct RangeCase {
  CalendarDate today;
  CalendarDate start, end;
};

class DefaultRange : public testing::TestWithParam<RangeCase> {};

TEST_P(DefaultRange, PickersStartOnTodayAndAYearLater) {
  const RangeCase& c = GetParam();
  const SimulationDateRange r = DefaultSimulationRange(c.today);
  EXPECT_EQ(r.start.year, c.start.year);
  EXPECT_EQ(r.start.month, c.start.month);
  EXPECT_EQ(r.start.day, c.start.day);
  EXPECT_EQ(r.end.year, c.end.year);
  EXPECT_EQ(r.end.month, c.end.month);
  EXPECT_EQ(r.end.day, c.end.day);
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultRange,
                         testing::Values(RangeCase{{2026, 12, 13}, {2026, 12, 13}, {2027, 12, 13}},
                                         // 29 February rolls over to 1 March of a common year.
                                         RangeCase{{2028, 2, 29}, {2028, 2, 29}, {2029, 3, 1}},
                                         RangeCase{{2035, 12, 31}, {2035, 12, 31}, {2036, 12, 31}},
                                         // A year later would leave the pickers' span: today twice.
                                         RangeCase{{2036, 6, 15}, {2036, 6, 15}, {2036, 6, 15}},
                                         // A clock outside the span starts from its nearest bound.
                                         RangeCase{{1999, 5, 5}, {2000, 1, 1}, {2001, 1, 1}},
                                         RangeCase{{2040, 1, 1}, {2036, 12, 31}, {2036, 12, 31}}));

} // namespace
} // namespace qel
