/*
 * Checks the text helpers: CP1252 conversion both ways, printf-style formatting and fixed-size
 * field copies, locale-dependent number parsing, and the resource string table. The French-locale
 * checks switch LC_ALL with ScopedLocale and skip when that locale is absent.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "resources/Strings.h"
#include "text/Cp1252.h"
#include "text/Format.h"
#include "text/Numbers.h"

using namespace qel;

TEST(Cp1252, RoundTripsEveryByte) {
  std::string all;
  // All 255 non-zero bytes, including 0x80 to 0x9F, must come back unchanged from a trip through
  // UTF-8.
  for (int b = 1; b < 256; ++b)
    all.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, ConvertsFrenchTextsAndMarksTheRest) {
  struct Case {
    const char* utf8;
    const char* ansi;
  } cases[] = {
      {"Département", "D\xE9partement"},
      {"€ œuvre", "\x80 \x9C"
                  "uvre"},
      {"Ça", "\xC7"
             "a"},
      {"日本", "??"},
      {"\xC3", "?"},     // truncated sequence
      {"a\x80z", "a?z"}, // stray continuation byte
  };
  // Characters outside CP1252 and malformed UTF-8 each become one '?', as the last three cases
  // show.
  for (const auto& c : cases)
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.ansi) << c.utf8;
  EXPECT_TRUE(FitsCp1252("Éclairage public « nuit »"));
  EXPECT_FALSE(FitsCp1252("Ω"));
}

TEST(Format, PrintfAndFields) {
  EXPECT_EQ(StrPrintf("%s : %d W (x%d)", "Lampe", 150, 3), "Lampe : 150 W (x3)");
  // A 600-character result must come back whole.
  EXPECT_EQ(StrPrintf("%s", std::string(600, 'a').c_str()).size(), 600u);
  char field[8];
  // With a field of 8 and a count of 5, the copy stops at 5; with a count of 50, it stops at 7,
  // leaving room for the terminator.
  CopyField(field, sizeof field, "abcdefghij", 5);
  EXPECT_STREQ(field, "abcde");
  CopyField(field, sizeof field, "abcdefghij", 50); // never past the field
  EXPECT_STREQ(field, "abcdefg");
  const char unterminated[4] = {'a', 'b', 'c', 'd'};
  // FieldText reads at most the given length, so an unterminated field yields all 4 bytes.
  EXPECT_EQ(FieldText(unterminated, 4), "abcd");
}

TEST(Numbers, FollowTheLocale) {
  EXPECT_EQ(ParseLong(" 42 "), 42);
  EXPECT_FALSE(ParseLong("4x"));
  EXPECT_FALSE(ParseLong(""));
  EXPECT_EQ(LeadingLong("12abc"), 12);
  EXPECT_EQ(LeadingLong("abc"), 0);
  {
    qeltest::ScopedLocale c("C");
    EXPECT_EQ(ParseLocaleDouble("3.5"), 3.5);
    // In the C locale a comma is not a decimal point, so the string is refused rather than read as
    // 3.
    EXPECT_FALSE(ParseLocaleDouble("3,5"));
  }
  qeltest::ScopedLocale fr("fr_FR.UTF-8");
  if (!fr.ok()) GTEST_SKIP() << "fr_FR.UTF-8 absent (./test.sh le génère)";
  EXPECT_EQ(LocaleDecimalPoint(), ',');
  EXPECT_EQ(ParseLocaleDouble("3,5"), 3.5);
  EXPECT_FALSE(ParseLocaleDouble("3.5"));
  // StrPrintf follows the locale too, so 0.25 prints with a comma.
  EXPECT_EQ(StrPrintf("%.2f", 0.25), "0,25");
}

TEST(StringTable, HasOneTextPerNumberAndIsFrench) {
  EXPECT_TRUE(DuplicateStringIds().empty());
  EXPECT_STREQ(LoadString(res::kCycleNameFormat), "Cycle %d");
  // An unknown id gives an empty string rather than a null.
  EXPECT_STREQ(LoadString(999999), "");
  // LoadStringAnsi gives the CP1252 form, where é is the byte 0xE9.
  EXPECT_EQ(LoadStringAnsi(res::kLevelOperator1), "Op\xE9rateur");
}
