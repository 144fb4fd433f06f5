// qelctl simulate: the nights of a date range, written to the simulation
// export file, with the lit and night-interval totals.
#include <cstdio>
#include <filesystem>

#include "Command.h"
#include "config/ConfigFiles.h"
#include "energy/Simulation.h"
#include "energy/SimulationExport.h"
#include "platform/DataFolder.h"
#include "schedule/DateText.h"
#include "schedule/LocalTime.h"

namespace {

// Reads one date option as a local-time day start. A missing option yields a message naming it;
// for example "--from 15/03/2024" gives MakeLocalTime(2024, 3, 15), while "01/01/1999" is refused
// because its year is below 2000.
bool PickerDate(const qelctl::Args& args, const char* option, std::time_t& out,
                std::string& error) {
  const std::string* text = qelctl::OptionValue(args, option);
  if (!text) {
    error = std::string("indiquez ") + option + " JJ/MM/AAAA.";
    return false;
  }
  const auto d = qel::ParseCalendarDate(*text);
  // The date pickers of the simulation page span 2000..2036.
  if (!d || d->year < 2000 || d->year > 2036) {
    error = "date « " + *text + " » invalide : attendu JJ/MM/AAAA entre 2000 et 2036.";
    return false;
  }
  out = qel::MakeLocalTime(d->year, d->month, d->day);
  return true;
}

int RunSimulate(const qelctl::Args& args) {
  // The date, output and data options are listed so that their values are not taken for the .qel
  // file.
  const auto files = qelctl::Positionals(args, {"--from", "--to", "--out", "--data"});
  if (files.size() != 1) return qelctl::Fail("indiquez un seul fichier .qel à simuler.", 2);
  // The data folder is set before DataPath below resolves the default export path.
  if (const std::string* data = qelctl::OptionValue(args, "--data")) qel::SetDataFolder(*data);
  std::time_t from = 0, to = 0;
  std::string error;
  // Short-circuit: if --from fails, --to is not read and error keeps the first message.
  if (!PickerDate(args, "--from", from, error) || !PickerDate(args, "--to", to, error))
    return qelctl::Fail(error, 2);
  // Equal dates pass; only an end before the start is refused.
  if (to < from)
    return qelctl::Fail("la date de fin précède la date de début : rien n'est simulé.", 2);

  qel::ConfigRecord rec{};
  if (!qel::LoadConfigFiles(files[0], rec, &error)) return qelctl::Fail(error);

  const std::string* out = qelctl::OptionValue(args, "--out");
  // Without --out, the export goes to the simulation file inside the data folder.
  const std::string path = out ? *out : qel::DataPath(qel::kSimulationExportPath);
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  // A bare file name has an empty parent, so no folder is created for it.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);

  qel::SimulationResultModel result;
  // The result model is refreshed from the record before the run fills it.
  result.Refresh(rec);
  qel::Simulation sim(rec);
  // Any outcome but Done exits 1 before the totals are printed.
  if (sim.Run(from, to, path, &result) != qel::SimulationOutcome::Done) return 1;
  std::printf("Nuits simulées          : %zu (du %s au %s)\n", sim.Nights().size(),
              result.firstDate.c_str(), result.lastDate.c_str());
  std::printf("Heures d'allumage       : %s\n", result.litHoursText.c_str());
  std::printf("Heures de nuit réduite  : %s\n", result.nightHoursText.c_str());
  std::printf("Fichier                 : %s\n", path.c_str());
  // The totals are printed even when the simulation recorded an error, but the exit code is then
  // 1.
  return sim.LastError().empty() ? 0 : 1;
}

const qelctl::CommandRegistration kSimulate{
    {"simulate", "simulate FICHIER.qel --from JJ/MM/AAAA --to JJ/MM/AAAA [--out CHEMIN]",
     "simule les nuits de la période et écrit le fichier simulation.txt", RunSimulate}};

} // namespace
