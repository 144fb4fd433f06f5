// typeslampe.txt: the lamp catalogue; every name comes from the text.
#include <string_view>

#include "FuzzSupport.h"
#include "app/LampCatalogue.h"
#include "text/Cp1252.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  qel::LampCatalogue catalogue;
  catalogue.Parse(text);
  size_t total = 0;
  for (const std::string& name : catalogue.Names()) {
    FUZZ_CHECK(name.empty() || text.find(name) != std::string_view::npos);
    total += name.size();
  }
  FUZZ_CHECK(total <= size);
  // The file may be UTF-8 or Windows-1252: loading it gives the names of
  // its text in Windows-1252.
  qel::LampCatalogue fromText;
  fromText.Parse(qel::UserTextToCp1252(text));
  qel::LampCatalogue fromFile;
  fromFile.Load(qelfuzz::WriteInput("typeslampe.txt", data, size));
  FUZZ_CHECK(fromFile.Names() == fromText.Names());
  return 0;
}
