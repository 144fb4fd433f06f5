// qelctl sun: sunrise and sunset of a date at a location, and with --local
// the switching times of that day for a configuration.
#include <cmath>
#include <cstdio>

#include "Command.h"
#include "config/ConfigFiles.h"
#include "schedule/DateText.h"
#include "schedule/DaySchedule.h"
#include "schedule/LocalTime.h"
#include "schedule/ProgramOfDay.h"
#include "schedule/SunTimes.h"
#include "text/Cp1252.h"
#include "text/Format.h"

namespace {

// Formats a time of day in hours as HH:MM; for example 6.99 h gives 419.4, cut to 419 minutes, so
// "06:59".
std::string HoursMinutes(double hours) {
  const int minutes = static_cast<int>(hours * 60.0); // truncated, as the pages show it
  return qel::StrPrintf("%02d:%02d", minutes / 60, minutes % 60);
}

int RunSun(const qelctl::Args& args) {
  const std::string* date = qelctl::OptionValue(args, "--date");
  if (!date) return qelctl::Fail("indiquez la date avec --date AAAA-MM-JJ.", 2);
  // The error text below accepts both AAAA-MM-JJ and JJ/MM/AAAA.
  const auto day = qel::ParseCalendarDate(*date);
  if (!day)
    return qelctl::Fail("date « " + *date + " » invalide (attendu AAAA-MM-JJ ou JJ/MM/AAAA).", 2);

  // Without --local the record stays value-initialised, and the location comes only from --lat and
  // --lon.
  qel::ConfigRecord rec{};
  const std::string* qel = qelctl::OptionValue(args, "--local");
  if (qel) {
    std::string error;
    if (!qel::LoadConfigFiles(*qel, rec, &error)) return qelctl::Fail(error);
  }
  qel::SiteLocation site = qel::SiteLocation::FromRecord(rec);
  const std::string* lat = qelctl::OptionValue(args, "--lat");
  const std::string* lon = qelctl::OptionValue(args, "--lon");
  // With --local, --lat and --lon become optional and, when given, override the file's location.
  if (!qel && (!lat || !lon))
    return qelctl::Fail("indiquez --lat et --lon (par exemple --lat 48:51:00N --lon 2:21:00E).", 2);
  // ParseLatitude and ParseLongitude update site in place, so each option replaces only its own
  // coordinate.
  if (lat && !qel::ParseLatitude(*lat, site))
    return qelctl::Fail("latitude « " + *lat + " » invalide (attendu DD:MM:SS suivi de N ou S).",
                        2);
  if (lon && !qel::ParseLongitude(*lon, site))
    return qelctl::Fail("longitude « " + *lon + " » invalide (attendu DDD:MM:SS suivi de E ou O).",
                        2);

  // Sunrise and sunset are hours in Universal Time, printed both as HH:MM and with nine decimals.
  const qel::SunTimes sun = qel::ComputeSunTimes(site, day->year, day->month, day->day);
  std::printf("Lever du soleil   : %s TU (%.9f h)\n", HoursMinutes(sun.sunrise).c_str(),
              sun.sunrise);
  std::printf("Coucher du soleil : %s TU (%.9f h)\n", HoursMinutes(sun.sunset).c_str(), sun.sunset);
  // Without a configuration only the sun times are shown.
  if (!qel) return 0;

  // The possibly overridden location is written back into rec, so the day's schedule uses the same
  // coordinates as the sun times above.
  site.ToRecord(rec);
  const std::time_t start = qel::MakeLocalTime(day->year, day->month, day->day);
  // The special program days are built for the one-day range from start to start.
  const auto specials = qel::BuildSpecialProgramDays(rec, start, start, 1);
  const auto months = qel::BuildMonthCycles(rec);
  qel::DaySchedule s;
  // ComputeDay uses the special days and month cycles built above, which must stay alive for this
  // call.
  s.ComputeDay(rec, start, 0, specials.data(), months.data());
  const char* format = "%d/%m/%Y %H:%M";
  std::printf("Programme         : %s\n", qel::Cp1252ToUtf8(s.programName).c_str());
  std::printf("Allumage          : %s\n", qel::FormatLocalTime(format, s.switchOn).c_str());
  std::printf("Début réduit      : %s\n", qel::FormatLocalTime(format, s.nightStart).c_str());
  std::printf("Fin réduit        : %s\n", qel::FormatLocalTime(format, s.nightEnd).c_str());
  std::printf("Extinction        : %s\n", qel::FormatLocalTime(format, s.switchOff).c_str());
  // The status text is printed only when the computed day is not coherent.
  if (!s.IsCoherent()) std::printf("Statut            : %s\n", qel::Cp1252ToUtf8(s.status).c_str());
  return 0;
}

const qelctl::CommandRegistration kSun{
    {"sun", "sun --date AAAA-MM-JJ --lat 48:51:00N --lon 2:21:00E [--local FICHIER.qel]",
     "lever et coucher du soleil (TU) ; avec --local, les heures de commutation du jour", RunSun}};

} // namespace
