/*
 * Applies the voltage page's rules. VoltageEdits keeps the two reduced voltages, edited by up-down
 * steps or typed text within 180..230, together with the values Cancel restores and flags for
 * changed, stepped and typed. Load fills it from the record and Apply writes it back. The free
 * functions build the status-byte commands that force the operating level or reset the cabinet,
 * and send them through WriteStatusByte.
 */
#include "live/VoltageTest.h"

#include <algorithm>

#include "link/Liaison.h"
#include "resources/Strings.h"
#include "text/Format.h"
#include "text/Numbers.h"
#include "transfer/DocumentTransfer.h"

namespace qel {
namespace {

constexpr size_t kLevelByte = 11;
constexpr size_t kCommandByte = 14;
constexpr uint8_t kResetCommand = 1;

bool InRange(int volts) {
  return volts >= kReducedVoltageMin && volts <= kReducedVoltageMax;
}

} // namespace

std::string VoltageText(int volts) {
  return StrPrintf("%d V", volts);
}

int VoltageOfText(const std::string& text) {
  // Only the first three characters are read, so "205 V" gives 205.
  return static_cast<int>(LeadingLong(text.substr(0, 3)));
}

void VoltageEdits::Load(const ConfigRecord& record) {
  values_ = {record.reducedVoltage1, record.reducedVoltage2};
  saved_ = values_;
  changed_ = stepped_ = typed_ = false;
}

bool VoltageEdits::Step(int i, int step) {
  const int next = values_[static_cast<size_t>(i)] + step;
  if (!InRange(next)) return false;
  values_[static_cast<size_t>(i)] = next;
  changed_ = stepped_ = true;
  return true;
}

bool VoltageEdits::Type(int i, const std::string& text) {
  if (text.empty()) return false;
  std::string digits = text;
  // Unlike the TDC bounds, "_" counts here as a zero digit: "2_5" reads as 205.
  std::replace(digits.begin(), digits.end(), '_', '0');
  const long typed = LeadingLong(digits);
  int& value = values_[static_cast<size_t>(i)];
  // A value outside 180..230, or one equal to the current value, returns false and leaves the
  // value and the flags unchanged.
  if (!InRange(static_cast<int>(typed)) || typed == value) return false;
  value = static_cast<int>(typed);
  changed_ = typed_ = true;
  return true;
}

void VoltageEdits::Apply(ConfigRecord& record) {
  record.reducedVoltage1 = static_cast<uint16_t>(values_[0]);
  record.reducedVoltage2 = static_cast<uint16_t>(values_[1]);
  saved_ = values_;
  changed_ = stepped_ = typed_ = false;
}

void VoltageEdits::Cancel() {
  values_ = saved_;
  changed_ = stepped_ = typed_ = false;
}

unsigned ForcedLevelMessage(int level) {
  static constexpr unsigned kMessages[kForcedLevelCount] = {res::kForcedLevel0, res::kForcedLevel1,
                                                            res::kForcedLevel2, res::kForcedLevel3};
  // A level outside 0..3 is clamped, so -1 shows the message of level 0.
  return kMessages[std::clamp(level, 0, kForcedLevelCount - 1)];
}

uint8_t ForcedLevelByte(uint8_t byte11, int level) {
  // The upper six bits are kept: byte 0xB6 with level 1 gives 0xB5.
  return static_cast<uint8_t>((byte11 & 0xFC) | (level & 0x03));
}

bool ForceOperatingLevel(CLiaison& link, int level) {
  uint8_t byte = 0;
  // A level outside 0..3 is refused before the byte is read.
  if (level < 0 || level >= kForcedLevelCount || !link.CopyLiveBytes(kLevelByte, 1, &byte))
    return false;
  return WriteStatusByte(link, kLevelByte, ForcedLevelByte(byte, level));
}

bool SendResetCommand(CLiaison& link) {
  // Nothing is written while the link reports no communication.
  return link.IsCommOK() && WriteStatusByte(link, kCommandByte, kResetCommand);
}

} // namespace qel
