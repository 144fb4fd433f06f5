// typeslampeSimu.txt: the consumption calculation's lamp table. Refused or
// read, the table stays within its bounds and a refusal says why.
#include "FuzzSupport.h"
#include "energy/LampTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = qelfuzz::WriteInput("typeslampeSimu.txt", data, size);
  qel::LampTable table;
  std::string error;
  if (!qel::ReadLampTypes(path, table, &error)) FUZZ_CHECK(!error.empty());
  for (const qel::LampType& t : table.types)
    FUZZ_CHECK(t.stepCount >= 0);
  return 0;
}
