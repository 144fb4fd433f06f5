#pragma once
// printf-style formatting into std::string, as the system's texts are
// written with printf formats ("%d W", "%d/%m/%y  %H:%M", ...).
#include <cstdarg>
#include <ctime>
#include <string>

namespace qel {

std::string StrPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string StrVPrintf(const char* format, va_list args);

// strftime into a string; `tm` in local or UTC fields as the caller built it.
std::string FormatTime(const char* format, const std::tm& tm);
// strftime of a time_t in the process's local time zone.
std::string FormatLocalTime(const char* format, std::time_t t);

// Copies at most `maxChars` characters of `text` into `field` (of `size`
// bytes) and ends it with a NUL, as every record text setter does.
void CopyField(char* field, size_t size, const char* text, size_t maxChars);

// The text of a fixed-size NUL-terminated field (stops at the first NUL
// or the end of the field).
std::string FieldText(const char* field, size_t size);

} // namespace qel
