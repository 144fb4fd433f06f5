// qelctl clock --set: sets the cabinet's date and time.
#include <ctime>

#include "LinkSession.h"
#include "config/Document.h"
#include "transfer/DocumentTransfer.h"

namespace {

// "now" or "DD/MM/YYYY HH:MM", local time.
bool ParseWhen(const std::string& text, std::time_t& out) {
  // "now" takes the current time with no parsing.
  if (text == "now") {
    out = std::time(nullptr);
    return true;
  }
  std::tm tm{};
  int day, month, year, hour, minute;
  char end;
  // The trailing %c must stay unmatched, so exactly five conversions means nothing follows the
  // minute. For example, "01/02/2024 10:30x" gives six and fails. The year must be 2000..2255.
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d%c", &day, &month, &year, &hour, &minute, &end) !=
          5 ||
      month < 1 || month > 12 || day < 1 || day > 31 || year < 2000 || year > 2255 || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59)
    return false;
  tm.tm_mday = day, tm.tm_mon = month - 1, tm.tm_year = year - 1900;
  // tm_isdst = -1 lets mktime decide whether daylight saving applies to that local time. A failed
  // conversion gives -1, which is refused.
  tm.tm_hour = hour, tm.tm_min = minute, tm.tm_isdst = -1;
  out = std::mktime(&tm);
  return out != -1;
}

int RunClock(const qelctl::Args& args) {
  const std::string* set = qelctl::OptionValue(args, "--set");
  std::time_t when = 0;
  // A missing or malformed --set ends with status 2 before any connection is tried.
  if (!set || !ParseWhen(*set, when))
    return qelctl::Fail("indiquez --set now ou --set \"JJ/MM/AAAA HH:MM\".", 2);
  qelctl::LinkSession session;
  if (!session.Open(args)) return 1;
  qel::CEclairagePublicDoc doc(session.record());
  if (!qel::WriteDateTimeA(doc, session.link(), when))
    return qelctl::Fail("la mise à l'heure de l'armoire a échoué.");
  return 0;
}

const qelctl::CommandRegistration kClock{
    {"clock", "clock --set now|\"JJ/MM/AAAA HH:MM\" (--tcp ... | --serial ... | --modem ...)",
     "met l'armoire à l'heure", RunClock}};

} // namespace
