/*
 * Tests the lamp price dialog under a French locale. Each test writes the reference price file to
 * a temporary folder, opens the dialog on it, edits entries of texts, then checks what Ok reports
 * and what it writes back. Rejected text must name the entry and quote the text, and must leave
 * the file byte-for-byte unchanged. Accepted text in either decimal separator is written back with
 * a comma and two decimals.
 */
#include <gtest/gtest.h>

#include "LampPricesFr.h"
#include "TempDir.h"
#include "energy/LampPrices.h"

namespace qel {
namespace {

TEST(PriceDialog, TextThatIsNotAPriceWritesNothing) {
  qeltest::ScopedLocale fr("fr_FR.UTF-8");
  // The cases expect the comma as the locale's decimal separator, so machines without this locale
  // skip the test instead of failing it.
  if (!fr.ok()) GTEST_SKIP() << "fr_FR.UTF-8 locale missing";
  qeltest::TempDir dir;
  const std::string path = dir.file("PrixLampe.txt");
  qeltest::WriteBytes(path, qeltest::kLampPricesFr);
  // Each pair holds the typed text and how the error must quote it: between guillemets with a
  // space on each side, so the empty text shows as two spaces.
  const std::pair<const char*, const char*> bad[] = {
      {"", "«  »"}, {"douze", "« douze »"}, {"-3,00", "« -3,00 »"}, {"12,50 €", "« 12,50 € »"}};
  for (const auto& [text, shown] : bad) {
    LampPriceDialog d;
    std::string error;
    ASSERT_TRUE(d.Open(path, &error)) << error;
    // The error for entry 12 names the 100 W lamp, and Ok must report that index through line.
    d.texts[12] = text;
    int line = 0;
    EXPECT_FALSE(d.Ok(path, &error, &line)) << text;
    EXPECT_EQ(line, 12);
    EXPECT_NE(error.find("lampe de 100 W"), std::string::npos) << error;
    EXPECT_NE(error.find(shown), std::string::npos) << error;
    // The error is found before anything is written.
    EXPECT_EQ(qeltest::ReadBytes(path), qeltest::kLampPricesFr);
  }
}

TEST(PriceDialog, EitherSeparatorIsAPrice) {
  qeltest::ScopedLocale fr("fr_FR.UTF-8");
  if (!fr.ok()) GTEST_SKIP() << "fr_FR.UTF-8 locale missing";
  qeltest::TempDir dir;
  const std::string path = dir.file("PrixLampe.txt");
  qeltest::WriteBytes(path, qeltest::kLampPricesFr);
  LampPriceDialog d;
  std::string error;
  ASSERT_TRUE(d.Open(path, &error)) << error;
  d.texts[0] = "6.5";
  d.texts[1] = " 7,25 ";
  d.texts[2] = "0";
  int line = 0;
  ASSERT_TRUE(d.Ok(path, &error, &line)) << error;
  // A line of -1 means no entry was rejected.
  EXPECT_EQ(line, -1);
  // The first 25 bytes cover the first three lines: 6.5 becomes 6,50, the padded 7,25 is trimmed,
  // and 0 becomes 0,00.
  EXPECT_EQ(qeltest::ReadBytes(path).substr(0, 25), "50 6,50\n80 7,25\n125 0,00\n");
}

} // namespace
} // namespace qel
