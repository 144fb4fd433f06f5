/*
 * Turns a finished calculation into what the page shows and prints: the eleven result rows, the
 * three chart bars and the report text. Labels and formats come from the string resources. The
 * result rows feed both the page's controls and the report's results section, so their order is
 * also the printed order. Every function here except ConsumptionResultRows returns empty until the
 * page has results.
 */
#include "energy/ConsumptionReport.h"

#include "resources/Strings.h"
#include "text/Cp1252.h"
#include "text/Format.h"

namespace qel {
namespace {

// Day, month and year are zero-padded, so 1 January 2001 gives "01/01/2001".
std::string DateText(std::time_t t) {
  const LocalDate d = LocalDateOf(t);
  return StrPrintf("%02d/%02d/%04d", d.day, d.month, d.year);
}

// One report line: the resource's label, a tab, then the value.
std::string Line(unsigned label, const std::string& value) {
  return std::string(LoadString(label)) + "\t" + value + "\n";
}

} // namespace

std::vector<ResultRow> ConsumptionResultRows(const ConsumptionCalculation& calc) {
  const auto& r = calc.results;
  // The labels are consecutive resources counted from kConsResultFirst, in the same order as the
  // controls.
  const unsigned first = res::kConsResultFirst;
  return {{1005, first + 0, r.litHours},          {1008, first + 1, r.nightHours},
          {1006, first + 2, r.energyWithout},     {1007, first + 3, r.energyWith},
          {2580, first + 4, r.energyMoneySaving}, {1014, first + 5, r.costWith},
          {1013, first + 6, r.costWithout},       {2582, first + 7, r.maintenanceSaving},
          {2583, first + 8, r.totalSaving},       {2600, first + 9, r.savingPercent},
          {2595, first + 10, r.paybackYears}};
}

std::vector<ChartBar> ConsumptionChartBars(const ConsumptionPage& page) {
  if (!page.HasResults()) return {};
  const ConsumptionCalculation& c = page.calc;
  std::vector<ChartBar> bars = {{res::kConsChartWithout, c.energyWithout, {}},
                                {res::kConsChartWith, c.energyWith, {}},
                                {res::kConsChartSaved, c.energyWithout - c.energyWith, {}}};
  // The legends are filled once all three values are set; the float is passed as a double to the
  // printf-style format.
  for (ChartBar& b : bars)
    b.text = StrPrintf(LoadString(res::kConsChartBarFormat), LoadString(b.label),
                       static_cast<double>(b.kwh));
  return bars;
}

std::string InstalledPowerText(float kw) {
  // %g keeps at most six significant digits and drops trailing zeros, so 12.5 gives "12.5" and
  // 12.3456789 gives "12.3457".
  return StrPrintf(LoadString(res::kConsPowerFormat),
                   StrPrintf("%g", static_cast<double>(kw)).c_str());
}

std::string CalculatedRangeText(const ConsumptionPage& page) {
  if (!page.HasResults()) return {};
  return StrPrintf(LoadString(res::kConsRangeDone), DateText(page.rangeFirst).c_str(),
                   DateText(page.rangeLast).c_str(), page.calc.dayCount);
}

std::string ConsumptionReportText(const ConsumptionPage& page, const ConfigRecord& rec) {
  if (!page.HasResults()) return {};
  const ConsumptionCalculation& c = page.calc;
  std::string t = std::string("\t\t\t\n\n") + LoadString(res::kConsReportTitle) + "\n\n";
  // The record's name and commune are converted from CP1252 so that the whole text is UTF-8.
  t += StrPrintf(LoadString(res::kConsReportConfig), Cp1252ToUtf8(rec.ConfigName()).c_str()) + "\n";
  t += StrPrintf(LoadString(res::kConsReportCommune), Cp1252ToUtf8(rec.Commune()).c_str()) + "\n";
  t += StrPrintf(LoadString(res::kConsReportRange), DateText(page.rangeFirst).c_str(),
                 DateText(page.rangeLast).c_str(), c.dayCount) +
       "\n\n";

  t += std::string(LoadString(res::kConsReportInputs)) + "\n";
  t += Line(res::kConsPower, InstalledPowerText(c.installedPowerKw));
  t += Line(res::kConsReportSource,
            LoadString(res::kConsSourceNone + static_cast<unsigned>(page.source)));
  t += Line(res::kConsMains, c.mainsVoltageText);
  t += Line(res::kConsNominal, c.nominalVoltageText);
  t += Line(res::kConsNight, c.nightVoltageText);
  t += Line(res::kConsEnergyPrice, c.energyPriceText);
  t += Line(res::kConsLabourPrice, c.labourPriceText);
  t += Line(res::kConsInvestment, c.investmentText);
  t += std::string(LoadString(res::kConsReportLamps)) + "\n";
  // With no lamp lines, one indented placeholder line stands in for the list.
  if (page.lampLines.empty()) t += std::string("    ") + LoadString(res::kConsReportNoLamps) + "\n";
  for (const std::string& line : page.lampLines)
    t += "    " + line + "\n";

  t += std::string("\n") + LoadString(res::kConsResults) + "\n";
  for (const ResultRow& row : ConsumptionResultRows(c))
    t += Line(row.label, row.text);
  return t;
}

} // namespace qel
