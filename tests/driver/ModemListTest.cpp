// The list of known modems and its comma-separated form for the link.
#include <gtest/gtest.h>

#include <cstring>

#include "TempDir.h"
#include "driver/ModbusDriver.h"
#include "driver/ModemList.h"

using namespace qel::driver;

// Each [section] names one modem. The file holds a comment line, a name with a comma, a section
// ending in CRLF, and an empty name. Only Alpha and Gamma survive, so a comma or an empty name
// drops the section.
TEST(ModemList, ReadsSectionsAndSkipsUnusableNames) {
  qeltest::TempDir dir;
  const std::string path = dir.file("modems.ini");
  qeltest::WriteBytes(path, "; comment\n[Alpha]\ninit=ATZ | AT&K3\ndial=ATDT\n"
                            "[Be,ta]\ninit=ATZ\n[Gamma]\r\n\n[]\ninit=X\n");
  std::vector<ModemEntry> list;
  ASSERT_TRUE(LoadModemList(path, list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "Alpha");
  // The init line is split at '|' and the blanks around each command are dropped.
  EXPECT_EQ(list[0].init, (std::vector<std::string>{"ATZ", "AT&K3"}));
  EXPECT_EQ(list[0].dial, "ATDT");
  EXPECT_EQ(list[1].name, "Gamma");
  // A section with no dial line gets "ATD".
  EXPECT_EQ(list[1].dial, "ATD");
  // An unknown name dials as a plain Hayes modem.
  EXPECT_EQ(FindModem(list, "Autre").init, (std::vector<std::string>{"ATZ", "ATE0V1"}));
  EXPECT_EQ(FindModem(list, "Alpha").dial, "ATDT");
  // A missing file returns false and leaves the list empty, not stale.
  EXPECT_FALSE(LoadModemList(dir.file("absent.ini"), list));
  EXPECT_TRUE(list.empty());
}

// Forty names of about 15 characters each need roughly 600 bytes, more than the 500-byte buffer,
// so only part of the list fits.
TEST(ModemList, FitsTheLinksBufferWithWholeNames) {
  std::vector<ModemEntry> list;
  for (int i = 0; i < 40; ++i)
    list.push_back({"Modem numero " + std::to_string(i), {}, "ATD"});
  char buffer[500];
  // The buffer is filled with 'x' first, so a missing terminator would make the text as long as
  // the buffer and fail the next check.
  std::memset(buffer, 'x', sizeof buffer);
  const int count = FormatModemList(list, buffer, sizeof buffer);
  const std::string text(buffer);
  ASSERT_LT(text.size(), sizeof buffer);
  // The returned count matches the names actually written: commas plus one.
  EXPECT_EQ(count, static_cast<int>(std::count(text.begin(), text.end(), ',')) + 1);
  EXPECT_LT(count, 40);
  EXPECT_EQ(text.substr(0, 30), "Modem numero 0,Modem numero 1,");
  // The text ends with the last digit of the last written name's number, so no name was cut off
  // halfway.
  EXPECT_EQ(text.back(), std::to_string(count - 1).back()); // the last name is whole
}

TEST(ModemList, DriverLeavesTheBufferAloneWithoutAList) {
  qeltest::TempDir dir;
  DriverSettings s;
  s.modemListPath = dir.file("absent.ini");
  ModbusDriver missing(s);
  // Sentinel content, which must still be there if the driver finds no list.
  char buffer[500] = "{";
  EXPECT_EQ(missing.GetModemList(buffer), 0);
  EXPECT_STREQ(buffer, "{");

  // The modem list from the source tree, which must yield at least one name and overwrite the
  // sentinel.
  s.modemListPath = std::string(QEL_SOURCE_DIR) + "/data/modems.ini";
  ModbusDriver shipped(s);
  const int count = shipped.GetModemList(buffer);
  EXPECT_GE(count, 1);
  EXPECT_EQ(std::string(buffer).find('{'), std::string::npos);
}
