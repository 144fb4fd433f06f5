/*
 * Checks ParseTextTable, which splits CRLF-separated lines on tabs. The first line fixes the
 * column count, short rows are padded with empty cells and extra cells are dropped.
 */
#include <gtest/gtest.h>

#include "views/TextTable.h"

using namespace qel;

TEST(TextTable, FirstLineGivesTheColumnCount) {
  const TextTable t = ParseTextTable("Date\tHeure\tTension\r\n01/02\t10:00\r\n03/02\t11:00\t230\t"
                                     "extra\r\n\r\n04/02\t\t231");
  EXPECT_EQ(t.columns, 3u);
  using Row = std::vector<std::string>;
  ASSERT_EQ(t.rows.size(), 5u);
  EXPECT_EQ(t.rows[0], (Row{"Date", "Heure", "Tension"}));
  EXPECT_EQ(t.rows[1], (Row{"01/02", "10:00", ""}));
  EXPECT_EQ(t.rows[2], (Row{"03/02", "11:00", "230"}));
  EXPECT_EQ(t.rows[3], (Row{"", "", ""}));
  EXPECT_EQ(t.rows[4], (Row{"04/02", "", "231"}));
  // A blank line still yields a row of empty cells, but empty input yields no rows.
  EXPECT_EQ(ParseTextTable("").rows.size(), 0u);
}
