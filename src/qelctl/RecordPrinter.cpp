/*
 * Renders a ConfigRecord either as French labelled sections (RecordAsText) or as one JSON object
 * built with JsonWriter (RecordAsJson). Fixed-size CP1252 character fields become UTF-8 through
 * Text. Day programs are formatted by ProgramLine for text and ProgramJson for JSON. Both outputs
 * walk the site data, cabinet settings, cycles, special programs and dates, and contactor programs
 * and periods. The text skips periods whose program is 0, whereas the JSON lists every period and
 * adds the contactor bytes.
 */
#include "RecordPrinter.h"

#include "Json.h"
#include "text/Cp1252.h"
#include "text/Format.h"

using qel::StrPrintf;

namespace qelctl {
namespace {

// N is deduced from the array type, so the whole field length reaches FieldText. Only real arrays
// bind here, not pointers.
template <size_t N> std::string Text(const char (&field)[N]) {
  return qel::Cp1252ToUtf8(qel::FieldText(field, N));
}

// Pads to `width` characters (not bytes: labels carry accents).
std::string PadRight(const std::string& utf8, size_t width) {
  // Counts characters by skipping UTF-8 continuation bytes (10xxxxxx). For example, "Département
  // :" is 14 bytes but 13 characters.
  size_t chars = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++chars;
  // A label already at or over the width still gets one space, so it never touches its value.
  return chars >= width ? utf8 + " " : utf8 + std::string(width - chars, ' ');
}

std::string Colour(uint32_t c) {
  // Keeps the low 24 bits as six uppercase hex digits. For example, 0x01FF8000 gives "FF8000".
  return StrPrintf("%06X", c & 0xFFFFFF);
}

// One character per entry: 'X' for nonzero, '.' for zero. For example, twelve months with only the
// first set give "X...........".
std::string Flags(const uint16_t* v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i)
    s += v[i] ? 'X' : '.';
  return s;
}

std::string Date(uint32_t t) {
  // A time of 0 means no date and prints "-".
  if (t == 0) return "-";
  return qel::FormatLocalTime("%d/%m/%Y", static_cast<time_t>(t));
}

std::string ProgramLine(const qel::DayProgram& p) {
  // nightStart is in minutes since midnight, split into HH:MM. For example, 1380 gives 23:00. The
  // on and off offsets always carry a sign.
  return StrPrintf("%-20s couleur %s  allumage %+d min  nuit %02d:%02d pendant %d min  "
                   "extinction %+d min",
                   Text(p.name).c_str(), Colour(p.colour).c_str(), p.onOffset, p.nightStart / 60,
                   p.nightStart % 60, p.nightDuration, p.offOffset);
}

void ProgramJson(JsonWriter& j, const char* key, const qel::DayProgram& p) {
  // The colour is written as a plain integer here, not in the hex form the text shows.
  j.BeginObject(key)
      .Value("name", Text(p.name))
      .Value("colour", static_cast<int64_t>(p.colour))
      .Value("onOffset", p.onOffset)
      .Value("nightStart", p.nightStart)
      .Value("nightDuration", p.nightDuration)
      .Value("offOffset", p.offOffset)
      .EndObject();
}

// Each element is widened to int64, so any integer array type prints the same way.
template <typename T> void ArrayJson(JsonWriter& j, const char* key, const T* v, int n) {
  j.BeginArray(key);
  for (int i = 0; i < n; ++i)
    j.Value(nullptr, static_cast<int64_t>(v[i]));
  j.EndArray();
}

} // namespace

