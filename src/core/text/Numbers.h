#pragma once
// Numbers typed by the user are read with the C library under the user's
// locale: "3,5" is three and a half on a French system. Writing back uses
// printf formats, which follow the same locale.
#include <optional>
#include <string>
#include <string_view>

namespace qel {

// Parses a decimal number under the current C locale (LC_NUMERIC).
// Leading and trailing blanks are allowed; anything else left over, an
// empty text, or an out-of-range value gives nothing.
std::optional<double> ParseLocaleDouble(std::string_view text);

// Parses a whole number (base 10, optional sign); same rules.
std::optional<long> ParseLong(std::string_view text);

// As the C library's atoi/atof: the leading number, 0 when there is none.
// Several pages read typed text this way; they never fail.
long LeadingLong(std::string_view text);
double LeadingLocaleDouble(std::string_view text);

// A decimal typed on a page: its leading number, 0 when there is none. The
// locale's separator is read, and so is the other of comma and point: on a
// French keyboard the keypad's key types a point, and "0.0451" read as 0
// would silently zero a price or a power.
double LeadingDecimal(std::string_view text);

// The current locale's decimal separator ("," under fr_FR).
char LocaleDecimalPoint();

} // namespace qel
