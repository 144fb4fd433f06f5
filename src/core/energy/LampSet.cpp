/*
 * Turns the page's lamp lines into counts in the lamp table, the installed power in watts and the
 * replacement rates. Every change to the lines ends in Recount, which re-reads the price file and
 * rebuilds these figures from the line texts alone. A line only counts if its text parses back and
 * its name matches a catalogue type. A shared flag lets the example line be added at most once per
 * run.
 */
#include "energy/LampSet.h"

#include <atomic>
#include <cstdio>

#include "energy/LampPrices.h"
#include "platform/UserInterface.h"
#include "text/Format.h"

namespace qel {
namespace {

// Shared by every LampSet; the first Load sets it and only ResetExampleLine clears it.
std::atomic<bool> g_exampleLineAdded{false};

// Rates of one lamp line: types 0 and 1 last two years and are kept three
// with the regulator, type 2 three and four.
void AddRates(ReplacementRates& r, int type, int count) {
  float saving = 0, replacement = 0;
  if (type == 0 || type == 1) {
    saving = 0.000456621f;
    replacement = 0.001369863f;
  } else if (type == 2) {
    saving = 0.0002283105f;
    replacement = 0.000913242f;
  } else {
    // Types other than 0, 1 and 2 add no rates.
    return;
  }
  // Per-count rates grow with the line's lamp count; per-value rates grow once per line, whatever
  // its count.
  r.savingPerCount += static_cast<float>(count) * saving;
  r.replacementPerCount += static_cast<float>(count) * replacement;
  r.savingPerValue += saving;
  r.replacementPerValue += replacement;
}

std::string TrimTrailingBlanks(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.pop_back();
  return s;
}

} // namespace

void LampSet::ResetExampleLine() {
  g_exampleLineAdded = false;
}

bool LampSet::Load(const std::string& typesPath, const std::string& pricesPath) {
  std::string error;
  const bool read = ReadLampTypes(typesPath, table_, &error);
  // The selection is reset even when the catalogue read fails, and is -1 when the catalogue holds
  // no types.
  selectedType = table_.types.empty() ? -1 : 0;
  if (!read) {
    ShowMessage(error, MessageIcon::Error);
    return false;
  }
  // exchange returns the earlier value, so only the first Load of the run appends the example
  // line.
  if (!g_exampleLineAdded.exchange(true)) {
    lines_.push_back(kExampleLampLine);
    if (selectedLine < 0) selectedLine = 0;
  }
  return Recount(pricesPath);
}

bool LampSet::LoadTypes(const std::string& typesPath, std::string* errorUtf8) {
  const bool read = ReadLampTypes(typesPath, table_, errorUtf8);
  selectedType = table_.types.empty() ? -1 : 0;
  return read;
}

std::vector<std::string> LampSet::TypeNames() const {
  std::vector<std::string> names;
  for (const LampType& t : table_.types)
    names.push_back(t.name);
  return names;
}

std::vector<int> LampSet::RatedPowers(int type) const {
  std::vector<int> powers;
  if (type < 0 || type >= static_cast<int>(table_.types.size())) return powers;
  for (int s = 0; s < table_.types[static_cast<size_t>(type)].stepCount; ++s)
    powers.push_back(table_.At(type, s).ratedPower);
  return powers;
}

std::string LampSet::LineText(const std::string& typeName, int ratedPower, int count) {
  return StrPrintf("%s : %d W (x%d)", typeName.c_str(), ratedPower, count);
}

bool LampSet::AddLine(int type, int ratedPower, int count, const std::string& pricesPath) {
  if (type < 0 || type >= static_cast<int>(table_.types.size())) return false;
  lines_.push_back(LineText(table_.types[static_cast<size_t>(type)].name, ratedPower, count));
  return Recount(pricesPath);
}

bool LampSet::RemoveLine(const std::string& pricesPath) {
  // Without a valid selection nothing is removed and nothing is recounted.
  if (selectedLine < 0 || selectedLine >= static_cast<int>(lines_.size())) return false;
  lines_.erase(lines_.begin() + selectedLine);
  selectedLine = lines_.empty() ? -1 : 0;
  return Recount(pricesPath);
}

bool LampSet::Recount(const std::string& pricesPath) {
  // Rates are cleared first, so when the price file cannot be read they stay zero while the table
  // counts and total power keep their earlier values.
  rates_ = ReplacementRates{};
  LampPrices prices{};
  std::string error;
  if (!ReadLampPrices(pricesPath, prices, &error)) {
    ShowMessage(error, MessageIcon::Error);
    return false;
  }
  for (LampEntry& e : table_.entries)
    e.count = 0;
  int total = 0;
  for (const std::string& line : lines_) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    // "Name : 100 W (x51)": the blank before the colon is not part of the name.
    const std::string name = TrimTrailingBlanks(line.substr(0, colon));
    int rated = 0, count = 0;
    // A line is skipped when its text after the colon does not read as a power and a count, or
    // when its name is not in the catalogue.
    if (std::sscanf(line.c_str() + colon + 1, "%d W (x%d)", &rated, &count) != 2) continue;
    int type = -1;
    for (size_t t = 0; t < table_.types.size(); ++t)
      if (table_.types[t].name == name) {
        type = static_cast<int>(t);
        break;
      }
    if (type < 0) continue;
    int consumed = 0;
    for (int s = 0; s < table_.types[static_cast<size_t>(type)].stepCount; ++s) {
      LampEntry& e = table_.At(type, s);
      // The line's count goes to the step with its rated power. With no matching step, the line
      // adds 0 W to the total but still adds its rates.
      if (e.ratedPower == rated) {
        e.count = count;
        consumed = e.consumedPower;
      } else {
        e.count = 0;
      }
    }
    // For example, the example line of 51 lamps whose matching step consumes C watts adds 51 * C
    // W.
    total += consumed * count;
    AddRates(rates_, type, count);
  }
  totalPower_ = total;
  return true;
}

std::string LampSet::TotalPowerText() const {
  return StrPrintf("%d W", totalPower_);
}

std::vector<std::string> LampDialog::PowerTexts() const {
  std::vector<std::string> texts;
  for (int p : ratedPowers)
    texts.push_back(StrPrintf("%d W", p));
  return texts;
}

} // namespace qel
