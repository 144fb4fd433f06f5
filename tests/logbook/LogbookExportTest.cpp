// The texts of the two logbook export files.
#include <gtest/gtest.h>

#include <cstring>

#include "LogbookFakes.h"
#include "TempDir.h"
#include "resources/Strings.h"
#include "text/Cp1252.h"
#include "transfer/LogbookExport.h"

namespace {

using qeltest::LogbookBuilder;

constexpr uint32_t kDay = 1609459200; // 01/01/21 00:00:00

// Empty pieces are kept, and a text ending in the separator gives an empty last piece; this is why
// the last header line checked below is empty.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + 1)
    parts.push_back(s.substr(from, at - from));
  parts.push_back(s.substr(from));
  return parts;
}

// A one-day image with no events, decoded under the given version.
qel::DailyRecord Day(uint32_t date, int32_t lastRaw, int version) {
  LogbookBuilder b;
  b.Day(date, 0, lastRaw);
  return qel::DecodeDailyRecord(b.words.data(), version);
}

qel::EventRecord Event(uint16_t code, int32_t start, int32_t end, int16_t exceedances) {
  LogbookBuilder b;
  // Fixed values of 1500, -250 and 2750 raw show as 1.50, -0.25 and 2.75 in every event line.
  b.Event(code, start, end, exceedances, 1500, -250, 2750);
  return qel::DecodeEventRecord(b.words.data());
}

TEST(LogbookExport, EventsFileSitsBesideTheDailyFile) {
  // "_Evt" goes before the last extension of the file name only; a dot in a folder name or a
  // leading "./" is left alone.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"jdb.txt", "jdb_Evt.txt"},
      {"/home/tech/releves/jdb.txt", "/home/tech/releves/jdb_Evt.txt"},
      {"/home/tech/jdb.2021.txt", "/home/tech/jdb.2021_Evt.txt"},
      {"/home/tech/jdb", "/home/tech/jdb_Evt"},
      {"jdb", "jdb_Evt"},
      {"/home/tech/releves.2021/jdb", "/home/tech/releves.2021/jdb_Evt"},
      {"./jdb", "./jdb_Evt"},
  };
  for (const auto& [daily, events] : cases)
    EXPECT_EQ(qel::EventsFilePath(daily), events);
}

TEST(LogbookExport, DailyLineLeavesOutValues19To21) {
  // After 18.18 comes 22.22, so values 19 to 21 are left out: the date, 24 values and the last
  // value make 26 fields, each with two decimals, and the last raw 42000 shows as 42.00.
  EXPECT_EQ(qel::DailyFileLine(Day(kDay + 3723, 42000, 0x0103)),
            "01/01/21  01:02:03\t1.01\t2.02\t3.03\t4.04\t5.05\t6.06\t7.07\t8.08\t9.09\t10.10\t"
            "11.11\t12.12\t13.13\t14.14\t15.15\t16.16\t17.17\t18.18\t22.22\t23.23\t24.24\t25.25\t"
            "26.26\t27.27\t42.00\n");
}

TEST(LogbookExport, DailyLineOfVersion260ShowsTheLastValueUnscaled) {
  const auto fields = [](int version) {
    // Field 25 is the last value and carries the line's '\n'; under version 0x0103 the raw 123456
    // is scaled and rounded to 123.46.
    return Split(qel::DailyFileLine(Day(kDay, 123456, version)), '\t');
  };
  ASSERT_EQ(fields(260).size(), 26u);
  EXPECT_EQ(fields(260)[25], "123456.00\n");
  EXPECT_EQ(fields(0x0103)[25], "123.46\n");
}

TEST(LogbookExport, DailyLineOfADateBelowTheFloorShowsTheFloor) {
  // A date of 0 is written as the floor date.
  EXPECT_EQ(Split(qel::DailyFileLine(Day(0, 0, 0x0103)), '\t')[0], "25/12/99  00:00:00");
}

