#pragma once
// What the consumption page shows and prints beside its input texts: the
// result rows (control, label, text), the chart's bars and the printable
// text of the whole calculation.
#include <string>
#include <vector>

#include "energy/ConsumptionPage.h"

namespace qel {

struct ResultRow {
  int control;    // control of the page showing the text
  unsigned label; // resource number of its label
  std::string text;
};
// The eleven results, in the page's order.
std::vector<ResultRow> ConsumptionResultRows(const ConsumptionCalculation& calc);

struct ChartBar {
  unsigned label; // resource number
  float kwh;
  std::string text; // the legend: "Sans régulateur : 34734 kWh"
};
// Energy without and with the regulator and the energy saved, over the
// range; none before a calculation went through.
std::vector<ChartBar> ConsumptionChartBars(const ConsumptionPage& page);

// The installed power as the page shows it: "%s kW" of the shortest
// decimal form (",": the locale's separator).
std::string InstalledPowerText(float kw);

// "Période calculée : du JJ/MM/AAAA au JJ/MM/AAAA (N jours)" of the last
// calculation (the standard year after a call from another page, whatever
// the pickers show); empty before any.
std::string CalculatedRangeText(const ConsumptionPage& page);

// The calculation as tab-formatted text (UTF-8, lines ending "\n") for
// printing: the configuration, the range, where the power came from, the
// lamp lines, the inputs and the results. Empty before any calculation.
std::string ConsumptionReportText(const ConsumptionPage& page, const ConfigRecord& rec);

} // namespace qel
