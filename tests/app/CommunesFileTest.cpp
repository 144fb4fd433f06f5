/*
 * Tests the communes file codec: the stored form adds 25 (mod 256) to each of the first 1024 bytes
 * only, and CopyCommunesFile restores the plain bytes. A missing source removes any stale target
 * and reports SourceMissing. An unwritable target reports Failed with a message naming the
 * communes. The shipped data file must decode into tab-separated lines sorted by folded name.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "app/CommunesFile.h"
#include "views/CommuneText.h"

using namespace qel;
using qeltest::ReadBytes;
using qeltest::TempDir;
using qeltest::WriteBytes;

namespace {

// Byte i is (7i + 3) mod 256, so i = 40 gives 283 & 255 = 27; the pattern reaches every value, so
// bytes above 230 wrap when shifted.
std::string Bytes(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i)
    s[i] = static_cast<char>((i * 7 + 3) & 0xFF);
  return s;
}

} // namespace

TEST(CommunesFile, CopyUndoesTheShiftOfTheFirst1024BytesOnly) {
  TempDir dir;
  // Around the 1024-byte head and the block boundaries after it.
  for (size_t size : {0u, 1u, 1023u, 1024u, 1025u, 2048u, 5000u}) {
    const std::string plain = Bytes(size);
    const std::string stored = EncodeCommunesBytes(plain);
    for (size_t i = 0; i < size; ++i) {
      // expected is a uint8_t, so the sum wraps: 240 + 25 = 265 is stored as 9.
      const uint8_t expected = static_cast<uint8_t>(plain[i]) + (i < 1024 ? 25 : 0);
      ASSERT_EQ(static_cast<uint8_t>(stored[i]), expected) << size << " at " << i;
    }
    WriteBytes(dir.file("sys_data.er1"), stored);
    std::string error;
    ASSERT_EQ(CopyCommunesFile(dir.file("sys_data.er1"), dir.file("copy.err"), &error),
              CommunesCopy::Copied)
        << error;
    EXPECT_EQ(ReadBytes(dir.file("copy.err")), plain) << size;
  }
}

TEST(CommunesFile, MissingSourceLeavesNoStaleCopy) {
  TempDir dir;
  WriteBytes(dir.file("copy.err"), "old list");
  EXPECT_EQ(CopyCommunesFile(dir.file("absent.er1"), dir.file("copy.err"), nullptr),
            CommunesCopy::SourceMissing);
  EXPECT_FALSE(std::filesystem::exists(dir.file("copy.err")));
}

TEST(CommunesFile, UnwritableTargetFailsWithAMessage) {
  TempDir dir;
  WriteBytes(dir.file("sys_data.er1"), EncodeCommunesBytes("a\tb\r\n"));
  std::string error;
  EXPECT_EQ(CopyCommunesFile(dir.file("sys_data.er1"), dir.file("no/such/folder/copy.err"), &error),
            CommunesCopy::Failed);
  EXPECT_NE(error.find("communes"), std::string::npos);
}

namespace {

// n separators give n + 1 parts, with an empty last part when the text ends with the separator.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t at; (at = s.find(sep, start)) != std::string::npos; start = at + 1)
    out.push_back(s.substr(start, at - start));
  out.push_back(s.substr(start));
  return out;
}

} // namespace

TEST(CommunesFile, ShippedListIsSortedCompleteAndDecodes) {
  TempDir dir;
  ASSERT_EQ(CopyCommunesFile(std::string(QEL_SOURCE_DIR) + "/data/sys_data.er1",
                             dir.file("copy.err"), nullptr),
            CommunesCopy::Copied);
  const std::string text = ReadBytes(dir.file("copy.err"));
  ASSERT_GE(text.size(), 2u);
  ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
  std::vector<std::string> lines = Split(text, '\n');
  lines.pop_back(); // after the last line end
  EXPECT_GE(lines.size(), 35000u);
  std::string previous;
  bool paris = false;
  for (std::string& line : lines) {
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\r') << line;
    line.pop_back();
    // 1022 bytes once the CR is removed.
    ASSERT_LE(line.size(), 1022u);
    const std::vector<std::string> f = Split(line, '\t');
    // Field 6 is the name the search sorts on, field 0 the department, fields 13 and 14 the
    // coordinates.
    ASSERT_GE(f.size(), 18u) << line;
    // The order the search compares in: case and accents folded.
    EXPECT_LE(FoldCommuneName(previous), FoldCommuneName(f[6])) << f[6];
    previous = f[6];
    if (f[6] == "Paris") {
      paris = true;
      EXPECT_EQ(f[0], "75 - Paris");
      EXPECT_EQ(f[13], "22056");  // 2°20'56" E
      EXPECT_EQ(f[14], "485112"); // 48°51'12" N
    }
  }
  EXPECT_TRUE(paris);
}