std::string RecordAsText(const qel::ConfigRecord& r) {
  std::string o;
  // Every line is indented two spaces, with its label padded to 34 characters so the values line
  // up.
  auto line = [&o](const char* label, const std::string& value) {
    o += "  " + PadRight(label, 34) + value + "\n";
  };
  o += "Site\n";
  line("Identification du coffret :", Text(r.cabinetId));
  line("Nom kavro :", Text(r.deviceName));
  line("Adresse esclave :", std::to_string(r.slaveAddress));
  line("Commune :", Text(r.commune));
  line("Remarque :", Text(r.siteNote));
  line("Département :", Text(r.departement));
  line("Nom de la configuration :", Text(r.configName));
  line("Enregistrée le :", Text(r.savedAt));
  for (int i = 0; i < 3; ++i)
    line(StrPrintf("Nom du mode %d :", i + 1).c_str(), Text(r.modeNames[i]));
  line("Types de lampes installés :", StrPrintf("0x%04X", r.lampTypeMask));
  // The latitude flag picks S or N. The longitude flag below picks E or O.
  line("Latitude :",
       StrPrintf("%d° %d' %d\" %c", r.latDeg, r.latMin, r.latSec, r.latSouth ? 'S' : 'N'));
  line("Longitude :",
       StrPrintf("%d° %d' %d\" %c", r.lonDeg, r.lonMin, r.lonSec, r.lonEast ? 'E' : 'O'));
  line("Puissance des unités :", StrPrintf("%d W + %d W + %d W = %d W", r.unitPowerW[0],
                                           r.unitPowerW[1], r.unitPowerW[2], r.TotalUnitPower()));

  o += "\nCoffret\n";
  line("Protocole :", Text(r.protocolName));
  line("Mode du port :", std::to_string(r.portMode));
  line("Vitesse du port :", StrPrintf("%d bit/s", r.portBaud));
  line("Bits de données :", std::to_string(r.portDataBits));
  line("Réglage du port :", std::to_string(r.portSetting));
  line("Indicateur du port :", std::to_string(r.portFlag));
  line("Délai du port :", std::to_string(r.portDelay));
  line("Heure de sauvegarde du journal :",
       r.linkWord == 0xFFFF ? std::string("aucune")
                            : StrPrintf("%02d:%02d", r.linkWord >> 8, r.linkWord & 0xFF));
  line("Décalage horaire (min) :", std::to_string(r.clockOffsetMinutes));
  line("Option de fuseau horaire :", std::to_string(r.clockZoneFlag));
  line("Option :", std::to_string(r.optionByte));
  line("Mots réservés :", StrPrintf("%d, %d", r.reservedWords[0], r.reservedWords[1]));
  std::string tdc;
  for (int i = 0; i < 9; ++i)
    tdc += (i ? ", " : "") + std::to_string(r.tdcSettings[i]);
  line("Réglages TDC :", tdc);
  std::string thr;
  for (int i = 0; i < 6; ++i)
    thr += (i ? ", " : "") + std::to_string(r.voltageThresholds[i]);
  line("Seuils de tension :", thr);
  line("Tension réduite 1 :", StrPrintf("%d V", r.reducedVoltage1));
  line("Tension réduite 2 :", StrPrintf("%d V", r.reducedVoltage2));
  line("Paramètre 0 :", std::to_string(r.paramWord0));
  line("Options (bits) :", StrPrintf("0x%04X (contacteur externe %s)", r.optionFlags,
                                     r.ExternalContactorInUse() ? "utilisé" : "non utilisé"));
  line("Mode contacteur :", std::to_string(r.contactorMode));
  line("Paramètres :", StrPrintf("%d, %d, %d, %d", r.paramWords[0], r.paramWords[1],
                                 r.paramWords[2], r.paramWords[3]));
  line("Minutes :", std::to_string(r.paramMinutes));
  line("Délai :", std::to_string(r.paramDelay));
  std::string lim;
  for (int i = 0; i < 8; ++i)
    lim += (i ? ", " : "") + std::to_string(r.RegulationLimit(i));
  line("Limites de régulation :", lim);
  line("Mot contacteur :", std::to_string(r.contactorWord));

  o += "\nCycles (jours : dim. lun. mar. mer. jeu. ven. sam. ; mois : janvier à décembre)\n";
  // Each cycle gets a summary line, then one line for its main program and one for its weekend
  // program.
  for (int k = 0; k < qel::kDeviceCycleCount; ++k) {
    const qel::DeviceCycle& c = r.deviceCycles[k];
    o += StrPrintf("  %d. %-20s %s  couleur %s  mois %s  semaine %s  week-end %s\n", k + 1,
                   Text(c.name).c_str(), c.inUse ? "utilisé    " : "non utilisé",
                   Colour(c.colour).c_str(), Flags(c.months, 12).c_str(),
                   Flags(c.mainDays, 7).c_str(), Flags(c.weekendDays, 7).c_str());
    o += "       principal : " + ProgramLine(c.mainProgram) + "\n";
    o += "       week-end  : " + ProgramLine(c.weekendProgram) + "\n";
  }
  o += "\nProgrammes spéciaux\n";
  for (int n = 0; n < qel::kSpecialProgramCount; ++n)
    o += StrPrintf("  %d. ", n + 1) + ProgramLine(r.specialPrograms[n]) + "\n";
  o += "\nDates spéciales\n";
  // Periods with program 0 are skipped. Numbering keeps the array index plus one, so gaps stay
  // visible, and "aucune" appears when nothing was printed.
  int used = 0;
  for (int i = 0; i < qel::kDevicePeriodCount; ++i) {
    const qel::DevicePeriod& p = r.devicePeriods[i];
    if (p.program == 0) continue;
    ++used;
    o += StrPrintf("  %3d. programme %d  le %s%s%s\n", i + 1, p.program, Date(p.date).c_str(),
                   p.everyYear ? " (chaque année)" : "", p.activeDate ? "" : " (inactive)");
  }
  if (!used) o += "  aucune\n";
  o += "\nProgrammes du contacteur externe\n";
  for (int n = 0; n < qel::kContactorProgramCount; ++n)
    o += StrPrintf("  %d. ", n + 1) + ProgramLine(r.contactorPrograms[n]) + "\n";
  o += "\nPériodes du contacteur externe\n";
  // The counter is reused for the contactor periods, so it must be reset here.
  used = 0;
  for (int i = 0; i < qel::kContactorPeriodCount; ++i) {
    const qel::ContactorPeriod& p = r.contactorPeriods[i];
    if (p.program == 0) continue;
    ++used;
    o += StrPrintf("  %3d. programme %d  du %s au %s%s%s\n", i + 1, p.program,
                   Date(p.startDate).c_str(), Date(p.endDate).c_str(),
                   p.everyYear ? " (chaque année)" : "", p.activeDate ? "" : " (inactive)");
  }
  if (!used) o += "  aucune\n";
  return o;
}

