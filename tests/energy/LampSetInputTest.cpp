/*
 * Tests for the lamp set input from text. A TYPE:PUISSANCE:NOMBRE spec names a type by its number
 * or catalogue name and gives a power and a count. A file holds one displayed lamp line per lamp.
 * Both are checked against the shipped catalogue read in SetUp, and each error message names what
 * was wrong.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "energy/LampSetInput.h"
#include "text/Cp1252.h"

namespace qel {
namespace {

class LampSetInputTest : public testing::Test {
protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(ReadLampTypes(QEL_SOURCE_DIR "/data/typeslampeSimu.txt", table_, &error)) << error;
  }
  LampTable table_;
  qeltest::TempDir dir_;
};

TEST_F(LampSetInputTest, SpecByNumberOrName) {
  struct Case {
    const char* spec;
    int type, power, count;
  };
  const Case good[] = {
      {"2:100:51", 2, 100, 51},
      {"Lampe à vapeur de sodium à haute pression:150 W:4", 2, 150, 4},
      {" 0 : 125W : 3", 0, 125, 3},
      {"1:35:-2", 1, 35, -2}, // as the page's up-down allows
  };
  for (const Case& c : good) {
    LampChoice out;
    std::string error;
    ASSERT_TRUE(ParseLampSpec(c.spec, table_, out, &error)) << c.spec << ": " << error;
    EXPECT_EQ(out.type, c.type) << c.spec;
    EXPECT_EQ(out.ratedPower, c.power) << c.spec;
    EXPECT_EQ(out.count, c.count) << c.spec;
  }
}

TEST_F(LampSetInputTest, SpecErrorsNameTheFault) {
  const std::pair<const char*, const char*> bad[] = {
      {"2:100", "attendu TYPE:PUISSANCE:NOMBRE"},
      {"2:cent:5", "attendu TYPE:PUISSANCE:NOMBRE"},
      {"2:100:5x", "attendu TYPE:PUISSANCE:NOMBRE"},
      {":100:5", "attendu TYPE:PUISSANCE:NOMBRE"},
      {"2:100:100000", "attendu TYPE:PUISSANCE:NOMBRE"}, // beyond kMaxLampCount
      {"99:100:5", "Type de lampe inconnu : « 99 »"},
      {"Lampe à néon:100:5", "Type de lampe inconnu"},
      {"2:120:5", "n'a pas de lampe de 120 W (puissances : 50 W, 70 W, 100 W, 150 W, 250 W, "
                  "400 W, 1000 W)"},
  };
  for (const auto& [spec, message] : bad) {
    LampChoice out;
    std::string error;
    EXPECT_FALSE(ParseLampSpec(spec, table_, out, &error)) << spec;
    EXPECT_NE(error.find(message), std::string::npos) << spec << ": " << error;
  }
}

TEST_F(LampSetInputTest, FileOfLampLinesInEitherEncoding) {
  const std::string path = dir_.file("parc.txt");
  // The file skips '#' comments and blank lines and accepts CR LF. One line is in UTF-8 and one in
  // Windows-1252.
  qeltest::WriteBytes(path, "# parc de la rue\n"
                            "Lampe à vapeur de sodium à haute pression : 100 W (x51)\r\n"
                            "\n" +
                                Utf8ToCp1252("Lampe à vapeur de mercure : 250 W (x3)") + "\n");
  std::vector<LampChoice> lamps;
  std::string error;
  ASSERT_TRUE(ReadLampSetFile(path, table_, lamps, &error)) << error;
  ASSERT_EQ(lamps.size(), 2u);
  EXPECT_EQ(lamps[0].type, 2);
  EXPECT_EQ(lamps[0].count, 51);
  EXPECT_EQ(lamps[1].type, 0);
  EXPECT_EQ(lamps[1].ratedPower, 250);
  EXPECT_EQ(lamps[1].count, 3);
}

TEST_F(LampSetInputTest, FileErrorsKeepNothing) {
  // The list starts with one entry, which each failed read below must leave in place.
  std::vector<LampChoice> lamps = {{1, 35, 1}};
  std::string error;
  EXPECT_FALSE(ReadLampSetFile(dir_.file("absent.txt"), table_, lamps, &error));
  EXPECT_NE(error.find("introuvable"), std::string::npos);
  const std::string path = dir_.file("parc.txt");
  qeltest::WriteBytes(path, "Lampe à vapeur de mercure : 250 W (x3)\nLampe à vapeur de mercure "
                            "250 W x3\n");
  EXPECT_FALSE(ReadLampSetFile(path, table_, lamps, &error));
  EXPECT_NE(error.find("ligne 2"), std::string::npos) << error;
  // A line that parses but has a power the mercury type lacks is refused, naming that power.
  qeltest::WriteBytes(path, "Lampe à vapeur de mercure : 90 W (x3)\n");
  EXPECT_FALSE(ReadLampSetFile(path, table_, lamps, &error));
  EXPECT_NE(error.find("90 W"), std::string::npos) << error;
  EXPECT_EQ(lamps.size(), 1u); // untouched
}

} // namespace
} // namespace qel
