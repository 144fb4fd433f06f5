/*
 * Makes the searchable plain copy of the municipality list and the stored form that is its
 * reverse. The copy reads the source in blocks of kCommunesShiftedBytes and unshifts only the
 * first block. Shift adds its delta, modulo 256, to at most the first kCommunesShiftedBytes of a
 * string. Both the copy and EncodeCommunesBytes go through it, so the two stay exact inverses.
 */
#include "app/CommunesFile.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "resources/Strings.h"
#include "text/Format.h"

namespace qel {
namespace fs = std::filesystem;

namespace {

void Shift(std::string& bytes, uint8_t delta) {
  const size_t n = std::min(bytes.size(), kCommunesShiftedBytes);
  for (size_t i = 0; i < n; ++i)
    bytes[i] = static_cast<char>(static_cast<uint8_t>(bytes[i]) + delta);
}

} // namespace

CommunesCopy CopyCommunesFile(const std::string& source, const std::string& target,
                              std::string* errorUtf8) {
  std::error_code ec;
  std::ifstream in(source, std::ios::binary);
  if (!in || !fs::is_regular_file(source, ec)) {
    // A copy from an earlier run must not stand in for a missing list.
    fs::remove(target, ec);
    return CommunesCopy::SourceMissing;
  }
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  // Any failure closes and removes the partial target, so no half-written list is left for the
  // location page to search.
  auto fail = [&] {
    if (errorUtf8)
      *errorUtf8 = StrPrintf(LoadString(res::kCommunesCopyFailed), source.c_str(), target.c_str());
    out.close();
    fs::remove(target, ec);
    return CommunesCopy::Failed;
  };
  if (!out) return fail();
  // The head is unshifted, the rest copied in blocks as it is.
  std::vector<char> block(kCommunesShiftedBytes);
  bool first = true;
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const auto got = in.gcount();
    if (got <= 0) break;
    std::string chunk(block.data(), static_cast<size_t>(got));
    // Adding 256 - 25 = 231 undoes the +25 modulo 256. A stored byte 0x05 becomes 5 + 231 = 236
    // (0xEC), and encoding 0xEC gives 236 + 25 = 261, which wraps back to 5.
    if (first) Shift(chunk, static_cast<uint8_t>(256 - kCommunesShift));
    first = false;
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    if (!out) return fail();
  }
  if (in.bad() || !out.flush()) return fail();
  return CommunesCopy::Copied;
}

std::string EncodeCommunesBytes(std::string plain) {
  Shift(plain, kCommunesShift);
  return plain;
}

} // namespace qel
