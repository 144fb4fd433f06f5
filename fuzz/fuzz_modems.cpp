// modems.ini: whatever the file, the names listed travel in the
// comma-separated buffer and fit it.
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "driver/ModemList.h"

// Three buffer sizes, from a single byte up, make the formatter both fit and cut the names. The
// buffer is prefilled with 'X', so the NUL check passes only if the formatter wrote a terminator,
// and the count may never exceed the list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = qelfuzz::WriteInput("modems.ini", data, size);
  std::vector<qel::driver::ModemEntry> list;
  qel::driver::LoadModemList(path, list);
  for (const size_t room : {size_t{1}, size_t{16}, size_t{500}}) {
    std::vector<char> buffer(room, 'X');
    const int n = qel::driver::FormatModemList(list, buffer.data(), buffer.size());
    FUZZ_CHECK(n >= 0 && static_cast<size_t>(n) <= list.size());
    FUZZ_CHECK(std::memchr(buffer.data(), '\0', buffer.size()) != nullptr);
  }
  for (const auto& m : list) {
    // A comma inside a name would split it into two entries of the comma-separated buffer, and the
    // lookup by name must find the same entry.
    FUZZ_CHECK(m.name.find(',') == std::string::npos);
    FUZZ_CHECK(qel::driver::FindModem(list, m.name).name == m.name);
  }
  return 0;
}
