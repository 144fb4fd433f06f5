#pragma once
// The status block, registers 100..125 (52 bytes in register order, high
// byte first): ready word, version, cycle and state bytes, the command
// byte, the cabinet clock (kept running from its last setting), the
// time-zone date-time and four delays.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qelsim {

class StatusBlock {
public:
  static constexpr int kFirst = 100;
  static constexpr int kCount = 26;

  StatusBlock(uint16_t version, double now);

  // Registers first..first+count-1 (within the block) at time `now`.
  void Read(int first, int count, double now, uint16_t* out) const;
  // Applies a write; returns the command bits found in byte 14 (bit 1
  // clears the logbook; the value 1 resets), which are then cleared.
  uint8_t Write(int first, const std::vector<uint16_t>& values, double now);

  // Cabinet clock as seconds since 1970 of its wall-clock fields.
  double ClockSeconds(double now) const { return clockBase_ + (now - clockSetAt_); }
  uint8_t Byte(int i) const { return bytes_[static_cast<size_t>(i)]; }
  void Reset(double now);

private:
  void PutClock(double now, uint8_t* out) const;
  std::array<uint8_t, 52> bytes_{};
  double clockBase_ = 0;
  double clockSetAt_ = 0;
  uint16_t version_;
};

} // namespace qelsim
