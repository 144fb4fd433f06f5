#pragma once
// The cycle properties dialog: name, the two program colours and which
// weekdays run the main program.
#include <array>
#include <cstdint>
#include <string>

#include "config/ConfigRecord.h"

namespace qel {

inline constexpr uint32_t kUnusedProgramColour = 0x9D9C9D; // grey

// Each of red, green and blue times 0.75, truncated.
uint32_t WeekendColourOf(uint32_t mainColour);
// Leading blanks removed.
std::string TrimLeadingBlanks(const std::string& text);

class CycleProperties {
public:
  void Open(const ConfigRecord& rec, int cycle);

  // Typed name, UTF-8.
  void SetName(const std::string& nameUtf8) { name_ = nameUtf8; }
  const std::string& Name() const { return name_; }
  // Dialog title, " : " and the name as typed.
  std::string Caption() const;

  // A new main colour darkens into the week-end colour; the cycle's default
  // main colour brings back the default week-end colour.
  void SetMainColour(uint32_t colour);
  void SetWeekendColour(uint32_t colour) { weekendColour_ = colour; }
  uint32_t MainColour() const { return mainColour_; }
  uint32_t WeekendColour() const { return weekendColour_; }
  uint32_t DefaultMainColour() const;
  uint32_t DefaultWeekendColour() const;

  // Sunday = 0.
  void SetMainDay(int weekday, bool main) { mainDay_[weekday] = main; }
  bool MainDay(int weekday) const { return mainDay_[weekday]; }

  // Stores everything; refused (with a message) while the name is blank.
  bool Ok(ConfigRecord& rec);

private:
  int cycle_ = 0;
  std::string name_;
  uint32_t mainColour_ = 0;
  uint32_t weekendColour_ = 0;
  std::array<bool, 7> mainDay_{};
};

} // namespace qel
