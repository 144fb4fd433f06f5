/*
 * Holds the 52 status-block bytes and serves them as big-endian registers, with the clock fields
 * rebuilt on every read and writes filtered before they are kept. The clock is not stored as
 * bytes: it is a base time in seconds plus the time elapsed since it was set. Read overlays the
 * clock on a copy of the bytes. Write stores the registers, restores the bytes the cabinet
 * measures itself, resets the clock when valid clock fields were written, mirrors a forced level,
 * then returns and clears the command byte.
 */
#include "StatusBlock.h"

#include <cmath>
#include <ctime>

#include "SimClock.h"

namespace qelsim {
namespace {

constexpr int kClock = 16;   // bytes 16..23
constexpr int kCommand = 14; // command flags

} // namespace

StatusBlock::StatusBlock(uint16_t version, double now) : version_(version) {
  Reset(now);
}

// clockBase_ holds the wall-clock fields of now as seconds, and clockSetAt_ the whole second it
// was taken at, so ClockSeconds starts there and advances with now.
void StatusBlock::Reset(double now) {
  bytes_.fill(0);
  bytes_[0] = 0x12; // ready word 4660
  bytes_[1] = 0x34;
  bytes_[2] = static_cast<uint8_t>(version_ >> 8);
  bytes_[3] = static_cast<uint8_t>(version_ & 0xFF);
  bytes_[5] = 1;    // running cycle 1
  bytes_[8] = 0x41; // cabinet active, nominal level
  bytes_[9] = 2;    // nominal
  clockBase_ = static_cast<double>(LocalFieldsSeconds(static_cast<int64_t>(now)));
  clockSetAt_ = std::floor(now);
}

// clockBase_ already holds local fields, so gmtime_r splits them without any zone shift. The year
// byte counts from 2000, with earlier years written as 0. Seconds and milliseconds share one
// 16-bit field: 37.25 s gives 37250, or bytes 0x91, 0x82.
void StatusBlock::PutClock(double now, uint8_t* out) const {
  const double c = ClockSeconds(now);
  const std::time_t t = static_cast<std::time_t>(std::floor(c));
  std::tm tm{};
  gmtime_r(&t, &tm);
  const int ms = tm.tm_sec * 1000 + static_cast<int>((c - std::floor(c)) * 1000);
  out[0] = 0;
  out[1] = static_cast<uint8_t>(tm.tm_year >= 100 ? tm.tm_year - 100 : 0);
  out[2] = static_cast<uint8_t>(tm.tm_mon + 1);
  out[3] = static_cast<uint8_t>(tm.tm_mday);
  out[4] = static_cast<uint8_t>(tm.tm_hour);
  out[5] = static_cast<uint8_t>(tm.tm_min);
  out[6] = static_cast<uint8_t>(ms >> 8);
  out[7] = static_cast<uint8_t>(ms & 0xFF);
}

void StatusBlock::Read(int first, int count, double now, uint16_t* out) const {
  std::array<uint8_t, 52> b = bytes_;
  PutClock(now, b.data() + kClock);
  for (int i = 0; i < count; ++i) {
    // first is an absolute register number, so register 104 maps to bytes 8 and 9; nothing here
    // checks the range.
    const size_t at = static_cast<size_t>(2 * (first - kFirst + i));
    out[i] = static_cast<uint16_t>(b[at] << 8 | b[at + 1]);
  }
}

uint8_t StatusBlock::Write(int first, const std::vector<uint16_t>& values, double now) {
  const std::array<uint8_t, 52> before = bytes_;
  const int from = 2 * (first - kFirst);
  const int to = from + 2 * static_cast<int>(values.size()); // one past the last byte
  for (size_t i = 0; i < values.size(); ++i) {
    bytes_[static_cast<size_t>(from) + 2 * i] = static_cast<uint8_t>(values[i] >> 8);
    bytes_[static_cast<size_t>(from) + 2 * i + 1] = static_cast<uint8_t>(values[i] & 0xFF);
  }
  // What the cabinet measures itself is not writable.
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
    bytes_[static_cast<size_t>(i)] = before[static_cast<size_t>(i)];
  // The clock is re-read only when the write overlapped bytes 16..23; writing registers 108..111
  // covers exactly those. Invalid fields leave the clock running from its previous setting.
  if (from < kClock + 8 && to > kClock) {
    const uint8_t* c = bytes_.data() + kClock;
    const int ms = c[6] << 8 | c[7];
    if (c[2] >= 1 && c[2] <= 12 && c[3] >= 1 && c[3] <= 31 && c[4] < 24 && c[5] < 60 &&
        ms < 60000) {
      std::tm tm{};
      tm.tm_year = 100 + c[1];
      tm.tm_mon = c[2] - 1;
      tm.tm_mday = c[3];
      tm.tm_hour = c[4];
      tm.tm_min = c[5];
      tm.tm_sec = ms / 1000;
      clockBase_ = static_cast<double>(timegm(&tm)) + (ms % 1000) / 1000.0;
      clockSetAt_ = now;
    }
  }
  // A forced level (byte 11, bits 0-1) shows as the running level.
  const int forced = bytes_[11] & 3;
  // A forced level of 0 shows nominal level 2; the upper six bits of byte 9 are kept.
  bytes_[9] = static_cast<uint8_t>((bytes_[9] & 0xFC) | (forced ? forced : 2));
  const uint8_t command = bytes_[kCommand];
  // Cleared so a command acts once; a later read shows 0.
  bytes_[kCommand] = 0;
  return command;
}

} // namespace qelsim
