// qelctl consumption: energy with and without the regulator, savings and
// payback for an installed power, over a date range or the standard year.
// The lamp set (lamps typed or a file of lamp lines) gives the installed
// power and the maintenance saving, as the lamp-set page does.
#include <cstdio>

#include "Command.h"
#include "config/ConfigFiles.h"
#include "energy/Consumption.h"
#include "energy/LampPrices.h"
#include "energy/LampSet.h"
#include "energy/LampSetInput.h"
#include "platform/DataFolder.h"
#include "schedule/DateText.h"
#include "schedule/LocalTime.h"
#include "text/Format.h"
#include "text/Numbers.h"

namespace {

// A number typed with either decimal separator.
std::optional<double> ParseNumber(std::string text) {
  // Both '.' and ',' become the locale's decimal point, so "1.5" and "1,5" parse alike whatever
  // the locale.
  const char point = qel::LocaleDecimalPoint();
  for (char& c : text)
    if (c == '.' || c == ',') c = point;
  return qel::ParseLocaleDouble(text);
}

// A price or amount as the page shows it: the number and a currency sign.
std::string MoneyText(const std::string& typed) {
  // When CurrencySign gives "?", the euro sign is appended. For example, "0.15" becomes "0.15 €",
  // while text that CurrencySign recognises is kept as typed.
  return qel::CurrencySign(typed) == "?" ? typed + " €" : typed;
}

// Every value of a repeatable option.
std::vector<std::string> OptionValues(const qelctl::Args& args, const char* option) {
  std::vector<std::string> values;
  // The loop stops one short of the end, so an option given as the last argument is ignored.
  // Incrementing i skips the value, so a value is never taken for an option.
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == option) values.push_back(args[++i]);
  return values;
}

// The lamps of --lamp and --lamps counted as the lamp-set page counts
// them. Returns false with the message to show.
bool LoadLampSet(const qelctl::Args& args, const std::string& pricesPath, qel::LampSet& lamps,
                 std::string& error) {
  // The lamp types load first, because both the --lamps file and each --lamp spec are resolved
  // against that table. File lines come before --lamp specs.
  if (!lamps.LoadTypes(qel::ExistingDataPath(qel::kLampTypesFile), &error)) return false;
  std::vector<qel::LampChoice> choices;
  if (const std::string* file = qelctl::OptionValue(args, "--lamps"))
    if (!qel::ReadLampSetFile(*file, lamps.Table(), choices, &error)) return false;
  for (const std::string& spec : OptionValues(args, "--lamp")) {
    qel::LampChoice c;
    if (!qel::ParseLampSpec(spec, lamps.Table(), c, &error)) return false;
    choices.push_back(c);
  }
  for (const qel::LampChoice& c : choices)
    if (!lamps.AddLine(c.type, c.ratedPower, c.count, pricesPath)) {
      error.clear(); // the price file's message is already out
      return false;
    }
  return true;
}

