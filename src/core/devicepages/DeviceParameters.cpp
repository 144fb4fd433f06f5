/*
 * Converts the fifteen regulation parameters between record fields and dialog texts, and both
 * directions use the same index order. Indexes 0..3 are the parameter words, 4..11 the limits,
 * then come the minutes, the delay and the first word.
 */
#include "devicepages/DeviceParameters.h"

#include <algorithm>
#include <cstdint>

#include "text/Format.h"
#include "text/Numbers.h"

namespace qel {
namespace {

std::string Signed(uint16_t word) {
  return StrPrintf("%d", static_cast<int16_t>(word));
}

uint16_t Word(long v) {
  // Out-of-range values saturate: "40000" is stored as 32767 and "-40000" as −32768, each kept as
  // its 16-bit pattern.
  return static_cast<uint16_t>(static_cast<int16_t>(std::clamp(v, -32768L, 32767L)));
}

int Int(long v) {
  return static_cast<int>(std::clamp(v, -1000000L, 1000000L));
}

} // namespace

DeviceParameterTexts DeviceParameterTextsOf(const ConfigRecord& r) {
  DeviceParameterTexts t;
  size_t i = 0;
  for (uint16_t w : r.paramWords)
    t[i++] = Signed(w);
  for (uint16_t w : r.regulationLimits)
    t[i++] = Signed(w);
  t[i++] = Signed(r.paramMinutes);
  t[i++] = Signed(r.paramDelay);
  t[i++] = Signed(r.paramWord0);
  return t;
}

void StoreDeviceParameters(ConfigRecord& r, const DeviceParameterTexts& texts) {
  long v[kDeviceParameterCount];
  for (size_t i = 0; i < texts.size(); ++i)
    v[i] = LeadingLong(texts[i]);
  for (size_t w = 0; w < 4; ++w)
    r.paramWords[w] = Word(v[w]);
  for (int l = 0; l < kRegulationLimitCount; ++l)
    r.SetRegulationLimit(l, Int(v[4 + l]));
  r.SetParamMinutes(Int(v[12]));
  r.SetParamDelay(Int(v[13]));
  r.paramWord0 = Word(v[14]);
}

} // namespace qel
