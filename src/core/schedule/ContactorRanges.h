#pragma once
// The contactor ranges dialog of one contactor program (1..8): name, colour,
// active box, the box common to all contactor programs, and the list of its
// date ranges. Ranges of different contactor programs must not overlap.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "config/ConfigRecord.h"

namespace qel {

inline constexpr const char* kContactorOverlapMessage =
    "Les dates de fonctionnement recouvrent les dates associées à un autre cycle de "
    "contacteur externe.";

struct ContactorRange {
  std::time_t start = 0;
  std::time_t end = 0;
  bool everyYear = false;
};

// Whole days since 1 January 1970 UTC, as the overlap rule counts them.
int64_t RangeDayNumber(std::time_t t);

class ContactorRanges {
public:
  void Open(const ConfigRecord& rec, int program);

  std::string name; // UTF-8, as typed
  uint32_t colour = 0;
  bool active = false;
  bool contactorMode = false; // common to every contactor program

  const std::vector<ContactorRange>& Entries() const { return entries_; }
  // "01/06/26 - 30/06/26" or "01/06 - 30/06 tous les ans".
  static std::string Label(const ContactorRange& range);
  int Selection() const { return selection_; }
  void Select(int index);

  bool CanAdd(std::time_t start, std::time_t end) const;
  // Appends the range unless it is not valid or the same days are listed.
  bool Add(std::time_t start, std::time_t end);
  void Delete();
  bool CanDelete() const { return selection_ >= 0; }
  bool CanMakeEveryYear() const;
  void MakeEveryYear();

  // Stores everything and recomputes the external contactor flag; refused
  // with a message while the name is blank or a range overlaps one of
  // another contactor program (active or not).
  bool Ok(ConfigRecord& rec);

private:
  int program_ = 1;
  std::vector<ContactorRange> entries_;
  int selection_ = -1;
};

} // namespace qel
