#pragma once
// The rules of the voltage test and adjustment page: the two reduced
// voltage levels as the page edits them, and the cabinet commands it sends
// through the status block (forced operating level, reset).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "config/ConfigRecord.h"

namespace qel {

class CLiaison;

inline constexpr int kReducedVoltageMin = 180;
inline constexpr int kReducedVoltageMax = 230;

// "%d V".
std::string VoltageText(int volts);
// The number in the first three characters of a voltage text ("205 V").
int VoltageOfText(const std::string& text);

// The two voltages as typed on the page, with the values of the last
// activation or apply (Cancel goes back to them) and the change flags.
class VoltageEdits {
public:
  // From the record; the flags cleared.
  void Load(const ConfigRecord& record);
  int Value(int i) const { return values_[static_cast<size_t>(i)]; }
  // The up-down control moved the value of field `i` (0, 1) by `step`;
  // refused (false, nothing changed) when the result leaves 180..230.
  bool Step(int i, int step);
  // The field's text when the user leaves it: the mask's "_" read as 0.
  // A number within 180..230 is kept, any other restores the previous
  // value; true when the value changed.
  bool Type(int i, const std::string& text);
  // Something changed since the last load, apply or cancel.
  bool Changed() const { return changed_; }
  bool SteppedSinceLoad() const { return stepped_; }
  bool TypedSinceLoad() const { return typed_; }
  // The two values into the record; they become the Cancel values.
  void Apply(ConfigRecord& record);
  // Back to the values of the last load or apply.
  void Cancel();

private:
  std::array<int, 2> values_{};
  std::array<int, 2> saved_{};
  bool changed_ = false;
  bool stepped_ = false;
  bool typed_ = false;
};

// The operating levels the page forces (0 inactive .. 3), with the message
// shown after each.
inline constexpr int kForcedLevelCount = 4;
unsigned ForcedLevelMessage(int level);
// Status byte 11 with its two low bits replaced by `level`.
uint8_t ForcedLevelByte(uint8_t byte11, int level);

// Forces the cabinet's operating level: status byte 11 as last read, its
// two low bits set to `level`, written with its register. False when the
// byte cannot be read or the write fails.
bool ForceOperatingLevel(CLiaison& link, int level);
// The reset command: status byte 14 = 1, written with its register.
bool SendResetCommand(CLiaison& link);

} // namespace qel
