/*
 * Parses the simulator command line into SimOptions and holds the French help text. Helpers parse
 * numbers, IPv4 host:port pairs and slave lists. ParseSimOptions fills a local copy and writes out
 * only on success, so a failed parse leaves the caller's options untouched. Error messages are in
 * French, to match the help.
 */
#include "SimOptions.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdlib>

namespace qelsim {
namespace {

// Only digits are accepted, with at most nine, so the value fits in an int and no sign is
// possible. out is left untouched on failure.
bool ParseInt(const std::string& s, int lo, int hi, int& out) {
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const int v = std::atoi(s.c_str());
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

// The last colon splits host from port. The host must be a dotted IPv4 literal, so
// "localhost:1502" is rejected. out.host is written even when parsing fails.
bool ParseHostPort(const std::string& text, Endpoint& out) {
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos) return false;
  out.host = text.substr(0, colon);
  in_addr a{};
  return inet_pton(AF_INET, out.host.c_str(), &a) == 1 &&
         ParseInt(text.substr(colon + 1), 0, 65535, out.port);
}

} // namespace

bool ParseSlaveList(const std::string& text, std::vector<int>& out) {
  std::vector<int> slaves;
  size_t pos = 0;
  // As with fault targets, an empty item from a trailing comma or empty text fails, so a
  // successful list is never empty.
  while (pos <= text.size()) {
    const size_t comma = std::min(text.find(',', pos), text.size());
    const std::string item = text.substr(pos, comma - pos);
    const size_t dash = item.find('-');
    int lo = 0, hi = 0;
    if (dash == std::string::npos) {
      if (!ParseInt(item, 1, 247, lo)) return false;
      hi = lo;
    } else if (!ParseInt(item.substr(0, dash), 1, 247, lo) ||
               !ParseInt(item.substr(dash + 1), lo, 247, hi)) {
      return false;
    }
    for (int s = lo; s <= hi; ++s) {
      // A slave listed twice rejects the whole list, within one item or across items: "1,1-3"
      // fails.
      if (std::find(slaves.begin(), slaves.end(), s) != slaves.end()) return false;
      slaves.push_back(s);
    }
    pos = comma + 1;
  }
  out = slaves;
  return !out.empty();
}

bool ParseSimOptions(int argc, const char* const* argv, SimOptions& out, std::string& error) {
  SimOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Flags without a value are matched first. Every other option takes the next argument as its
    // value.
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      continue;
    }
    if (arg == "--modem") {
      o.modem = true;
      continue;
    }
    if (arg == "--corrupt-logbook") {
      o.logbook.corrupt = true;
      continue;
    }
    if (arg == "--refuse-dial") {
      o.faults.refuseDial = true;
      continue;
    }
    if (arg == "--verbose") {
      o.verbose = true;
      continue;
    }
    // An unknown flag in last place and an option missing its value get the same message.
    if (i + 1 >= argc) {
      error = "Option inconnue ou valeur manquante : " + arg;
      return false;
    }
    const std::string v = argv[++i];
    bool ok = true;
    int n = 0;
    if (arg == "--tcp") {
      Endpoint e;
      ok = ParseHostPort(v, e);
      // The endpoint is pushed even when it is invalid, but the error return then discards o.
      o.tcp.push_back(e);
    } else if (arg == "--rtu") {
      // The device path is stored as given, without checks.
      o.rtu.push_back(v);
    } else if (arg == "--slaves") {
      // Repeating a list option replaces the earlier list instead of merging with it.
      ok = ParseSlaveList(v, o.slaves);
    } else if (arg == "--foreign-slaves") {
      ok = ParseSlaveList(v, o.foreignSlaves);
    } else if (arg == "--short-ident-slaves") {
      ok = ParseSlaveList(v, o.shortIdentSlaves);
    } else if (arg == "--config") {
      o.config = v;
    } else if (arg == "--save-config") {
      o.saveConfig = v;
    } else if (arg == "--logbook-days") {
      ok = ParseInt(v, 0, kMaxLogbookDays, o.logbook.days);
    } else if (arg == "--logbook-registers") {
      // A value of 0 asks for an empty logbook. The upper bound matches the clamp in
      // GenerateLogbook.
      ok = ParseInt(v, 0, static_cast<int>(kMaxLogbookRegisters), o.logbook.registers);
    } else if (arg == "--logbook-events") {
      ok = ParseInt(v, 0, 20, o.logbook.maxEventsPerDay);
    } else if (arg == "--cabinet-version") {
      // The value is parsed into n first, and 0..65535 always fits the 16-bit version word.
      ok = ParseInt(v, 0, 65535, n);
      o.logbook.version = static_cast<uint16_t>(n);
    } else if (arg == "--seed") {
      ok = ParseInt(v, 0, 999999, n);
      o.logbook.seed = static_cast<uint32_t>(n);
    } else if (arg == "--modem-guard") {
      // Out-of-range values are rejected rather than clamped, here and for each numeric option
      // below.
      ok = ParseInt(v, 50, 5000, o.modemGuardMs);
    } else if (arg == "--silence") {
      ok = ParseInt(v, 5, 5000, o.silenceMs);
    } else if (arg == "--delay") {
      ok = ParseInt(v, 0, 60000, o.faults.delayMs);
    } else if (arg == "--drop") {
      ok = ParseInt(v, 0, 100, o.faults.dropPercent);
    } else if (arg == "--drop-count") {
      ok = ParseInt(v, 0, 1000000, o.faults.dropCount);
    } else if (arg == "--exception") {
      ok = ParseInt(v, 1, 255, o.faults.exceptionCode);
    } else if (arg == "--fault-on") {
      // Repeating --fault-on also replaces the earlier targets.
      ok = ParseFaultTargets(v, o.faults.targets);
    } else if (arg == "--close-after") {
      ok = ParseInt(v, 1, 1000000, o.faults.closeAfter);
    } else if (arg == "--max-clients") {
      ok = ParseInt(v, 1, 10000, o.maxClients);
    } else if (arg == "--idle-timeout") {
      ok = ParseInt(v, 0, 86400000, o.idleTimeoutMs);
    } else {
      error = "Option inconnue : " + arg;
      return false;
    }
    if (!ok) {
      error = "Valeur incorrecte pour " + arg + " : " + v;
      return false;
    }
  }
  // The default line applies only when no --tcp and no --rtu was given.
  if (o.tcp.empty() && o.rtu.empty()) o.tcp.push_back(Endpoint{"127.0.0.1", 1502, {}});
  out = o;
  return true;
}