TEST(LogbookExport, EventLines) {
  struct Case {
    qel::EventRecord event;
    std::string line;
  };
  const std::string pad18(18, ' ');
  // Names are padded with spaces to 32 columns (14 + 18, 7 + 25); one exceedance shows "-" as its
  // end, an end of 0 with no exceedances and a start of -1 both show the floor date.
  const Case cases[] = {
      {Event(18, kDay + 60, kDay + 120, 3),
       "JDB_MODIF_CONF" + pad18 +
           "\t01/01/21  00:01:00\t01/01/21  00:02:00\t3\t1.50\t-0.25\t2.75\n"},
      {Event(18, kDay + 60, kDay + 120, 1),
       "JDB_MODIF_CONF" + pad18 + "\t01/01/21  00:01:00\t-\t1\t1.50\t-0.25\t2.75\n"},
      {Event(28, kDay, kDay, 2),
       "inconnu" + std::string(25, ' ') +
           "\t01/01/21  00:00:00\t01/01/21  00:00:00\t2\t1.50\t-0.25\t2.75\n"},
      {Event(0, kDay, 0, 0),
       "inconnu" + std::string(25, ' ') +
           "\t01/01/21  00:00:00\t25/12/99  00:00:00\t0\t1.50\t-0.25\t2.75\n"},
      {Event(10, -1, kDay, 2), "JDB_DEPASSE_COURANT_MAITRE 0    \t25/12/99  00:00:00\t"
                               "01/01/21  00:00:00\t2\t1.50\t-0.25\t2.75\n"},
  };
  for (const Case& k : cases)
    EXPECT_EQ(qel::EventsFileLine(k.event), k.line);
}

TEST(LogbookExport, EveryEventNameFillsThirtyTwoColumns) {
  // Codes 0 to 28 cover every name plus an unknown one; the first tab must fall exactly at
  // kEventNameWidth.
  for (int code = 0; code <= 28; ++code) {
    const std::string line = qel::EventsFileLine(Event(static_cast<uint16_t>(code), kDay, kDay, 2));
    EXPECT_EQ(line.find('\t'), qel::kEventNameWidth) << code;
  }
}

// Record texts are set as Windows-1252 bytes, which the headers copy as they are.
qel::ConfigRecord SiteRecord() {
  qel::ConfigRecord rec{};
  rec.SetCabinetId("QEL-0042");
  rec.SetDeviceName("Kavro Nord");
  rec.SetCommune("Saint-\xC9tienne"); // Windows-1252, as record texts are
  rec.SetDepartement("Loire");
  rec.SetSiteNote("Pr\xE8s de la mairie");
  rec.latDeg = 45;
  rec.latMin = 26;
  rec.latSec = 3;
  rec.latSouth = 0;
  rec.lonDeg = 4;
  rec.lonMin = 23;
  rec.lonSec = 15;
  rec.lonEast = 1;
  return rec;
}

TEST(LogbookExport, EventsHeaderInWindows1252) {
  qeltest::ScopedTz zone("UTC");
  // The path is given in UTF-8 and appears in the header converted to Windows-1252; the transfer
  // time shows hours and minutes only, and latSouth 0 and lonEast 1 give N and E.
  const std::string header =
      qel::EventsFileHeader(SiteRecord(), "/tmp/relev\xC3\xA9s/jdb_Evt.txt", kDay + 3723);
  EXPECT_EQ(header, "\n\nECLAIRAGE PUBLIC SYSTEME QEL\n\n"
                    "Fichier \xE9v\xE9nements exceptionnels : \t/tmp/relev\xE9s/jdb_Evt.txt\n"
                    "Date de transfert du journal : \t01/01/21  01:02\n"
                    "Identification du coffret : \tQEL-0042\n"
                    "Commune : \tSaint-\xC9tienne\n"
                    "D\xE9partement : \tLoire\n"
                    "Latitude : \t45\xB0 26' 3\" N\n"
                    "Longitude : \t4\xB0 23' 15\" E\n"
                    "\n"
                    "Type Evt\tDate d\xE9"
                    "but\tDate fin\tNb. d\xE9pass.\tValeur1\tVal. min1.\t"
                    "Val. Max1.\n");
}

