// The downloaded logbook as the viewer shows it: days with their events,
// cells as in the export files, the charted quantities.
#include <gtest/gtest.h>

#include "LogbookFakes.h"
#include "TempDir.h"
#include "transfer/LogbookTable.h"

namespace {

using qeltest::LogbookBuilder;

constexpr uint32_t kDay = 1609459200; // 01/01/21 00:00, cabinet time

TEST(LogbookTable, EventsBelongToTheDayBeforeThem) {
  LogbookBuilder b;
  b.Day(kDay, 2).Event(7, kDay + 100, kDay + 200, 3).Event(0, kDay + 300, 0, 1);
  b.Day(kDay + 86400, 0);
  b.Day(kDay + 2 * 86400, 1).Event(10, kDay + 2 * 86400 + 60, kDay + 2 * 86400 + 120, 2);
  const qel::LogbookTable t = qel::CollectLogbook(b.words, 0);
  ASSERT_EQ(t.days.size(), 3u);
  ASSERT_EQ(t.events.size(), 3u);
  EXPECT_EQ(t.eventDay, (std::vector<size_t>{0, 0, 2}));
  EXPECT_FALSE(t.walk.corrupt);
}

TEST(LogbookTable, CellsAreTheExportFieldsWithoutPadding) {
  qeltest::ScopedLocale c("C");
  LogbookBuilder b;
  b.Day(kDay, 2).Event(10, kDay + 100, kDay + 200, 3, 1500, -250, 2750).Event(28, kDay, 0, 1);
  const qel::LogbookTable t = qel::CollectLogbook(b.words, 0);
  const std::vector<std::string> day = qel::DailyCells(t.days[0]);
  ASSERT_EQ(day.size(), 26u);
  EXPECT_EQ(day[0], "01/01/21  00:00:00");
  EXPECT_EQ(day[1], "1.01"); // value 1
  EXPECT_EQ(day[18], "18.18");
  EXPECT_EQ(day[19], "22.22"); // values 19..21 are not exported
  EXPECT_EQ(qel::EventCells(t.events[0]),
            (std::vector<std::string>{"JDB_DEPASSE_COURANT_MAITRE 0", "01/01/21  00:01:40",
                                      "01/01/21  00:03:20", "3", "1.50", "-0.25", "2.75"}));
  // Seen once: no end of its own; an unknown code is named so.
  const std::vector<std::string> unknown = qel::EventCells(t.events[1]);
  EXPECT_EQ(unknown[0], "inconnu");
  EXPECT_EQ(unknown[2], "-");
}

TEST(LogbookTable, ChartedQuantities) {
  LogbookBuilder b;
  b.Day(kDay, 0);
  const qel::LogbookTable t = qel::CollectLogbook(b.words, 0);
  // Active energy of the three phases (values 13, 14, 15) and value 25.
  EXPECT_NEAR(qel::DailyActiveEnergy(t.days[0]), 13.13 + 14.14 + 15.15, 1e-9);
  EXPECT_NEAR(qel::DailyLitHours(t.days[0]), 25.25, 1e-9);
}

} // namespace