int RunConsumption(const qelctl::Args& args) {
  // Every option that takes a value is listed, so only the .qel file name is left as a positional.
  const std::vector<std::string> valued = {"--power",      "--from",  "--to",    "--nominal",
                                           "--night",      "--mains", "--price", "--labour",
                                           "--investment", "--data",  "--lamp",  "--lamps"};
  const auto files = qelctl::Positionals(args, valued);
  if (files.size() != 1) return qelctl::Fail("indiquez un seul fichier .qel.", 2);
  if (const std::string* data = qelctl::OptionValue(args, "--data")) qel::SetDataFolder(*data);
  const bool withLamps =
      qelctl::OptionValue(args, "--lamps") || !OptionValues(args, "--lamp").empty();
  const std::string* power = qelctl::OptionValue(args, "--power");
  // -1 marks "no usable power given".
  double kw = -1; // none: the lamps give it
  if (power) {
    const auto typed = ParseNumber(*power);
    kw = typed ? *typed : -1;
  }
  // Fails when --power is given but is not a number or is negative, or when neither power nor
  // lamps are given. Lamps without --power leave kw at -1, which is accepted.
  if ((power || !withLamps) && kw < 0)
    return qelctl::Fail(
        "indiquez la puissance installée en kW avec --power, ou les lampes avec --lamp ou "
        "--lamps.",
        2);

  qel::ConfigRecord rec{};
  std::string error;
  // LoadConfigFiles fills the record. On failure, its message is printed as is.
  if (!qel::LoadConfigFiles(files[0], rec, &error)) return qelctl::Fail(error);
  const std::string pricesPath = qel::ExistingDataPath(qel::kLampPricesFile);
  qel::ConsumptionCalculation calc(rec, pricesPath);
  qel::LampSet lamps;
  if (withLamps) {
    // An empty error means the price-file message was already printed, so status 1 is returned
    // without a second message.
    if (!LoadLampSet(args, pricesPath, lamps, error))
      return error.empty() ? 1 : qelctl::Fail(error);
    // As the lamp-set page hands them over: power, counts and rates.
    calc.installedPowerKw = static_cast<float>(lamps.TotalPower()) * 0.001f;
    // Lamp counts are copied index by index from the lamp table's entries.
    for (size_t i = 0; i < calc.lampCounts.size(); ++i)
      calc.lampCounts[i] = lamps.Table().entries[i].count;
    calc.rates = lamps.Rates();
  }
  // --power replaces the lamps' total when both are given. The lamps still supply the counts and
  // rates.
  if (kw >= 0) calc.installedPowerKw = static_cast<float>(kw);
  if (const std::string* v = qelctl::OptionValue(args, "--mains"))
    calc.mainsVoltageText = *v + " V";
  if (const std::string* v = qelctl::OptionValue(args, "--price"))
    calc.energyPriceText = MoneyText(*v);
  if (const std::string* v = qelctl::OptionValue(args, "--labour"))
    calc.labourPriceText = MoneyText(*v);
  if (const std::string* v = qelctl::OptionValue(args, "--investment"))
    calc.investmentText = MoneyText(*v);

  // 0 stands for a voltage not given and is passed to Calculate as it is.
  float voltages[2] = {0, 0};
  const char* voltageOptions[2] = {"--nominal", "--night"};
  for (int i = 0; i < 2; ++i) {
    if (const std::string* v = qelctl::OptionValue(args, voltageOptions[i])) {
      const auto n = ParseNumber(*v);
      // A given voltage must parse and be greater than zero, otherwise the run ends with status 2.
      if (!n || *n <= 0)
        return qelctl::Fail(std::string("tension ") + voltageOptions[i] + " invalide.", 2);
      voltages[i] = static_cast<float>(*n);
    }
  }
  // 0 stands for a date not given.
  std::time_t dates[2] = {0, 0};
  const char* dateOptions[2] = {"--from", "--to"};
  for (int i = 0; i < 2; ++i) {
    if (const std::string* v = qelctl::OptionValue(args, dateOptions[i])) {
      const auto d = qel::ParseCalendarDate(*v);
      if (!d) return qelctl::Fail("date « " + *v + " » invalide (attendu JJ/MM/AAAA).", 2);
      dates[i] = qel::MakeLocalTime(d->year, d->month, d->day);
    }
  }
  // Exactly one date is refused. No dates means the standard year 2001.
  if ((dates[0] == 0) != (dates[1] == 0))
    return qelctl::Fail("indiquez les deux dates --from et --to, ou aucune (année type 2001).", 2);

  // A failed calculation returns 1 without a message of its own here.
  if (!calc.Calculate(dates[0], dates[1], voltages[0], voltages[1])) return 1;
  const auto& r = calc.results;
  std::printf("Jours calculés                  : %d\n", calc.dayCount);
  // Without lamps, Lines() is empty and this prints nothing.
  for (const std::string& line : lamps.Lines())
    std::printf("Lampes                          : %s\n", line.c_str());
  if (withLamps)
    std::printf("Puissance des lampes            : %s\n", lamps.TotalPowerText().c_str());
  std::printf("Puissance installée             : %s kW\n",
              qel::StrPrintf("%g", static_cast<double>(calc.installedPowerKw)).c_str());
  std::printf("Tension du réseau               : %s\n", calc.mainsVoltageText.c_str());
  // An empty computed text falls back to the typed voltage with no decimals. For example, 230
  // gives "230 V". The temporary string lives until printf returns.
  std::printf("Tension nominale                : %s\n",
              calc.nominalVoltageText.empty()
                  ? qel::StrPrintf("%.0f V", static_cast<double>(voltages[0])).c_str()
                  : calc.nominalVoltageText.c_str());
  std::printf("Tension réduite                 : %s\n",
              calc.nightVoltageText.empty()
                  ? qel::StrPrintf("%.0f V", static_cast<double>(voltages[1])).c_str()
                  : calc.nightVoltageText.c_str());
  std::printf("Prix du kWh                     : %s\n", calc.energyPriceText.c_str());
  std::printf("Main-d'œuvre par lampe          : %s\n", calc.labourPriceText.c_str());
  std::printf("Heures d'allumage               : %s\n", r.litHours.c_str());
  std::printf("Heures de nuit réduite          : %s\n", r.nightHours.c_str());
  std::printf("Énergie sans régulateur         : %s\n", r.energyWithout.c_str());
  std::printf("Énergie avec régulateur         : %s\n", r.energyWith.c_str());
  std::printf("Économie sur l'énergie          : %s\n", r.energyMoneySaving.c_str());
  std::printf("Coût de l'énergie avec régul.   : %s\n", r.costWith.c_str());
  std::printf("Coût de l'énergie sans régul.   : %s\n", r.costWithout.c_str());
  std::printf("Économie de maintenance         : %s\n", r.maintenanceSaving.c_str());
  std::printf("Économie totale                 : %s\n", r.totalSaving.c_str());
  // "%%" prints a literal percent sign after the value.
  std::printf("Pourcentage d'économie          : %s%%\n", r.savingPercent.c_str());
  std::printf("Retour sur investissement (ans) : %s\n", r.paybackYears.c_str());
  return 0;
}

// Added to the command table during static initialisation.
const qelctl::CommandRegistration kConsumption{
    {"consumption",
     "consumption FICHIER.qel (--power KW | --lamp TYPE:W:NOMBRE... | --lamps FICHIER) "
     "[--from JJ/MM/AAAA --to JJ/MM/AAAA] [--nominal V] [--night V] [--mains V] [--price P] "
     "[--labour P] [--investment I]",
     "consommation et économies d'énergie ; sans dates, l'année type 2001 ; les lampes "
     "(--lamp répétable, TYPE numéro ou nom du type de typeslampeSimu.txt, ou --lamps, une "
     "ligne « Type : 100 W (x51) » par lampe) donnent la puissance, sauf --power, et "
     "l'économie de maintenance",
     RunConsumption}};

} // namespace
