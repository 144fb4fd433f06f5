/*
 * Tests for reading and writing the lamp price file, one line of power and price for each of the
 * kPriceLineCount lines. Reading works at three levels: ReadPriceLines reads the lines,
 * ReadLampPrices puts them into the type-by-step price table, and LampPriceDialog edits them as
 * texts. Writing goes over an existing file in place.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "energy/LampPrices.h"

namespace qel {
namespace {

std::string PriceFile(const char* separator) {
  std::string text;
  for (int i = 0; i < kPriceLineCount; ++i)
    text += std::to_string(kPriceLinePowers[i]) + " " + std::to_string(i + 1) + separator + "25\n";
  return text;
}

TEST(LampPrices, ReadsTheSeventeenLinesIntoTheirEntries) {
  qeltest::ScopedLocale fr("fr_FR.UTF-8");
  if (!fr.ok()) GTEST_SKIP();
  qeltest::TempDir dir;
  // The file is read the same with comma or point decimals under the French locale. Text after the
  // 17th line is ignored.
  for (const char* sep : {",", "."}) {
    const std::string path = dir.file("PrixLampe.txt");
    qeltest::WriteBytes(path, PriceFile(sep) + "garbage after the 17th line");
    LampPrices prices{};
    std::string error;
    ASSERT_TRUE(ReadLampPrices(path, prices, &error)) << error;
    EXPECT_FLOAT_EQ(prices[0], 1.25f);       // type 0 step 0
    // The table holds 20 entries for each type. The tenth line is type 1 step 4, at 20 + 4.
    EXPECT_FLOAT_EQ(prices[20 + 4], 10.25f); // type 1 step 4 (line 10)
    EXPECT_FLOAT_EQ(prices[40 + 6], 17.25f); // type 2 step 6 (line 17)
    // Type 0 has five priced steps, so entry 7 is left at 0.
    EXPECT_FLOAT_EQ(prices[7], 0.0f);
  }
}

TEST(LampPrices, ShortOrBrokenFileIsRefused) {
  qeltest::TempDir dir;
  const std::string path = dir.file("PrixLampe.txt");
  qeltest::WriteBytes(path, "50 1.00\n80 abc\n");
  PriceLines lines{};
  lines[0] = 99;
  std::string error;
  EXPECT_FALSE(ReadPriceLines(path, lines, &error));
  EXPECT_NE(error.find("ligne 2"), std::string::npos) << error;
  EXPECT_EQ(lines[0], 99); // untouched
  EXPECT_FALSE(ReadPriceLines(dir.file("absent.txt"), lines, &error));
  EXPECT_NE(error.find("introuvable"), std::string::npos);
}

TEST(LampPrices, WritingOverwritesWithoutTruncating) {
  qeltest::ScopedLocale fr("fr_FR.UTF-8");
  if (!fr.ok()) GTEST_SKIP();
  qeltest::TempDir dir;
  const std::string path = dir.file("PrixLampe.txt");
  const std::string old = PriceFile(",") + "tail";
  qeltest::WriteBytes(path, old);
  LampPriceDialog dialog;
  std::string error;
  ASSERT_TRUE(dialog.Open(path, &error)) << error;
  EXPECT_EQ(dialog.texts[0], "1,25");
  for (auto& t : dialog.texts)
    t = "1";
  ASSERT_TRUE(dialog.Ok(path, &error)) << error;
  const std::string written = qeltest::ReadBytes(path);
  const std::string expectedStart =
      "50 1,00\n80 1,00\n125 1,00\n250 1,00\n400 1,00\n35 1,00\n55 1,00\n90 1,00\n135 1,00\n"
      "180 1,00\n50 1,00\n70 1,00\n100 1,00\n150 1,00\n250 1,00\n400 1,00\n1000 1,00\n";
  // The old prices from 10,25 up are one byte longer than 1,00, so the new lines are 8 bytes
  // shorter. Those 8 bytes and "tail" stay, and the size does not change.
  ASSERT_EQ(written.size(), old.size()); // the old file's last bytes stay
  EXPECT_EQ(written.substr(0, expectedStart.size()), expectedStart);
  EXPECT_EQ(written.substr(expectedStart.size()), old.substr(expectedStart.size()));
  PriceLines back{};
  ASSERT_TRUE(ReadPriceLines(path, back, &error));
  EXPECT_FLOAT_EQ(back[16], 1.0f);
}

TEST(LampPrices, WritingNeedsAnExistingFile) {
  qeltest::TempDir dir;
  std::string error;
  // With no file to overwrite, writing fails, creates nothing and reports an error.
  EXPECT_FALSE(WriteLampPrices(dir.file("PrixLampe.txt"), PriceLines{}, &error));
  EXPECT_FALSE(std::filesystem::exists(dir.file("PrixLampe.txt")));
  EXPECT_FALSE(error.empty());
}

TEST(LampPrices, ShippedFileReads) {
  PriceLines lines{};
  std::string error;
  ASSERT_TRUE(ReadPriceLines(QEL_SOURCE_DIR "/data/PrixLampe.txt", lines, &error)) << error;
  for (float p : lines)
    EXPECT_GT(p, 1.0f);
}

} // namespace
} // namespace qel
