// The municipality file: the plain copy made at start-up is the stored
// file decoded, byte for byte (encoding the copy gives the file back).
// The location page's search then runs over that copy with a text taken
// from the input: whatever the file holds (unsorted, lines without end or
// over 1024 bytes), it ends, reads at most 2048 bytes a probe and finds only
// names that begin with the text.
#include "FuzzSupport.h"
#include "app/CommunesFile.h"
#include "views/CSearch.h"
#include "views/CommuneText.h"

namespace {

void SearchCopy(const std::string& copyPath, const uint8_t* query, size_t querySize) {
  qel::CSearch search(copyPath);
  FUZZ_CHECK(search.IsOpen());
  const std::string key(reinterpret_cast<const char*>(query), querySize);
  search.Search(key);
  FUZZ_CHECK(search.LargestProbeBytes() <= 2 * qel::kCommuneLineMax);
  if (key.empty()) FUZZ_CHECK(search.GetSize() == 0);
  const std::string folded = qel::FoldCommuneName(key);
  for (const qel::CLine& line : search.Results())
    FUZZ_CHECK(qel::FoldCommuneName(line.name).rfind(folded, 0) == 0);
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
