#pragma once
// The special dates dialog of one special program (1..8): its name, colour,
// active box and the list of its dates, single or repeated every year.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "config/ConfigRecord.h"

namespace qel {

struct SpecialDate {
  std::time_t date = 0; // local midnight
  bool everyYear = false;
};

class SpecialProgramDates {
public:
  void Open(const ConfigRecord& rec, int program);

  std::string name; // UTF-8, as typed
  uint32_t colour = 0;
  bool active = false;
  static uint32_t DefaultColour(int program);

  const std::vector<SpecialDate>& Entries() const { return entries_; }
  // "25/12 tous les ans" or "14/07/2026".
  static std::string Label(const SpecialDate& entry);
  int Selection() const { return selection_; } // -1: none
  void Select(int index);

  // Whether the picked day is not yet in the list.
  bool CanAdd(std::time_t picked) const;
  // Adds the picked day as a single date among the single dates in date
  // order; false when the day is already listed.
  bool Add(std::time_t picked);
  void Delete();
  bool CanMakeEveryYear() const;
  void MakeEveryYear();

  // Stores name, colour and dates; refused (with a message) while the name
  // is blank. Dates beyond the free records are dropped.
  bool Ok(ConfigRecord& rec);

private:
  void InsertLoaded(const SpecialDate& entry);
  int program_ = 1;
  std::vector<SpecialDate> entries_;
  int selection_ = -1;
};

} // namespace qel
