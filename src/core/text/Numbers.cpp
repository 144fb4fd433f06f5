/*
 * Turns typed text into numbers with the C library under the current locale. The strict parsers
 * reject any leftover text, and the lenient ones return the leading number or 0.
 */
#include "text/Numbers.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace qel {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

} // namespace

std::optional<double> ParseLocaleDouble(std::string_view text) {
  const std::string s(Trim(text));
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(s.c_str(), &end);
  // The whole trimmed text must be consumed; isfinite also rejects "inf" and "nan", which strtod
  // accepts.
  if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<long> ParseLong(std::string_view text) {
  const std::string s(Trim(text));
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (end != s.c_str() + s.size() || errno == ERANGE) return std::nullopt;
  return v;
}

long LeadingLong(std::string_view text) {
  // The copy supplies the NUL terminator that strtol needs, since a string_view need not end in
  // one.
  const std::string s(text);
  return std::strtol(s.c_str(), nullptr, 10);
}

double LeadingLocaleDouble(std::string_view text) {
  const std::string s(text);
  return std::strtod(s.c_str(), nullptr);
}

double LeadingDecimal(std::string_view text) {
  std::string s(text);
  const char point = LocaleDecimalPoint();
  for (char& c : s)
    if (c == '.' || c == ',') c = point;
  return LeadingLocaleDouble(s);
}

char LocaleDecimalPoint() {
  const std::lconv* lc = std::localeconv();
  // Falls back to '.' when the locale gives no separator.
  return (lc && lc->decimal_point && lc->decimal_point[0]) ? lc->decimal_point[0] : '.';
}

} // namespace qel
