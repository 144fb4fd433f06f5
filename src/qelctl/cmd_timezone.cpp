// qelctl timezone --hours N: the cabinet's offset from Universal Time, sent
// as the clock dialog's time-zone mode does (zone flag, offset x 60, then
// the date and time).
#include <cstdlib>
#include <ctime>

#include "LinkSession.h"
#include "config/Document.h"
#include "transfer/DocumentTransfer.h"

namespace {

int RunTimezone(const qelctl::Args& args) {
  const std::string* hoursText = qelctl::OptionValue(args, "--hours");
  const std::string* flagText = qelctl::OptionValue(args, "--flag");
  char* end = nullptr;
  const long hours = hoursText ? std::strtol(hoursText->c_str(), &end, 10) : 99;
  if (!hoursText || *end != '\0' || hours < -12 || hours > 12)
    return qelctl::Fail("indiquez --hours N, N entre -12 et 12.", 2);
  const bool flag = !flagText || *flagText != "0";
  qelctl::LinkSession session;
  if (!session.Open(args)) return 1;
  qel::CEclairagePublicDoc doc(session.record());
  if (!qel::SendTimeZone(doc, session.link(), static_cast<int>(hours), flag, std::time(nullptr)))
    return qelctl::Fail("l'envoi du fuseau horaire a échoué.");
  return 0;
}

const qelctl::CommandRegistration kTimezone{
    {"timezone", "timezone --hours N [--flag 0|1] (--tcp ... | --serial ... | --modem ...)",
     "règle le décalage horaire de l'armoire (heures, -12..12)", RunTimezone}};

} // namespace
