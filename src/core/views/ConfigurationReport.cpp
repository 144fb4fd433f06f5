/*
 * Builds the configuration report as Windows-1252 text, one section per part of the record, with
 * tabs between a label and its values. ConfigurationReportText appends the sections in a fixed
 * order to one string, and each section helper appends its own block. Labels come from consecutive
 * resource strings, and month and weekday names come from strftime, converted from UTF-8.
 * WriteConfigurationReport writes that same text to a file in binary mode.
 */
#include "views/ConfigurationReport.h"

#include <ctime>
#include <fstream>

#include "resources/Strings.h"
#include "text/Cp1252.h"
#include "text/Format.h"

namespace qel {

namespace {

// Labels, by offset from res::kReportLabelFirst.
enum Label : unsigned {
  // The position of each enumerator is the offset added to res::kReportLabelFirst, so inserting or
  // reordering a label shifts every label after it onto another resource string.
  kHeading = 0,
  kIdentification,
  kCabinetId,
  kSiteNote,
  kCommune,
  kDepartement,
  kLatNorth,
  kLatSouth,
  kLonEast,
  kLonWest,
  kVoltages,
  kReduced1,
  kReduced2,
  kTdc4to6,
  kTdc1to3,
  kTdc7to9,
  kOptions,
  kYes,
  kNo,
  kExternalContactor,
  kContactorMode,
  kPowers,
  kPowersLabel,
  kCycles,
  kCycleFormat,
  kInUse,
  kNotInUse,
  kMonths,
  kMainDays,
  kWeekendDays,
  kMainProgram,
  kWeekendProgram,
  kOnOffset,
  kNightStart,
  kNightDuration,
  kOffOffset,
  kSpecialPrograms,
  kSpecialFormat,
  kDates,
  kContactor,
  kPeriods,
  kContactorProgramFormat,
  kNone,
  kLabelCount
};

// Loads the label whose resource id is kReportLabelFirst plus its offset, already in Windows-1252.
std::string L(Label l) {
  return LoadStringAnsi(res::kReportLabelFirst + l);
}

// strftime gives the locale's encoding (UTF-8 here); the report is ANSI.
std::string LocalName(const char* format, int month, int weekday) {
  // Only the field that the format reads matters: %A reads tm_wday and %B reads tm_mon. The year
  // 2000 and day 1 make the rest a valid date.
  std::tm tm{};
  tm.tm_year = 100;
  tm.tm_mday = 1;
  tm.tm_mon = month;
  tm.tm_wday = weekday;
  return Utf8ToCp1252(FormatTime(format, tm));
}

// `t` is read as time_t seconds and shown in local time. For a yearly date the year is left out
// but the trailing slash stays, as in "14/07/".
std::string DateText(uint32_t t, bool everyYear) {
  return Utf8ToCp1252(FormatLocalTime(everyYear ? "%d/%m/" : "%d/%m/%Y", static_cast<time_t>(t)));
}

std::string Text(const char* field, size_t size) {
  return FieldText(field, size);
}

std::string YesNo(bool v) {
  return v ? L(kYes) : L(kNo);
}

void Program(std::string& out, const std::string& label, const DayProgram& p) {
  // The program's header line is followed by four lines indented with two tabs. The offsets and
  // the duration are printed in minutes.
  out += label + "\t" + Text(p.name, sizeof p.name) + "\n";
  out += StrPrintf("\t\t%s\t%d min\n", L(kOnOffset).c_str(), p.onOffset);
  // nightStart counts minutes since midnight: 1290 prints as "21:30".
  out += StrPrintf("\t\t%s\t%02d:%02d\n", L(kNightStart).c_str(), p.nightStart / 60,
                   p.nightStart % 60);
  out += StrPrintf("\t\t%s\t%d min\n", L(kNightDuration).c_str(), p.nightDuration);
  out += StrPrintf("\t\t%s\t%d min\n", L(kOffOffset).c_str(), p.offOffset);
}

void Days(std::string& out, const std::string& label, const uint16_t (&days)[7]) {
  // days[d] is paired with the C weekday d, so days[0] is printed with the name for tm_wday 0,
  // which is Sunday. Only the days that are set are listed.
  out += label;
  for (int d = 0; d < 7; ++d)
    if (days[d]) out += "\t" + LocalName("%A", 0, d);
  out += "\n";
}

void Identification(std::string& out, const ConfigRecord& r) {
  out += "\n" + L(kIdentification) + "\n";
  out += L(kCabinetId) + "\t" + r.CabinetId() + "\n";
  out += "Mnemonique kavro :\t" + r.DeviceName() + "\n";
  out += L(kSiteNote) + "\t" + r.SiteNote() + "\n";
  out += L(kCommune) + "\t" + r.Commune() + "\n";
  out += L(kDepartement) + "\t" + r.Departement() + "\n";
  // "\xB0" is the degree sign in Windows-1252, which matches the report's encoding. The hemisphere
  // flag chooses the label, not a signed value.
  out += StrPrintf("%s\t%d\xB0\t%d'\t%d\"\n", L(r.latSouth ? kLatSouth : kLatNorth).c_str(),
                   r.latDeg, r.latMin, r.latSec);
  out += StrPrintf("%s\t%d\xB0\t%d'\t%d\"\n", L(r.lonEast ? kLonEast : kLonWest).c_str(), r.lonDeg,
                   r.lonMin, r.lonSec);
}

void Voltages(std::string& out, const ConfigRecord& r) {
  out += "\n" + L(kVoltages) + "\n";
  out += StrPrintf("%s\t%d V\n", L(kReduced1).c_str(), r.reducedVoltage1);
  out += StrPrintf("%s\t%d V\n", L(kReduced2).c_str(), r.reducedVoltage2);
  // The groups are printed in the order 4–6, 1–3, 7–9, so with firstWord 3, 0, 6 the first line
  // shows tdcSettings[3..5], the second [0..2] and the third [6..8].
  const Label groups[3] = {kTdc4to6, kTdc1to3, kTdc7to9};
  const int firstWord[3] = {3, 0, 6};
  for (int g = 0; g < 3; ++g) {
    out += L(groups[g]);
    for (int w = firstWord[g]; w < firstWord[g] + 3; ++w)
      out += StrPrintf("\t%d", r.tdcSettings[w]);
    out += "\n";
  }
}

void Options(std::string& out, const ConfigRecord& r) {
  out += "\n" + L(kOptions) + "\n";
  // modeNames 0, 1, 2 are the options of optionFlags bits 2, 3, 1.
  const unsigned bits[3] = {0x4, 0x8, 0x2};
  for (int i = 0; i < 3; ++i)
    out += r.ModeName(i) + " :\t" + YesNo(r.optionFlags & bits[i]) + "\n";
  // Bit 0 of optionFlags is the external contactor. HomeSummary keeps that bit in step with the
  // contactor periods.
  out += L(kExternalContactor) + "\t" + YesNo(r.optionFlags & 0x1) + "\n";
  out += L(kContactorMode) + "\t" + YesNo(r.contactorMode != 0) + "\n";
}

void Powers(std::string& out, const ConfigRecord& r) {
  out += "\n" + L(kPowers) + "\n";
  // Each power is cast to long so that it matches %ld whatever the field's own integer type.
  out += StrPrintf("%s\t%ld, %ld, %ld W\n", L(kPowersLabel).c_str(),
                   static_cast<long>(r.unitPowerW[0]), static_cast<long>(r.unitPowerW[1]),
                   static_cast<long>(r.unitPowerW[2]));
}

void Cycles(std::string& out, const ConfigRecord& r) {
  out += "\n" + L(kCycles) + "\n";
  for (int k = 0; k < kDeviceCycleCount; ++k) {
    const DeviceCycle& c = r.deviceCycles[k];
    // kCycleFormat takes the cycle number counted from 1. The cycle's state prints as the in-use
    // or not-in-use label.
    out += "\n" + StrPrintf(L(kCycleFormat).c_str(), k + 1) + "\t" + Text(c.name, sizeof c.name) +
           "\t" + L(c.inUse ? kInUse : kNotInUse) + "\n";
    out += L(kMonths);
    // Month index m is passed as tm_mon, so m = 0 is January.
    for (int m = 0; m < 12; ++m)
      if (c.months[m]) out += "\t" + LocalName("%B", m, 0);
    out += "\n";
    Days(out, L(kMainDays), c.mainDays);
    Days(out, L(kWeekendDays), c.weekendDays);
    Program(out, L(kMainProgram), c.mainProgram);
    Program(out, L(kWeekendProgram), c.weekendProgram);
  }
}

void SpecialPrograms(std::string& out, const ConfigRecord& r) {
  out += "\n" + L(kSpecialPrograms) + "\n";
  // Special programs are numbered from 1, and the record's array is indexed from 0. Every device
  // period is scanned for each program, and a period is listed under the program its `program`
  // field names.
  for (int n = 1; n <= kSpecialProgramCount; ++n) {
    out += "\n";
    Program(out, StrPrintf(L(kSpecialFormat).c_str(), n), r.specialPrograms[n - 1]);
    out += L(kDates);
    bool any = false;
    for (const DevicePeriod& p : r.devicePeriods)
      if (p.program == n) {
        out += "\t" + DateText(p.date, p.everyYear != 0);
        any = true;
      }
    // A program that no period names gets the "none" label, so the dates line is never left empty.
    if (!any) out += "\t" + L(kNone);
    out += "\n";
  }
}

void Contactor(std::string& out, const ConfigRecord& r) {
  out += "\n" + L(kContactor) + "\n";
  out += L(kPeriods) + "\n";
  bool any = false;
  for (const ContactorPeriod& p : r.contactorPeriods) {
    // A period with program 0 names no program and is left out of the list.
    if (p.program == 0) continue;
    any = true;
    const bool every = p.everyYear != 0;
    out += "\t" +
           StrPrintf("%s - %s", DateText(p.startDate, every).c_str(),
                     DateText(p.endDate, every).c_str()) +
           "\t" + StrPrintf(L(kContactorProgramFormat).c_str(), p.program) + "\n";
  }
  // The "none" line appears only when every contactor period has program 0.
  if (!any) out += "\t" + L(kNone) + "\n";
  // All contactor programs are printed, whether or not any period uses them.
  for (int n = 1; n <= kContactorProgramCount; ++n) {
    out += "\n";
    Program(out, StrPrintf(L(kContactorProgramFormat).c_str(), n), r.contactorPrograms[n - 1]);
  }
}

} // namespace

std::string ConfigurationReportText(const ConfigRecord& r) {
  // The heading format takes the cabinet id and then the site note, both as Windows-1252 C
  // strings.
  std::string out = "\t\t\t\n\nECLAIRAGE PUBLIC SYSTEME QEL\n";
  out += StrPrintf(L(kHeading).c_str(), r.CabinetId().c_str(), r.SiteNote().c_str()) + "\n";
  Identification(out, r);
  Voltages(out, r);
  Options(out, r);
  Powers(out, r);
  Cycles(out, r);
  SpecialPrograms(out, r);
  Contactor(out, r);
  return out;
}

bool WriteConfigurationReport(const ConfigRecord& rec, const std::string& path,
                              std::string* errorUtf8) {
  const std::string text = ConfigurationReportText(rec);
  // Binary mode keeps the report's "\n" line ends as they are on Windows. trunc replaces an older
  // report.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // Writing is attempted only when the file opened. The check below covers a failed open, write or
  // flush.
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out || !out.flush()) {
    // The message comes from a resource format that takes the path. It is left untouched when the
    // caller passes no error string.
    if (errorUtf8) *errorUtf8 = StrPrintf(LoadString(res::kReportWriteFailed), path.c_str());
    return false;
  }
  return true;
}

} // namespace qel
