#pragma once
// The lamp types a cabinet may supply, read from typeslampe.txt. Bit i of
// the record's lampTypeMask refers to entry i. Names are Windows-1252.
//
// File layout, repeated to the end: the type name; a count N; N lines of
// data used elsewhere (skipped); one more line (skipped).
#include <string>
#include <string_view>
#include <vector>

namespace qel {

inline constexpr const char* kLampCatalogueFileName = "typeslampe.txt";
// lampTypeMask has 16 bits: later entries can be listed but never chosen.
inline constexpr size_t kMaskableLampTypes = 16;

class LampCatalogue {
public:
  // Replaces the catalogue by the content of `path`. A missing or
  // unreadable file leaves it empty and returns false: the lamp list is
  // optional data and the program works without it.
  bool Load(const std::string& path);
  // Replaces the catalogue by the entries of `text` (the file's bytes).
  void Parse(std::string_view text);

  size_t Count() const { return names_.size(); }
  const std::string& Name(size_t i) const { return names_.at(i); }
  const std::vector<std::string>& Names() const { return names_; }

private:
  std::vector<std::string> names_;
};

} // namespace qel
