// The configuration pair (.qid, .qel) as a user may copy it around: any
// bytes load or are refused, and what loads saves and loads back the same.
#include <cstddef>
#include <cstring>

#include "FuzzSupport.h"
#include "config/ConfigFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first two bytes say where the .qid ends, the rest is the pair.
  if (size < 2) return 0;
  const size_t split = std::min<size_t>(size - 2, size_t{data[0]} << 8 | data[1]);
  const std::string qel = qelfuzz::WriteInput("Site.qel", data + 2 + split, size - 2 - split);
  qelfuzz::WriteInput("Site.qid", data + 2, split);
  qel::ConfigRecord first{};
  std::string error;
  if (!qel::LoadConfigFiles(qel, first, &error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  qel::ConfigRecord saved = first;
  const std::string copy = qelfuzz::Folder() + "/Copie.qel";
  FUZZ_CHECK(qel::SaveConfigFiles(copy, saved, &error));
  qel::ConfigRecord again{};
  FUZZ_CHECK(qel::LoadConfigFiles(copy, again, &error));
  // Saving stamps the date and the name; everything else comes back.
  std::memcpy(first.savedAt, saved.savedAt, sizeof first.savedAt);
  std::memcpy(first.configName, again.configName, sizeof first.configName);
  FUZZ_CHECK(std::memcmp(first.Bytes(), again.Bytes(), qel::kConfigRecordSize) == 0);
  return 0;
}
