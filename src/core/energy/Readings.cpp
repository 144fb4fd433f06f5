#include "energy/Readings.h"

#include "energy/Consumption.h"
#include "text/Numbers.h"

namespace qel {

float MeterReading::InstalledPowerKw() const {
  return static_cast<float>(LeadingDecimal(powerText));
}

void ElectricalReadings::Recompute() {
  // The two whole factors multiply as integers; a product too large for
  // them (absurd readings) is carried in floating point instead.
  const long volts = LeadingLong(voltageText), amperes = LeadingLong(currentText);
  long product = 0;
  double power;
  if (__builtin_mul_overflow(volts, amperes, &product))
    power = static_cast<double>(volts) * static_cast<double>(amperes) * LeadingDecimal(factorText);
  else
    power = static_cast<double>(product) * LeadingDecimal(factorText);
  powerText = ElectricalReadingsPowerText(power);
}

float ElectricalReadings::InstalledPowerKw() const {
  return static_cast<float>(LeadingLong(powerText)) * 0.001f;
}

} // namespace qel
