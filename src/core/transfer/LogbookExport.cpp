/*
 * Builds the text of the two logbook export files: the header blocks with the site's
 * identification and coordinates, the column titles, and one tab-separated line per decoded daily
 * or event record. The daily header takes its labels from string resources, while the events
 * header uses fixed French text converted from UTF-8 to Windows-1252. LogbookFileWriter is the
 * visitor that streams those lines into files the caller has already opened, and it keeps one
 * sticky failure flag per file.
 */
#include "transfer/LogbookExport.h"

#include "resources/Strings.h"
#include "text/Cp1252.h"
#include "text/Format.h"

namespace qel {
namespace {

// Gives day/month/two-digit year, then two spaces, then hours:minutes in local time.
constexpr const char* kTransferDateFormat = "%d/%m/%y  %H:%M";

// Each header line is label, tab, value, newline. The labels passed in carry their own trailing ":
// ".
std::string Line(const std::string& label, const std::string& value) {
  return label + "\t" + value + "\n";
}

// "label\tDD° MM' SS\" side\n", the degree sign in Windows-1252.
std::string CoordinateLine(const std::string& label, int deg, int min, int sec,
                           const std::string& side) {
  return label + "\t" + StrPrintf("%d", deg) + Utf8ToCp1252("° ") + StrPrintf("%d", min) + "' " +
         StrPrintf("%d", sec) + "\" " + side + "\n";
}

// The file opens with two empty lines, then the title line, then one empty line.
std::string TitleBlock(const std::string& title) {
  return "\n\n" + title + "\n\n";
}

} // namespace

// Only '/' separates folders, so a dot inside a folder name is ignored. For example,
// "/data/v1.2/jdb" gives "/data/v1.2/jdb_Evt", and "jdb.tar.gz" gives "jdb.tar_Evt.gz" (the last
// dot wins).
std::string EventsFilePath(const std::string& dailyPath) {
  const size_t slash = dailyPath.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = dailyPath.rfind('.');
  if (dot == std::string::npos || dot < nameStart) return dailyPath + "_Evt";
  return dailyPath.substr(0, dot) + "_Evt" + dailyPath.substr(dot);
}

std::string DailyFileHeader(const ConfigRecord& record, const std::string& dailyPath,
                            std::time_t transferTime) {
  std::string s = TitleBlock(LoadStringAnsi(res::kLogTitle));
  s += Line(LoadStringAnsi(res::kLogDailyFileLabel), Utf8ToCp1252(dailyPath));
  s += Line(LoadStringAnsi(res::kLogTransferDateLabel),
            FormatLocalTime(kTransferDateFormat, transferTime));
  s += Line(LoadStringAnsi(res::kLogCabinetIdLabel), record.CabinetId());
  s += Line("Nom kavro : ", record.DeviceName());
  s += Line(LoadStringAnsi(res::kLogCommuneLabel), record.Commune());
  s += Line(LoadStringAnsi(res::kLogSiteNoteLabel), record.SiteNote());
  s += Line(LoadStringAnsi(res::kLogDepartementLabel), record.Departement());
  // A latSouth of 0 means North and any other value means South. Likewise, a lonEast of 0 means
  // West and anything else means East.
  s += CoordinateLine(LoadStringAnsi(res::kLogLatitudeLabel), record.latDeg, record.latMin,
                      record.latSec,
                      LoadStringAnsi(record.latSouth == 0 ? res::kLogNorth : res::kLogSouth));
  s += CoordinateLine(LoadStringAnsi(res::kLogLongitudeLabel), record.lonDeg, record.lonMin,
                      record.lonSec,
                      LoadStringAnsi(record.lonEast == 0 ? res::kLogWest : res::kLogEast));
  s += "\n";
  // The titles are kLogColumnCount consecutive resources starting at kLogColumnFirst, separated by
  // tabs and ending with a newline. The 26 titles match the 26 fields of DailyFileLine.
  for (int i = 0; i < kLogColumnCount; ++i) {
    s += LoadStringAnsi(res::kLogColumnFirst + static_cast<unsigned>(i));
    s += i + 1 < kLogColumnCount ? "\t" : "\n";
  }
  return s;
}

std::string EventsFileHeader(const ConfigRecord& record, const std::string& eventsPath,
                             std::time_t transferTime) {
  std::string s = TitleBlock("ECLAIRAGE PUBLIC SYSTEME QEL");
  s += Line(Utf8ToCp1252("Fichier événements exceptionnels : "), Utf8ToCp1252(eventsPath));
  s += Line("Date de transfert du journal : ", FormatLocalTime(kTransferDateFormat, transferTime));
  s += Line("Identification du coffret : ", record.CabinetId());
  s += Line("Commune : ", record.Commune());
  s += Line(Utf8ToCp1252("Département : "), record.Departement());
  // Here the directions are single letters, with "O" standing for west.
  s += CoordinateLine("Latitude : ", record.latDeg, record.latMin, record.latSec,
                      record.latSouth == 0 ? "N" : "S");
  s += CoordinateLine("Longitude : ", record.lonDeg, record.lonMin, record.lonSec,
                      record.lonEast == 0 ? "O" : "E");
  s += "\n";
  // These seven titles match the seven fields written by EventsFileLine.
  s += Utf8ToCp1252(
      "Type Evt\tDate début\tDate fin\tNb. dépass.\tValeur1\tVal. min1.\tVal. Max1.\n");
  return s;
}

// The date comes first, then 25 values, each written as a tab followed by "%.2f": values 1..18,
// 22..27 and last. Indices 18 to 20 are never exported. The decimal separator follows the C locale
// in effect.
std::string DailyFileLine(const DailyRecord& record) {
  std::string s = CabinetTimeText(record.date);
  auto add = [&s](double v) { s += StrPrintf("\t%.2f", v); };
  for (int i = 0; i < 18; ++i)
    add(record.values[static_cast<size_t>(i)]); // values 1..18
  for (int i = 21; i < 27; ++i)
    add(record.values[static_cast<size_t>(i)]); // values 22..27
  add(record.last);
  s += "\n";
  return s;
}

std::string EventsFileLine(const EventRecord& record) {
  // When EventEndShown is false, the end column holds "-" instead of a time.
  const std::string end = EventEndShown(record) ? CabinetTimeText(record.end) : "-";
  // "%-32s" pads the name with spaces to 32 characters but does not cut a longer name.
  return StrPrintf("%-32s\t%s\t%s\t%d\t%.2f\t%.2f\t%.2f\n", EventName(record.code),
                   CabinetTimeText(record.start).c_str(), end.c_str(), record.exceedances,
                   record.value, record.minimum, record.maximum);
}

// An empty string writes nothing and counts as success.
bool WriteAll(std::FILE* file, const std::string& bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

// The failure flag stays set once raised. Later lines are still attempted and do not clear it.
void LogbookFileWriter::OnDailyRecord(const DailyRecord& record) {
  if (!WriteAll(daily_, DailyFileLine(record))) dailyFailed_ = true;
}

void LogbookFileWriter::OnEventRecord(const EventRecord& record) {
  if (!WriteAll(events_, EventsFileLine(record))) eventsFailed_ = true;
}

} // namespace qel
