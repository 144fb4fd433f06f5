// PrixLampe.txt: prices that read write back as text that reads the same,
// and a second write gives the same bytes.
#include <clocale>

#include "FuzzSupport.h"
#include "energy/LampPrices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = qelfuzz::WriteInput("PrixLampe.txt", data, size);
  qel::PriceLines lines{};
  std::string error;
  if (!qel::ReadPriceLines(path, lines, &error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  qel::LampPrices prices{};
  FUZZ_CHECK(qel::ReadLampPrices(path, prices, &error));
  // Written over a copy, then read and written once more.
  const std::string a = qelfuzz::WriteInput("PrixA.txt", data, size);
  FUZZ_CHECK(qel::WriteLampPrices(a, lines, &error));
  qel::PriceLines back{};
  FUZZ_CHECK(qel::ReadPriceLines(a, back, &error));
  const std::string b = qelfuzz::WriteInput("PrixB.txt", data, size);
  FUZZ_CHECK(qel::WriteLampPrices(b, back, &error));
  FUZZ_CHECK(qelfuzz::ReadWhole(a) == qelfuzz::ReadWhole(b));
  return 0;
}