std::string RecordAsJson(const qel::ConfigRecord& r) {
  JsonWriter j;
  // The root object is opened on an empty writer, so it has no key and no leading newline.
  j.BeginObject()
      .Value("cabinetId", Text(r.cabinetId))
      .Value("deviceName", Text(r.deviceName))
      .Value("slaveAddress", r.slaveAddress)
      .Value("commune", Text(r.commune))
      .Value("siteNote", Text(r.siteNote))
      .Value("departement", Text(r.departement))
      .Value("configName", Text(r.configName))
      .Value("savedAt", Text(r.savedAt));
  j.BeginArray("modeNames");
  for (int i = 0; i < 3; ++i)
    j.Value(nullptr, Text(r.modeNames[i]));
  j.EndArray();
  j.Value("lampTypeMask", r.lampTypeMask)
      .Value("latDeg", r.latDeg)
      .Value("latMin", r.latMin)
      .Value("latSec", r.latSec)
      .Value("latSouth", r.latSouth)
      .Value("lonDeg", r.lonDeg)
      .Value("lonMin", r.lonMin)
      .Value("lonSec", r.lonSec)
      .Value("lonEast", r.lonEast);
  ArrayJson(j, "unitPowerW", r.unitPowerW, 3);
  j.Value("protocolName", Text(r.protocolName))
      .Value("portMode", r.portMode)
      .Value("portBaud", r.portBaud)
      .Value("portDataBits", r.portDataBits)
      .Value("portSetting", r.portSetting)
      .Value("portFlag", r.portFlag)
      .Value("portDelay", r.portDelay)
      .Value("linkWord", r.linkWord)
      .Value("clockOffsetMinutes", r.clockOffsetMinutes)
      .Value("clockZoneFlag", r.clockZoneFlag)
      .Value("optionByte", r.optionByte);
  ArrayJson(j, "reservedWords", r.reservedWords, 2);
  ArrayJson(j, "tdcSettings", r.tdcSettings, 9);
  ArrayJson(j, "voltageThresholds", r.voltageThresholds, 6);
  j.Value("reducedVoltage1", r.reducedVoltage1)
      .Value("reducedVoltage2", r.reducedVoltage2)
      .Value("paramWord0", r.paramWord0)
      .Value("optionFlags", r.optionFlags)
      .Value("contactorMode", r.contactorMode);
  ArrayJson(j, "paramWords", r.paramWords, 4);
  j.Value("paramMinutes", r.paramMinutes).Value("paramDelay", r.paramDelay);
  // The cycle objects sit inside the array, so they are opened without a key.
  j.BeginArray("deviceCycles");
  for (const qel::DeviceCycle& c : r.deviceCycles) {
    j.BeginObject()
        .Value("inUse", c.inUse)
        .Value("name", Text(c.name))
        .Value("colour", static_cast<int64_t>(c.colour));
    ArrayJson(j, "months", c.months, 12);
    ArrayJson(j, "mainDays", c.mainDays, 7);
    ArrayJson(j, "weekendDays", c.weekendDays, 7);
    ProgramJson(j, "mainProgram", c.mainProgram);
    ProgramJson(j, "weekendProgram", c.weekendProgram);
    j.EndObject();
  }
  j.EndArray();
  j.BeginArray("devicePeriods");
  // Unlike the text, every period is written, including those with program 0.
  for (const qel::DevicePeriod& p : r.devicePeriods)
    j.BeginObject()
        .Value("program", p.program)
        .Value("activeDate", static_cast<int64_t>(p.activeDate))
        .Value("date", static_cast<int64_t>(p.date))
        .Value("everyYear", p.everyYear)
        .EndObject();
  j.EndArray();
  j.BeginArray("specialPrograms");
  for (const qel::DayProgram& p : r.specialPrograms)
    ProgramJson(j, nullptr, p);
  j.EndArray();
  j.BeginArray("contactorPeriods");
  for (const qel::ContactorPeriod& p : r.contactorPeriods)
    j.BeginObject()
        .Value("program", p.program)
        .Value("activeDate", static_cast<int64_t>(p.activeDate))
        .Value("startDate", static_cast<int64_t>(p.startDate))
        .Value("endDate", static_cast<int64_t>(p.endDate))
        .Value("everyYear", p.everyYear)
        .EndObject();
  j.EndArray();
  j.BeginArray("contactorPrograms");
  for (const qel::DayProgram& p : r.contactorPrograms)
    ProgramJson(j, nullptr, p);
  j.EndArray();
  j.Value("contactorWord", r.contactorWord);
  j.BeginArray("regulationLimits");
  for (int i = 0; i < 8; ++i)
    j.Value(nullptr, r.RegulationLimit(i));
  j.EndArray();
  std::string hex;
  // Two lowercase hex digits per byte, with no separator. For example, {0x0A, 0xFF} gives "0aff".
  for (uint8_t b : r.contactorBytes)
    hex += StrPrintf("%02x", b);
  j.Value("contactorBytes", hex);
  j.EndObject();
  // Adds a final newline after the closing brace.
  return j.str() + "\n";
}

} // namespace qelctl
