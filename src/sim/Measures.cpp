/*
 * Computes drifting measures as sine waves of time, offset per phase and per slave, and packs them
 * into register blocks. MeasureRegisters splits the 21 values from MeasureValues into 42
 * registers. ThirdBlockRegisters derives its counters from the time since startedAt.
 */
#include "Measures.h"

#include <algorithm>
#include <cmath>

namespace qelsim {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A slow wave of period `period` seconds, different per phase and cabinet.
double Wave(double now, double period, int phase, int slave) {
  // Offsets of 2.1 rad per phase and 0.7 rad per slave keep the waves of different phases and
  // cabinets apart.
  return std::sin(2 * kPi * now / period + phase * 2.1 + slave * 0.7);
}

} // namespace

void MeasureValues(double now, int slave, int32_t out[21]) {
  for (int p = 0; p < 3; ++p) {
    const double uIn = 230.0 + 3.0 * Wave(now, 600, p, slave);
    const double uOut = 210.0 + 1.0 * Wave(now, 300, p, slave);
    const double current = 12.0 + 0.8 * Wave(now, 900, p, slave);
    const double pf = 0.92 + 0.02 * Wave(now, 1200, p, slave);
    const double s = uOut * current;
    const double pw = s * pf;
    // Q = √(S² − P²), clamped at 0 against rounding error.
    const double q = std::sqrt(std::max(0.0, s * s - pw * pw));
    // Values are truncated toward zero in thousandths. The layout is input voltages, currents,
    // output voltages, power factors, P, Q and S, three of each. The powers use the output
    // voltage.
    out[p] = static_cast<int32_t>(uIn * 1000);
    out[3 + p] = static_cast<int32_t>(current * 1000);
    out[6 + p] = static_cast<int32_t>(uOut * 1000);
    out[9 + p] = static_cast<int32_t>(pf * 1000);
    out[12 + p] = static_cast<int32_t>(pw * 1000);
    out[15 + p] = static_cast<int32_t>(q * 1000);
    out[18 + p] = static_cast<int32_t>(s * 1000);
  }
}

void MeasureRegisters(double now, int slave, uint16_t out[42]) {
  int32_t v[21];
  MeasureValues(now, slave, v);
  for (int i = 0; i < 21; ++i) {
    // Negative values become two's complement, high word first.
    const uint32_t u = static_cast<uint32_t>(v[i]);
    out[2 * i] = static_cast<uint16_t>(u >> 16);
    out[2 * i + 1] = static_cast<uint16_t>(u & 0xFFFF);
  }
}

void ThirdBlockRegisters(double now, double startedAt, int slave, uint16_t out[21]) {
  // Minutes in service and energy counters (kWh), then spare words.
  const uint32_t minutes = static_cast<uint32_t>((now - startedAt) / 60) + 100000u * slave;
  // The energy counter gains one kWh every 500 s, starting from 52000.
  const uint32_t energy = 52000u + static_cast<uint32_t>((now - startedAt) / 500);
  for (int i = 0; i < 21; ++i)
    out[i] = 0;
  out[0] = static_cast<uint16_t>(minutes >> 16);
  out[1] = static_cast<uint16_t>(minutes & 0xFFFF);
  out[2] = static_cast<uint16_t>(energy >> 16);
  out[3] = static_cast<uint16_t>(energy & 0xFFFF);
  // Word 4 holds the slave number, and words 5..20 stay 0.
  out[4] = static_cast<uint16_t>(slave);
}

} // namespace qelsim
