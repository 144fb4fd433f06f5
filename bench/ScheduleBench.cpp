// Speed of the astronomical clock, a 37-year simulation with its export
// file and a consumption calculation over the same range.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "config/Defaults.h"
#include "energy/Consumption.h"
#include "energy/Simulation.h"
#include "schedule/LocalTime.h"
#include "schedule/SunTimes.h"

namespace {

// Builds a configuration at Paris coordinates (48°51', 2°21' with lonEast set) on top of the
// defaults. The time zone is set first, so the later MakeLocalTime calls here and in the
// benchmarks read their dates as Paris local time.
qel::ConfigRecord ParisRecord() {
  setenv("TZ", "Europe/Paris", 1);
  // tzset makes the C library reread TZ. Without it, the setenv just above could leave local-time
  // conversions on the previous zone.
  tzset();
  qel::ConfigRecord rec{};
  qel::ResetToDefaults(rec);
  rec.latDeg = 48;
  rec.latMin = 51;
  rec.lonDeg = 2;
  rec.lonMin = 21;
  rec.lonEast = 1;
  // A yearly special date, as most configurations have.
  rec.devicePeriods[0] = {2, 0, static_cast<uint32_t>(qel::MakeLocalTime(2010, 12, 25)), 1};
  // The period's activeDate is made equal to its date, so the special date begins on its own day
  // in 2010.
  rec.devicePeriods[0].activeDate = rec.devicePeriods[0].date;
  return rec;
}

// Each call makes a new, uniquely named folder, because mkdtemp replaces the XXXXXX in place.
// Failure aborts the whole run, not just one benchmark.
std::string ScratchFolder() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "qelbench-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) std::abort();
  return tmpl;
}

void BM_ComputeSunTimes(benchmark::State& state) {
  qel::SiteLocation site;
  site.latDeg = 48;
  site.latMin = 51;
  site.lonDeg = 2;
  site.lonMin = 21;
  site.lonSide = 1;
  int day = 0;
  for (auto _ : state) {
    // The modulo keeps every date valid in every month. For example, day 13 gives month 2, day 14,
    // and day 27 gives month 4, day 28.
    benchmark::DoNotOptimize(qel::ComputeSunTimes(site, 2026, 1 + day % 12, 1 + day % 28));
    ++day;
  }
}
BENCHMARK(BM_ComputeSunTimes);

void BM_Simulation2000To2036WithExport(benchmark::State& state) {
  qel::ConfigRecord rec = ParisRecord();
  const std::string dir = ScratchFolder();
  const std::string path = dir + "/simulation.txt";
  const std::time_t from = qel::MakeLocalTime(2000, 1, 1);
  const std::time_t to = qel::MakeLocalTime(2036, 12, 31);
  for (auto _ : state) {
    qel::SimulationResultModel result;
    qel::Simulation sim(rec);
    // Each iteration rebuilds the model and the simulation and runs it again, writing the export
    // to the same path.
    if (sim.Run(from, to, path, &result) != qel::SimulationOutcome::Done)
      state.SkipWithError("simulation failed");
    benchmark::DoNotOptimize(sim.LitHours());
  }
  // The scratch folder and the export are removed only after the whole loop.
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Simulation2000To2036WithExport)->Unit(benchmark::kMillisecond);

void BM_Consumption2000To2036(benchmark::State& state) {
  qel::ConfigRecord rec = ParisRecord();
  const std::string dir = ScratchFolder();
  const std::string prices = dir + "/PrixLampe.txt";
  {
    std::ofstream out(prices);
    // The price file holds 17 identical lines.
    for (int i = 0; i < 17; ++i)
      out << "50 1.00\n";
  }
  qel::ConsumptionCalculation calc(rec, prices);
  calc.installedPowerKw = 10;
  const std::time_t from = qel::MakeLocalTime(2000, 1, 1);
  const std::time_t to = qel::MakeLocalTime(2036, 12, 31);
  for (auto _ : state) {
    if (!calc.Calculate(from, to, 230, 200)) state.SkipWithError("calculation failed");
    benchmark::DoNotOptimize(calc.energyWith);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Consumption2000To2036)->Unit(benchmark::kMillisecond);

} // namespace
