// The municipality search against a small list written here and against
// the shipped list, every answer checked against a plain scan of the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TempDir.h"
#include "app/CommunesFile.h"
#include "views/CSearch.h"
#include "views/CommuneText.h"

using namespace qel;
using qeltest::ReadBytes;
using qeltest::TempDir;
using qeltest::WriteBytes;

namespace {

// One line of the list: 18 fields, the département in field 0, the name in
// field 6, longitude and latitude in fields 13 and 14.
std::string Line(const std::string& dept, const std::string& name, const std::string& lon = "0",
                 const std::string& lat = "0") {
  // Fields left unset stay empty, so every line has exactly 17 tabs whatever the arguments.
  std::string fields[18];
  fields[0] = dept;
  fields[6] = name;
  fields[13] = lon;
  fields[14] = lat;
  std::string line;
  for (int i = 0; i < 18; ++i)
    line += (i ? "\t" : "") + fields[i];
  // CRLF ending, which ParseList relies on when it drops one byte before each line feed.
  return line + "\r\n";
}

// In the order of the folded names (Windows-1252 bytes).
std::string FixtureText() {
  // The first line has two fields and parses with an empty name. The rest must stay in folded-name
  // order for the binary search, so the line folding to "oeuilly" sits between Besné and
  // Saint-Étienne, and lines that share a name follow each other.
  return "short\tline\r\n" // fewer than 18 fields: no name
         + Line("64 - Pyr\xE9n\xE9"
                "es-Atlantiques",
                "Aast") +
         Line("80 - Somme", "Abbeville") + Line("25 - Doubs", "Besan\xE7on", "60127", "471416") +
         Line("44 - Loire-Atlantique", "Besn\xE9") + Line("10 - Aube", "\x8Cuilly") +
         Line("42 - Loire", "Saint-\xC9tienne", "42314", "452625") +
         Line("06 - Alpes-Maritimes", "Saint-\xC9tienne-de-Tin\xE9"
                                      "e") +
         Line("971 - Guadeloupe", "Sainte-Anne") + Line("972 - Martinique", "Sainte-Anne") +
         Line("02 - Aisne", "Vaux") + Line("57 - Moselle", "Vaux") + Line("86 - Vienne", "Vaux") +
         Line("59 - Nord", "Zuytpeene");
}

// Folded name and list text of every line of a list.
using PlainList = std::vector<std::pair<std::string, std::string>>;

// Reference parse of the whole text, independent of CSearch's seeking: each line up to a line feed
// goes through CLine::Parse and is stored with its folded name and the same text Found builds.
PlainList ParseList(const std::string& text) {
  PlainList list;
  size_t start = 0;
  for (size_t lf; (lf = text.find('\n', start)) != std::string::npos; start = lf + 1) {
    // lf - start - 1 drops the carriage return before the feed; a final line without a line feed
    // is never read.
    const CLine line = CLine::Parse(text.substr(start, lf - start - 1));
    list.emplace_back(FoldCommuneName(line.name), line.name + " (" + line.firstField + ")");
  }
  return list;
}

// Every line whose folded name begins with the folded key, in file order:
// what the binary search must find.
std::vector<std::string> PlainScan(const PlainList& list, const std::string& key) {
  std::vector<std::string> found;
  // An empty key finds nothing, as with CSearch.
  if (key.empty()) return found;
  const std::string k = FoldCommuneName(key);
  for (const auto& [folded, shown] : list)
    if (!folded.empty() && folded.compare(0, k.size(), k) == 0) found.push_back(shown);
  return found;
}

std::vector<std::string> PlainScan(const std::string& text, const std::string& key) {
  return PlainScan(ParseList(text), key);
}

// Runs one search and formats each result as the name followed by the first field in parentheses,
// the same text ParseList builds, so the two compare directly.
std::vector<std::string> Found(CSearch& s, const std::string& key) {
  s.Search(key);
  std::vector<std::string> found;
  for (size_t i = 0; i < s.GetSize(); ++i)
    found.push_back(s[i].name + " (" + s[i].firstField + ")");
  return found;
}

class FixtureSearch : public ::testing::Test {
protected:
  // Writes the fixture before each test into that test's own temporary directory.
  FixtureSearch() { WriteBytes(dir.file("list.err"), FixtureText()); }
  TempDir dir;
};

} // namespace

