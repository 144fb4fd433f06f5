#pragma once
// The operating simulation: every night of a date range computed from the
// site's sun times and the configuration's cycles and periods, written to
// the export file and to the result page, with the lit and night-interval
// totals. Nothing is sent to the cabinet.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "config/ConfigRecord.h"
#include "energy/SimulationResultModel.h"
#include "schedule/DaySchedule.h"

namespace qel {

enum class SimulationOutcome {
  Done,
  EmptyRange,   // end before start: nothing done at all
  ExportFailed, // the export file could not be created (message shown)
};

// Night-interval seconds of one night that lie inside its lit time; a night
// interval entirely outside the lit time counts 0, never less.
int64_t NightOverlapSeconds(const DaySchedule& night);

class Simulation {
public:
  explicit Simulation(ConfigRecord& rec) : rec_(rec) {}

  // Runs from the local day of `startPicked` to that of `endPicked`. With no
  // result model the export file receives its header only. `progress` gets
  // 0..100 after each night.
  SimulationOutcome Run(std::time_t startPicked, std::time_t endPicked,
                        const std::string& exportPath, SimulationResultModel* result,
                        const std::function<void(int)>& progress = {});

  const std::vector<DaySchedule>& Nights() const { return nights_; }
  int64_t LitSeconds() const { return lit_; }
  int64_t NightSeconds() const { return night_; }
  int LitHours() const { return static_cast<int>(lit_ / 3600); }
  int NightHours() const { return static_cast<int>(night_ / 3600); }
  // The message of the last failure (French, UTF-8).
  const std::string& LastError() const { return error_; }

private:
  ConfigRecord& rec_;
  std::vector<DaySchedule> nights_;
  int64_t lit_ = 0;
  int64_t night_ = 0;
  std::string error_;
};

} // namespace qel
