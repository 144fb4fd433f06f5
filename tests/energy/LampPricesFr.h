#pragma once
// The shipped lamp prices as PrixLampe.txt holds them on a French system
// (comma decimals), for the tests that write a price file of their own.

namespace qeltest {

inline constexpr char kLampPricesFr[] =
    "50 4,90\n80 5,20\n125 5,60\n250 9,80\n400 12,90\n35 27,50\n55 31,00\n90 38,50\n"
    "135 45,00\n180 52,00\n50 14,20\n70 14,90\n100 16,50\n150 17,80\n250 19,90\n400 23,40\n"
    "1000 58,00\n";

} // namespace qeltest