TEST(CommuneText, FoldIgnoresCaseAndAccents) {
  EXPECT_EQ(FoldCommuneName("Saint-\xC9tienne"), "saint-etienne");
  EXPECT_EQ(FoldCommuneName("SAINT-ETIENNE"), "saint-etienne");
  // Ligatures and the sharp s fold to two letters and the right single quote folds to an
  // apostrophe, so typing "oe" reaches a ligature name.
  EXPECT_EQ(FoldCommuneName("\x8Cuilly \xC6 \xDF \x92"), "oeuilly ae ss '");
  EXPECT_EQ(FoldCommuneName("\xC0\xC2\xC7\xC8\xCA\xCB\xCE\xCF\xD4\xD9\xDB\xDC\x9F\xFF"),
            "aaceeeiiouuuyy");
  // Upper-casing stays one byte per byte in Windows-1252: \x9C and \xFF become \x8C and \x9F,
  // while \xDF is left unchanged.
  EXPECT_EQ(UpperCaseCp1252("Besan\xE7on (25 - Doubs) \x9C \xFF \xDF"),
            "BESAN\xC7ON (25 - DOUBS) \x8C \x9F \xDF");
}

TEST_F(FixtureSearch, KeysAgainstTheList) {
  CSearch s(dir.file("list.err"));
  ASSERT_TRUE(s.IsOpen());
  using V = std::vector<std::string>;
  const V vaux = {"Vaux (02 - Aisne)", "Vaux (57 - Moselle)", "Vaux (86 - Vienne)"};
  const V etienne = {"Saint-\xC9tienne (42 - Loire)", "Saint-\xC9tienne-de-Tin\xE9"
                                                      "e (06 - Alpes-Maritimes)"};
  const struct {
    const char* key;
    V expected;
  } cases[] = {
      {"", {}},
      {"a",
       {"Aast (64 - Pyr\xE9n\xE9"
        "es-Atlantiques)",
        "Abbeville (80 - Somme)"}},
      {"B", {"Besan\xE7on (25 - Doubs)", "Besn\xE9 (44 - Loire-Atlantique)"}},
      {"besan", {"Besan\xE7on (25 - Doubs)"}},
      {"BESAN\xC7", {"Besan\xE7on (25 - Doubs)"}},
      {"besne", {"Besn\xE9 (44 - Loire-Atlantique)"}},
      {"saint-etienne", etienne},
      {"SAINT-\xC9TIENNE", etienne},
      {"Saint-\xE9tienne-", {etienne[1]}},
      {"sainte", {"Sainte-Anne (971 - Guadeloupe)", "Sainte-Anne (972 - Martinique)"}},
      {"oe", {"\x8Cuilly (10 - Aube)"}},
      {"\x9C", {"\x8Cuilly (10 - Aube)"}},
      {"vaux", vaux},
      {"zuytpeene", {"Zuytpeene (59 - Nord)"}}, // the last line
      {"zuytpeenes", {}},
      {"zz", {}}, // after every name
      {"\xFF\xFF", {}},
      {"!", {}},     // before every name
      {"short", {}}, // a line without the fields is never found
      {"c", {}},     // between two names
  };
  // Each key is checked twice, against the hand-written answer and against PlainScan over the same
  // text, so the two references also check each other.
  for (const auto& c : cases) {
    EXPECT_EQ(Found(s, c.key), c.expected) << c.key;
    EXPECT_EQ(Found(s, c.key), PlainScan(FixtureText(), c.key)) << c.key;
  }
}