TEST(LogbookExport, DailyHeaderLaysOutTheLabelsAndTwentySixColumns) {
  qeltest::ScopedTz zone("UTC");
  // Flipping both hemisphere flags must give the kLogSouth and kLogWest labels.
  qel::ConfigRecord rec = SiteRecord();
  rec.latSouth = 1;
  rec.lonEast = 0;
  const std::string header = qel::DailyFileHeader(rec, "/tmp/jdb.txt", kDay + 3723);
  const std::vector<std::string> lines = Split(header, '\n');
  // 16 pieces: two blanks, the title, a blank, seven labelled lines, latitude, longitude, a blank,
  // the column titles, and the empty piece after the final newline.
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], qel::LoadStringAnsi(qel::res::kLogTitle));
  EXPECT_EQ(lines[3], "");
  const std::vector<std::pair<unsigned, std::string>> labelled = {
      {qel::res::kLogDailyFileLabel, "/tmp/jdb.txt"},
      {qel::res::kLogTransferDateLabel, "01/01/21  01:02"},
      {qel::res::kLogCabinetIdLabel, "QEL-0042"},
      {0, "Kavro Nord"},
      {qel::res::kLogCommuneLabel, "Saint-\xC9tienne"},
      {qel::res::kLogSiteNoteLabel, "Pr\xE8s de la mairie"},
      {qel::res::kLogDepartementLabel, "Loire"},
  };
  for (size_t i = 0; i < labelled.size(); ++i) {
    const std::string label =
        labelled[i].first ? qel::LoadStringAnsi(labelled[i].first) : "Nom kavro : ";
    EXPECT_EQ(lines[4 + i], label + "\t" + labelled[i].second);
  }
  EXPECT_EQ(lines[11], qel::LoadStringAnsi(qel::res::kLogLatitudeLabel) + "\t45\xB0 26' 3\" " +
                           qel::LoadStringAnsi(qel::res::kLogSouth));
  EXPECT_EQ(lines[12], qel::LoadStringAnsi(qel::res::kLogLongitudeLabel) + "\t4\xB0 23' 15\" " +
                           qel::LoadStringAnsi(qel::res::kLogWest));
  EXPECT_EQ(lines[13], "");
  const std::vector<std::string> titles = Split(lines[14], '\t');
  ASSERT_EQ(titles.size(), 26u);
  for (const std::string& t : titles) {
    EXPECT_FALSE(t.empty());
    // Each column title must be non-empty and still fit Windows-1252 after conversion to UTF-8.
    EXPECT_TRUE(qel::FitsCp1252(qel::Cp1252ToUtf8(t)));
  }
  EXPECT_EQ(lines[15], "");
}

TEST(LogbookExport, NumbersFollowTheUserLocale) {
  // The test is skipped when the French locale is missing; with it, both files use a decimal
  // comma.
  qeltest::ScopedLocale french("fr_FR.UTF-8");
  if (!french.ok()) GTEST_SKIP() << "fr_FR.UTF-8 is not installed";
  const std::vector<std::string> day = Split(qel::DailyFileLine(Day(kDay, -42500, 0x0103)), '\t');
  EXPECT_EQ(day[1], "1,01");
  EXPECT_EQ(day[25], "-42,50\n");
  // Skipping 32 characters drops the padded name, leaving the fields after it.
  EXPECT_EQ(qel::EventsFileLine(Event(1, kDay, kDay, 1)).substr(32),
            "\t01/01/21  00:00:00\t-\t1\t1,50\t-0,25\t2,75\n");
}

} // namespace
