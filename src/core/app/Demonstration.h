#pragma once
// A filled-in configuration for screenshots and first steps: a cabinet in
// Besançon with two lamp types, an extra unit, a special program date and
// an external contactor period.
#include "config/ConfigRecord.h"

namespace qel {

void MakeDemonstrationConfiguration(ConfigRecord& rec);

} // namespace qel