// Every prefix of each name, from one byte to the whole, stops the binary search at different
// places and must still return the first matching line and all that follow it.
TEST_F(FixtureSearch, EveryPrefixOfEveryNameIsFoundFromItsFirstLine) {
  // Around every line boundary of the binary search.
  const std::string text = FixtureText();
  CSearch s(dir.file("list.err"));
  for (const char* name : {"Abbeville", "Aast", "Besan\xE7on", "Besn\xE9", "\x8Cuilly",
                           "Saint-\xC9tienne-de-Tin\xE9"
                           "e",
                           "Sainte-Anne", "Vaux", "Zuytpeene"}) {
    const std::string n = name;
    for (size_t len = 1; len <= n.size(); ++len) {
      const std::string key = n.substr(0, len);
      EXPECT_EQ(Found(s, key), PlainScan(text, key)) << key;
    }
  }
}

TEST_F(FixtureSearch, ResultCarriesItsCoordinates) {
  CSearch s(dir.file("list.err"));
  s.Search("besan");
  ASSERT_EQ(s.GetSize(), 1u);
  // Besançon's fields 13 and 14 are "60127" and "471416". The last two digits are seconds, the two
  // before them minutes and the rest degrees, so these read 06°01'27" and 47°14'16"; positive
  // values give E and N.
  EXPECT_EQ(s[0].LatitudeText(), "47°14'16\" N");
  EXPECT_EQ(s[0].LongitudeText(), "06°01'27\" E");
  // All 18 fields are kept on the result.
  EXPECT_EQ(s[0].fields.size(), 18u);
  // A new search replaces the results; an empty one empties them.
  s.Search("vaux");
  EXPECT_EQ(s.GetSize(), 3u);
  s.Search("");
  EXPECT_EQ(s.GetSize(), 0u);
}

TEST(CommuneSearch, EmptyAndMissingFiles) {
  TempDir dir;
  WriteBytes(dir.file("empty.err"), "");
  CSearch empty(dir.file("empty.err"));
  // An empty file still counts as open and simply finds nothing.
  EXPECT_TRUE(empty.IsOpen());
  EXPECT_TRUE(Found(empty, "a").empty());

  CSearch missing(dir.file("absent.err"));
  EXPECT_FALSE(missing.IsOpen());
  // A missing file leaves a message in Error() and also finds nothing; a directory does not open
  // either.
  EXPECT_FALSE(missing.Error().empty());
  EXPECT_TRUE(Found(missing, "a").empty());

  CSearch folder(dir.path().string());
  EXPECT_FALSE(folder.IsOpen());
}

TEST(CommuneSearch, LineEndsOfAnotherSystem) {
  TempDir dir;
  // A line feed without carriage return, and a last line without its end.
  std::string bey = Line("01 - Ain", "Bey");
  // Removes the carriage return, leaving only the line feed.
  bey.erase(bey.size() - 2, 1);
  std::string ceyzeriat = Line("01 - Ain", "Ceyzeriat");
  // Drops both line-end bytes, so the file ends mid-line.
  ceyzeriat.resize(ceyzeriat.size() - 2);
  WriteBytes(dir.file("ends.err"), Line("01 - Ain", "Ambronay") + bey + ceyzeriat);
  CSearch s(dir.file("ends.err"));
  EXPECT_EQ(Found(s, "amb"), std::vector<std::string>{"Ambronay (01 - Ain)"});
  EXPECT_EQ(Found(s, "bey"), std::vector<std::string>{"Bey (01 - Ain)"});
  EXPECT_EQ(Found(s, "cey"), std::vector<std::string>{"Ceyzeriat (01 - Ain)"});
  EXPECT_TRUE(Found(s, "d").empty());
}

TEST(CommuneSearch, OverlongLinesNeitherStopNorSpoilTheSearch) {
  TempDir dir;
  // Lines beyond the 1024-byte limit: cut, never found, and what is found
  // is always a real matching line.
  std::string text;
  for (const char* name : {"Ambronay", "Bey", "Ceyzeriat", "Dortan", "Echenevex"})
    text += Line("01 - Ain", name) + std::string(1500, 'x') + "\r\n";
  WriteBytes(dir.file("long.err"), text);
  CSearch s(dir.file("long.err"));
  for (const char* key : {"a", "bey", "c", "d", "e", "x", "z"}) {
    const std::vector<std::string> found = Found(s, key);
    EXPECT_LE(found.size(), 1u) << key;
    for (const std::string& f : found)
      EXPECT_EQ(f.substr(0, 1), std::string(1, static_cast<char>(key[0] - 32))) << key;
    // Whatever the line lengths, no single read during a search exceeds 2048 bytes.
    EXPECT_LE(s.LargestProbeBytes(), 2048u);
  }
}

