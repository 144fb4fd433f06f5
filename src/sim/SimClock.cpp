/*
 * Converts via localtime_r, then timegm, so UTC fields equal local ones.
 */
#include "SimClock.h"

#include <ctime>

namespace qelsim {

int64_t LocalFieldsSeconds(int64_t t) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  return static_cast<int64_t>(timegm(&tm));
}

} // namespace qelsim