// The defaults this text states are not read from the code. The --tcp default and the logbook
// ranges match the values used above.
const char* SimHelpText() {
  return R"(Utilisation : qel-cabinet-sim [options]

Simulateur d'armoires QEL (régulateur Kavro) : un serveur Modbus qui joue
une ou plusieurs armoires, pour la formation et les essais.

Lignes (plusieurs de chaque sont permises) :
  --tcp HÔTE:PORT        Modbus TCP sur cette adresse (défaut 127.0.0.1:1502 ;
                         le port 0 en choisit un libre)
  --rtu PÉRIPHÉRIQUE     Modbus RTU sur ce port série (ou pseudo-terminal)
  --modem                sur les lignes RTU, jouer un modem Hayes (AT, ATD,
                         CONNECT, +++, ATH) devant les armoires
  --modem-guard MS       temps de garde de la séquence d'échappement (1000)
  --silence MS           silence qui abandonne une trame RTU incomplète (50)
  --max-clients N        connexions TCP simultanées au plus (32) : au-delà,
                         le client inactif depuis le plus longtemps est fermé
  --idle-timeout MS      fermer un client TCP resté muet ce temps (0 : jamais)

Armoires :
  --slaves LISTE         numéros d'esclave, ex. 1,2,5-7 (défaut 1)
  --foreign-slaves LISTE appareils d'un autre produit sur la ligne (leur
                         identification nomme « KAVRO2 »)
  --short-ident-slaves LISTE
                         appareils dont l'identification n'a que cinq objets
  --config FICHIER.qel   configuration chargée dans chaque armoire (sinon
                         une armoire jamais configurée : mémoire à 255)
  --save-config FICHIER.qel
                         à l'arrêt, enregistrer la configuration de la
                         première armoire
  --cabinet-version N    mot de version de l'armoire (défaut 260 = 0x104)
  --logbook-days N       jours simulés du journal de bord (0..5555, défaut 30)
  --logbook-registers N  journal d'exactement N registres (0..327680), autant
                         de jours qu'il en faut, le dernier enregistrement tronqué
  --logbook-events N     événements par jour au plus (0..20, défaut 3)
  --seed N               graine du journal de bord (défaut 1)

Défauts simulés :
  --delay MS             retarder chaque réponse
  --drop POURCENT        perdre cette part des réponses
  --drop-count N         perdre les N premières réponses
  --exception CODE       répondre à toute requête par cette exception
  --fault-on LISTE       retard, pertes et exceptions pour ces requêtes
                         seulement : codes de fonction, avec pour 3 et 16 une
                         plage de registres touchée, ex. 16,20,3:2100-4451
  --close-after N        fermer la connexion TCP (modem : raccrocher)
                         après N requêtes
  --corrupt-logbook      journal corrompu : une date à 0 et un jour annonçant
                         21 événements
  --refuse-dial          le modem répond NO CARRIER à toute numérotation

Divers :
  --verbose              afficher les trames sur la sortie d'erreur
  --help                 cette aide

Le simulateur écrit « READY tcp HÔTE:PORT » ou « READY rtu PÉRIPHÉRIQUE »
quand chaque ligne est servie, et s'arrête proprement sur SIGINT ou SIGTERM.
)";
}

} // namespace qelsim
