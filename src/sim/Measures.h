#pragma once
// The measure block (registers 1000..1041: 21 signed 32-bit values in
// thousandths, high word first) and the third block (1500..1520), with
// plausible values that drift slowly: per phase about 230 V in, a
// regulated output voltage, currents, power factors, then active,
// reactive and apparent powers.
#include <cstdint>

namespace qelsim {

// The 21 measure values at time `now` for cabinet `slave`.
void MeasureValues(double now, int slave, int32_t out[21]);
// The 42 registers of the measure block.
void MeasureRegisters(double now, int slave, uint16_t out[42]);
// The 21 registers of the third block (counters of the cabinet).
void ThirdBlockRegisters(double now, double startedAt, int slave, uint16_t out[21]);

} // namespace qelsim
