#pragma once
// How municipality names are compared and shown. The list in
// sys_data.er1 is sorted on FoldCommuneName of its names and the search
// compares on the same folding, so that a name is found whatever the case
// and whether or not its accents are typed ("saint-etienne" and
// "SAINT-ÉTIENNE" both find "Saint-Étienne"). scripts/make_communes.py
// sorts with the same table: both must agree byte for byte.
#include <string>
#include <string_view>

namespace qel {

// Windows-1252 in; lower-case ASCII letters without accents out ("Œ"
// becomes "oe", "ß" "ss", the typographic apostrophe "'"); other bytes
// are kept.
std::string FoldCommuneName(std::string_view cp1252);

// Windows-1252 capitals, accented letters included ("Besançon" ->
// "BESANÇON"); "ß" has no single capital and is kept.
std::string UpperCaseCp1252(std::string_view cp1252);

} // namespace qel
