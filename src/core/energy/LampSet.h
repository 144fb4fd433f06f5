#pragma once
// The lamp-set page's model: the installation described as lines of
// identical lamps ("%s : %d W (x%d)"), counted into the lamp table, the
// installed power and the lamp replacement rates.
#include <string>
#include <vector>

#include "energy/LampTable.h"

namespace qel {

// The example line shown the first time the page is loaded in a run.
inline constexpr const char* kExampleLampLine =
    "Lampe à vapeur de sodium à haute pression : 100 W (x51)";

class LampSet {
public:
  // Initial update: reads the catalogue, adds the example line once per run
  // of the program, recounts. Failures show their message; what was read
  // stays.
  bool Load(const std::string& typesPath, const std::string& pricesPath);
  // The catalogue alone, no example line (a lamp set given from outside
  // the page). Failures return false with a French message.
  bool LoadTypes(const std::string& typesPath, std::string* errorUtf8);

  const LampTable& Table() const { return table_; }
  std::vector<std::string> TypeNames() const;
  int selectedType = -1;
  // Rated powers of a type, for the lamp dialog's list ("%d W" each).
  std::vector<int> RatedPowers(int type) const;

  const std::vector<std::string>& Lines() const { return lines_; }
  int selectedLine = -1;
  static std::string LineText(const std::string& typeName, int ratedPower, int count);

  // The lamp dialog's OK: appends a line for the selected type, recounts.
  bool AddLine(int type, int ratedPower, int count, const std::string& pricesPath);
  // Removes the selected line, selects line 0 if any remain, recounts.
  bool RemoveLine(const std::string& pricesPath);
  // Counts the lines into the table, the total power and the rates. Stops
  // (with a message) when the price file cannot be read.
  bool Recount(const std::string& pricesPath);

  int TotalPower() const { return totalPower_; } // W
  std::string TotalPowerText() const;            // "%d W"
  const ReplacementRates& Rates() const { return rates_; }

  // The example line is added once per run; tests start a new "run".
  static void ResetExampleLine();

private:
  LampTable table_;
  std::vector<std::string> lines_;
  ReplacementRates rates_;
  int totalPower_ = 0;
};

// Dialog that picks a rated power and a count for one lamp type.
struct LampDialog {
  std::vector<int> ratedPowers;
  int selectedPower = 0;
  int count = 0;
  std::vector<std::string> PowerTexts() const; // "%d W"
  void StepCount(int step) { count += step; }  // no bound
};

} // namespace qel
