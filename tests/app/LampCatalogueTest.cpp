/*
 * Tests LampCatalogue parsing: an entry is a name line, a count N, N skipped lines and one more
 * line, and names come back in file order. The cases cover CRLF line ends, a truncated last entry,
 * a missing final newline, trailing versus inner blank names, Windows-1252 bytes kept as they are,
 * and an empty file. Load of a missing file returns false and empties the catalogue.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "app/LampCatalogue.h"

using namespace qel;

namespace {

// Parses into a fresh catalogue and returns only the names.
std::vector<std::string> Parse(const std::string& text) {
  LampCatalogue c;
  c.Parse(text);
  return c.Names();
}

} // namespace

TEST(LampCatalogue, ReadsNameCountSkippedLinesAndOneMore) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> names;
  } cases[] = {
      {"an entry with N = 0 is three lines",
       "SHP 70\n0\nend\nSHP 100\n0\nend\n",
       {"SHP 70", "SHP 100"}},
      {"N data lines are skipped, even when they look like names",
       "Iodures\n2\n70\n150\nfin\nSodium\n1\n100\nfin\n",
       {"Iodures", "Sodium"}},
      {"Windows line ends",
       "Mercure\r\n1\r\n125\r\nfin\r\nLED\r\n0\r\nfin\r\n",
       {"Mercure", "LED"}},
      {"a last entry cut short still names its type", "Sodium\n3\n70\n", {"Sodium"}},
      {"no final line end", "A\n0\nx\nB", {"A", "B"}},
      {"trailing blank lines are not types", "A\n0\nx\n\n\r\n\n", {"A"}},
      {"a blank name inside the file keeps its bit", "A\n0\nx\n\n0\nx\nC\n0\nx\n", {"A", "", "C"}},
      {"Windows-1252 bytes are kept", "Cosmopolis \xE9tanche\n0\nx\n", {"Cosmopolis \xE9tanche"}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Parse(c.text), c.names) << c.what;
}

TEST(LampCatalogue, MissingFileGivesAnEmptyCatalogue) {
  qeltest::TempDir dir;
  LampCatalogue c;
  // Filled first, so the test shows that the failed Load empties an already filled catalogue.
  c.Parse("old\n0\nx\n");
  EXPECT_FALSE(c.Load(dir.file("typeslampe.txt")));
  EXPECT_EQ(c.Count(), 0u);

  qeltest::WriteBytes(dir.file("typeslampe.txt"), "SHP\n1\n100\nfin\n");
  EXPECT_TRUE(c.Load(dir.file("typeslampe.txt")));
  ASSERT_EQ(c.Count(), 1u);
  EXPECT_EQ(c.Name(0), "SHP");
}
