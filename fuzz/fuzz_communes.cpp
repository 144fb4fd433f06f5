// The municipality file: the plain copy made at start-up is the stored
// file decoded, byte for byte (encoding the copy gives the file back).
// The search over the copy is exercised in SearchCopy(): point it at the
// search routine when one reads this file.
#include "FuzzSupport.h"
#include "app/CommunesFile.h"

namespace {

// What reads the plain copy. Today the location page's search is not in
// the core: only the copy is read here.
void SearchCopy(const std::string& copyPath, const uint8_t* query, size_t querySize) {
  (void)copyPath;
  (void)query;
  (void)querySize;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte gives the length of a search text taken from the end.
  const size_t querySize = size ? std::min<size_t>(data[0] % 32, size - 1) : 0;
  const uint8_t* file = data + (size ? 1 : 0);
  const size_t fileSize = size ? size - 1 - querySize : 0;
  const std::string source = qelfuzz::WriteInput(qel::kCommunesSourceName, file, fileSize);
  const std::string copy = qelfuzz::Folder() + "/" + qel::kCommunesCopyName;
  std::string error;
  const qel::CommunesCopy result = qel::CopyCommunesFile(source, copy, &error);
  FUZZ_CHECK(result == qel::CommunesCopy::Copied);
  const std::string plain = qelfuzz::ReadWhole(copy);
  FUZZ_CHECK(plain.size() == fileSize);
  FUZZ_CHECK(qel::EncodeCommunesBytes(plain) ==
             std::string(reinterpret_cast<const char*>(file), fileSize));
  SearchCopy(copy, file + fileSize, querySize);
  return 0;
}
