/*
 * Builds std::string results from printf and strftime formats, and moves text into and out of
 * fixed-size NUL-terminated record fields. StrPrintf and FormatLocalTime only gather their
 * arguments and pass them on to StrVPrintf and FormatTime.
 */
#include "text/Format.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace qel {

std::string StrVPrintf(const char* format, va_list args) {
  va_list copy;
  // The first vsnprintf consumes its va_list, so it works on a copy and `args` stays usable for
  // the second pass.
  va_copy(copy, args);
  char small[256];
  const int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  // n excludes the NUL, so a 300-character result gets a 301-byte buffer.
  std::vector<char> big(static_cast<size_t>(n) + 1);
  std::vsnprintf(big.data(), big.size(), format, args);
  return std::string(big.data(), static_cast<size_t>(n));
}

std::string StrPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string s = StrVPrintf(format, args);
  va_end(args);
  return s;
}

std::string FormatTime(const char* format, const std::tm& tm) {
  char buf[256];
  // strftime gives 0 when the text would not fit in 256 bytes, so an overlong result is an empty
  // string.
  const size_t n = std::strftime(buf, sizeof buf, format, &tm);
  return std::string(buf, n);
}

std::string FormatLocalTime(const char* format, std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return FormatTime(format, tm);
}

void CopyField(char* field, size_t size, const char* text, size_t maxChars) {
  if (size == 0) return;
  // Keeps room for the NUL: with size 21 and maxChars 40, at most 20 characters are copied, and a
  // null text gives an empty field.
  size_t limit = maxChars < size - 1 ? maxChars : size - 1;
  size_t n = text ? strnlen(text, limit) : 0;
  std::memcpy(field, text, n);
  field[n] = '\0';
}

std::string FieldText(const char* field, size_t size) {
  return std::string(field, strnlen(field, size));
}

} // namespace qel
