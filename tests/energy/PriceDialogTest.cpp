#include <gtest/gtest.h>

#include "TempDir.h"
#include "energy/LampPrices.h"

namespace qel {
namespace {

const char* kPrices =
    "50 4,90\n80 5,20\n125 5,60\n250 9,80\n400 12,90\n35 27,50\n55 31,00\n90 38,50\n"
    "135 45,00\n180 52,00\n50 14,20\n70 14,90\n100 16,50\n150 17,80\n250 19,90\n400 23,40\n"
    "1000 58,00\n";

TEST(PriceDialog, TextThatIsNotAPriceWritesNothing) {
  qeltest::ScopedLocale fr("fr_FR.UTF-8");
  if (!fr.ok()) GTEST_SKIP() << "fr_FR.UTF-8 locale missing";
  qeltest::TempDir dir;
  const std::string path = dir.file("PrixLampe.txt");
  qeltest::WriteBytes(path, kPrices);
  const std::pair<const char*, const char*> bad[] = {
      {"", "«  »"}, {"douze", "« douze »"}, {"-3,00", "« -3,00 »"}, {"12,50 €", "« 12,50 € »"}};
  for (const auto& [text, shown] : bad) {
    LampPriceDialog d;
    std::string error;
    ASSERT_TRUE(d.Open(path, &error)) << error;
    d.texts[12] = text;
    int line = 0;
    EXPECT_FALSE(d.Ok(path, &error, &line)) << text;
    EXPECT_EQ(line, 12);
    EXPECT_NE(error.find("lampe de 100 W"), std::string::npos) << error;
    EXPECT_NE(error.find(shown), std::string::npos) << error;
    EXPECT_EQ(qeltest::ReadBytes(path), kPrices);
  }
}

TEST(PriceDialog, EitherSeparatorIsAPrice) {
  qeltest::ScopedLocale fr("fr_FR.UTF-8");
  if (!fr.ok()) GTEST_SKIP() << "fr_FR.UTF-8 locale missing";
  qeltest::TempDir dir;
  const std::string path = dir.file("PrixLampe.txt");
  qeltest::WriteBytes(path, kPrices);
  LampPriceDialog d;
  std::string error;
  ASSERT_TRUE(d.Open(path, &error)) << error;
  d.texts[0] = "6.5";
  d.texts[1] = " 7,25 ";
  d.texts[2] = "0";
  int line = 0;
  ASSERT_TRUE(d.Ok(path, &error, &line)) << error;
  EXPECT_EQ(line, -1);
  EXPECT_EQ(qeltest::ReadBytes(path).substr(0, 25), "50 6,50\n80 7,25\n125 0,00\n");
}

} // namespace
} // namespace qel
