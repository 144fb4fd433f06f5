/*
 * Tests the CSV export of the simulation grid. Fields are separated by semicolons. A field is
 * quoted, with inner quotes doubled, only when it holds a semicolon, a quote or a line break.
 * Lines end in CRLF and the text is converted to Windows-1252. The file writer returns false and
 * names the path when the file cannot be created.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "energy/SimulationCsv.h"

namespace qel {
namespace {

TEST(SimulationCsv, FieldsAreQuotedOnlyWhenNeeded) {
  // An empty field stays empty, with no quotes. A quote inside a field is doubled and the whole
  // field is quoted.
  const std::pair<const char*, const char*> cases[] = {
      {"18:02", "18:02"},
      {"", ""},
      {"Noël; veille", "\"Noël; veille\""},
      {"dit \"court\"", "\"dit \"\"court\"\"\""},
      {"deux\r\nlignes", "\"deux\r\nlignes\""},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(CsvField(in), out) << in;
}

// The grid cells are UTF-8 and the output is Windows-1252, so é becomes byte E9 and ë becomes byte
// EB. A row with an empty status still ends with a semicolon before its CRLF.
TEST(SimulationCsv, TitlesThenOneLinePerNightInWindows1252) {
  SimulationResultModel result;
  result.AddRow(1, {"Du 24/12 au 25/12/26", "16:55", "23:00", "05:00", "08:05", "Noël; veille",
                    "Incohérence"});
  result.AddRow(2, {"Du 25/12 au 26/12/26", "16:56", "23:00", "04:00", "08:05", "Prog", ""});
  // The literals are split after each \xE9 because a following hex letter, such as "b" or "d",
  // would otherwise become part of the escape.
  EXPECT_EQ(SimulationCsv(result),
            "Nuit;Allumage;D\xE9"
            "but r\xE9"
            "duit;Fin r\xE9"
            "duit;Extinction;Programme;Statut\r\n"
            "Du 24/12 au 25/12/26;16:55;23:00;05:00;08:05;\"No\xEBl; veille\";Incoh\xE9rence\r\n"
            "Du 25/12 au 26/12/26;16:56;23:00;04:00;08:05;Prog;\r\n");
}

TEST(SimulationCsv, WritesTheFileOrSaysWhyNot) {
  qeltest::TempDir dir;
  SimulationResultModel result;
  result.AddRow(1, {"a", "b", "c", "d", "e", "f", ""});
  std::string error;
  const std::string path = dir.file("grille.csv");
  ASSERT_TRUE(WriteSimulationCsv(path, result, &error)) << error;
  EXPECT_EQ(qeltest::ReadBytes(path), SimulationCsv(result));

  // A path whose folder does not exist must fail, name the path in the error and leave no file
  // behind.
  const std::string missing = dir.file("absent/grille.csv");
  EXPECT_FALSE(WriteSimulationCsv(missing, result, &error));
  EXPECT_NE(error.find(missing), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

} // namespace
} // namespace qel