TEST(CommuneSearch, CoordinateDecoding) {
  const struct {
    const char* field;
    Dms dms;
    const char* latitude;
    const char* longitude;
  } cases[] = {
      {"-12345", {1, 23, 45, true}, "01°23'45\" S", "01°23'45\" O"},
      {"434512", {43, 45, 12, false}, "43°45'12\" N", "43°45'12\" E"},
      {"+434512", {43, 45, 12, false}, "43°45'12\" N", "43°45'12\" E"},
      {"-520", {0, 5, 20, true}, "00°05'20\" S", "00°05'20\" O"},
      {"0", {0, 0, 0, false}, "00°00'00\" N", "00°00'00\" E"},
      {"", {0, 0, 0, false}, "00°00'00\" N", "00°00'00\" E"},
      {"12a", {0, 0, 0, false}, "00°00'00\" N", "00°00'00\" E"},
      // Longitudes of the Pacific keep their hundreds.
      {"-1495959", {149, 59, 59, true}, "149°59'59\" S", "149°59'59\" O"},
      {"1662658", {166, 26, 58, false}, "166°26'58\" N", "166°26'58\" E"},
  };
  for (const auto& c : cases) {
    // DecodeDms gives degrees, minutes, seconds and a negative flag. A leading + is accepted, and
    // an empty field or one with a non-digit gives all zeros.
    EXPECT_EQ(DecodeDms(c.field), c.dms) << c.field;
    // Puts the value in both the longitude and latitude fields, then strips the line end, since
    // CLine::Parse takes a bare line.
    std::string text = Line("x", "n", c.field, c.field);
    text.resize(text.size() - 2);
    const CLine l = CLine::Parse(text);
    EXPECT_EQ(l.LatitudeText(), c.latitude) << c.field;
    // Negative values give S for latitude and O for longitude.
    EXPECT_EQ(l.LongitudeText(), c.longitude) << c.field;
  }
  // Fewer than 18 fields: no name, no coordinates.
  const CLine shortLine =
      CLine::Parse("01 - Ain\ta\tb\tc\td\te\tBourg\t7\t8\t9\t10\t11\t12\t52019");
  EXPECT_EQ(shortLine.name, "");
  EXPECT_EQ(shortLine.LongitudeText(), "00°00'00\" E");
}

// The step is an eighth of the current size, held between 4 and 1024: 31/8 rounds down to 3 and is
// raised to 4, 40 gives 5, 800 gives 100, and 100000 is capped at 1024.
TEST(CommuneSearch, ResultsGrowByAnEighthWithinBounds) {
  const std::pair<size_t, size_t> cases[] = {{0, 4},     {31, 4},      {32, 4},       {40, 5},
                                             {800, 100}, {8192, 1024}, {100000, 1024}};
  for (const auto& [size, step] : cases)
    EXPECT_EQ(ResultGrowthStep(size), step) << size;
}

// ---- the shipped list ----

namespace {

class ShippedList : public ::testing::Test {
protected:
  // Runs once for the whole suite: copies the shipped list through CopyCommunesFile and keeps its
  // bytes for every test, and the two heap objects are freed in TearDownTestSuite.
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    const std::string copy = dir_->file("sys_data_tempoerror.err");
    ASSERT_EQ(CopyCommunesFile(std::string(QEL_SOURCE_DIR) + "/data/sys_data.er1", copy, nullptr),
              CommunesCopy::Copied);
    text_ = new std::string(ReadBytes(copy));
  }
  static void TearDownTestSuite() {
    delete text_;
    delete dir_;
  }
  static std::string Copy() { return dir_->file("sys_data_tempoerror.err"); }
  static TempDir* dir_;
  static std::string* text_;
};
TempDir* ShippedList::dir_ = nullptr;
std::string* ShippedList::text_ = nullptr;

} // namespace

TEST_F(ShippedList, KeysAgainstThePlainScan) {
  CSearch s(Copy());
  std::set<std::string> keys = {"",
                                "a",
                                "A",
                                "b",
                                "saint",
                                "SAINT-\xC9TIENNE",
                                "saint-etienne",
                                "besan",
                                "BESANCON",
                                "paris",
                                "bazeilles",
                                "sainte-anne",
                                "oe",
                                "\x8C",
                                "zz",
                                "zutkerque",
                                "y",
                                "\xC9",
                                "l'",
                                "la "};
  // Prefixes of one name in 200 and of the last one.
  size_t start = 0;
  int n = 0;
  std::string last;
  // n counts lines; every 200th line (n = 0, 200, …) gives prefixes of 1, 2, 4, 7 and 64 bytes of
  // its name, and substr shortens any that run past the end.
  for (size_t lf; (lf = text_->find('\n', start)) != std::string::npos; start = lf + 1, ++n) {
    const CLine line = CLine::Parse(text_->substr(start, lf - start - 1));
    last = line.name;
    if (n % 200 == 0)
      for (size_t len : {1u, 2u, 4u, 7u, 64u})
        keys.insert(line.name.substr(0, len));
  }
  keys.insert(last);
  const PlainList list = ParseList(*text_);
  for (const std::string& key : keys) {
    const std::vector<std::string> found = Found(s, key);
    // ASSERT stops at the first key whose results differ from the plain scan.
    ASSERT_EQ(found, PlainScan(list, key)) << key;
    // log2 of the length, and never more than 2048 bytes a probe.
    if (!key.empty()) {
      // Probes counts the reads of the last search.
      EXPECT_LE(s.Probes(), 25) << key;
      EXPECT_LE(s.LargestProbeBytes(), 2048u) << key;
    }
  }
  EXPECT_FALSE(Found(s, last).empty());
}

TEST_F(ShippedList, AccentsAndCaseNeedNotBeTyped) {
  CSearch s(Copy());
  const std::vector<std::string> lower = Found(s, "saint-etienne");
  EXPECT_EQ(Found(s, "SAINT-\xC9TIENNE"), lower);
  EXPECT_EQ(Found(s, "Saint-\xC9tienne"), lower);
  ASSERT_FALSE(lower.empty());
  EXPECT_EQ(lower[0], "Saint-\xC9tienne (42 - Loire)");

  s.Search("besancon");
  ASSERT_EQ(s.GetSize(), 1u);
  EXPECT_EQ(s[0].name, "Besan\xE7on");
  EXPECT_EQ(s[0].firstField, "25 - Doubs");
  EXPECT_EQ(s[0].LatitudeText(), "47°14'16\" N");
  EXPECT_EQ(s[0].LongitudeText(), "06°01'27\" E");
}

TEST_F(ShippedList, SharedNamesStayApart) {
  CSearch s(Copy());
  // A commune déléguée named like its commune nouvelle, and a name found
  // in several départements.
  std::vector<std::string> bazeilles = Found(s, "bazeilles");
  // Keeps the first two results; if fewer came back, the empty strings added as padding make the
  // comparison fail.
  bazeilles.resize(2);
  EXPECT_EQ(bazeilles, (std::vector<std::string>{"Bazeilles (08 - Ardennes)",
                                                 "Bazeilles (08 - Ardennes, d\xE9l\xE9gu\xE9"
                                                 "e)"}));
  std::set<std::string> shown;
  s.Search("sainte-anne");
  for (const CLine& l : s.Results())
    if (l.name == "Sainte-Anne") shown.insert(l.firstField);
  EXPECT_GE(shown.size(), 3u);
  // No two lines show the same text in the list.
  std::set<std::string> all;
  size_t start = 0;
  for (size_t lf; (lf = text_->find('\n', start)) != std::string::npos; start = lf + 1) {
    const CLine l = CLine::Parse(text_->substr(start, lf - start - 1));
    // insert returns false when two lines would show the same text, which could not be told apart
    // in the list.
    EXPECT_TRUE(all.insert(l.name + " (" + l.firstField + ")").second) << l.name;
  }
  // Guards against a short or cut copy that would pass every other check.
  EXPECT_GE(all.size(), 35000u);
}
