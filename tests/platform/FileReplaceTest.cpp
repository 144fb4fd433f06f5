// Files replaced whole: the configuration pair both or neither, what an
// interrupted save left behind, and the data files never written in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "TempDir.h"
#include "config/ConfigFiles.h"
#include "config/Defaults.h"
#include "energy/LampPrices.h"
#include "link/ConnParams.h"
#include "link/RecentGroups.h"
#include "platform/FileReplace.h"

using namespace qel;
namespace fs = std::filesystem;

namespace {

// The names are sorted because directory_iterator gives no defined order, and the expected lists
// below are sorted.
std::vector<std::string> Names(const qeltest::TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path()))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The bytes go to a new file beside the target, and its path is returned for ReplacePair to move
// over the target.
std::string Temporary(const std::string& target, const std::string& bytes) {
  return WriteTemporaryBeside(target, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Inode yields 0 if stat fails. A changed inode after a save shows a new file took the name,
// rather than the old one being rewritten.
ino_t Inode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

// The second target is a non-empty folder, so replacing it fails. ReplacePair must then put back
// the first file as it was, old content or no file at all, and leave no temporary behind, which
// Names checks.
TEST(ReplacePair, TheFirstFileIsPutBackWhenTheSecondCannotBeReplaced) {
  qeltest::TempDir dir;
  const std::string a = dir.file("site.qid"), b = dir.file("site.qel");
  for (const bool aExisted : {true, false}) {
    SCOPED_TRACE(aExisted);
    fs::remove_all(dir.path() / "site.qid");
    fs::remove_all(dir.path() / "site.qel");
    if (aExisted) qeltest::WriteBytes(a, "ancien qid");
    // A folder that is not empty cannot be replaced by a file.
    fs::create_directories(dir.path() / "site.qel" / "dedans");
    EXPECT_FALSE(ReplacePair(Temporary(a, "nouveau qid"), a, Temporary(b, "nouveau qel"), b));
    EXPECT_EQ(fs::exists(a), aExisted);
    if (aExisted) {
      EXPECT_EQ(qeltest::ReadBytes(a), "ancien qid");
    }
    const std::vector<std::string> left = aExisted
                                              ? std::vector<std::string>{"site.qel", "site.qid"}
                                              : std::vector<std::string>{"site.qel"};
    EXPECT_EQ(Names(dir), left);
  }
  // With the folder gone, both replacements succeed and only the two targets remain.
  fs::remove_all(dir.path() / "site.qel");
  EXPECT_TRUE(ReplacePair(Temporary(a, "nouveau qid"), a, Temporary(b, "nouveau qel"), b));
  EXPECT_EQ(qeltest::ReadBytes(a), "nouveau qid");
  EXPECT_EQ(qeltest::ReadBytes(b), "nouveau qel");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"site.qel", "site.qid"}));
}

// The removed names are a dot, the pair's base name and extension, a dot, and a six-character
// suffix. A longer suffix, another base name, or a missing leading dot keep a file.
TEST(ReplacePair, ASaveRemovesWhatAnInterruptedSaveOfThePairLeftBehind) {
  qeltest::TempDir dir;
  const std::vector<std::string> stale = {".Site.qel.a1B2c3", ".Site.qid.ZZZZZZ"};
  const std::vector<std::string> kept = {".Site.qel.trop-long", ".Autre.qel.a1B2c3",
                                         "Site.qel.a1B2c3"};
  for (const auto& n : stale)
    qeltest::WriteBytes(dir.file(n), "reste");
  for (const auto& n : kept)
    qeltest::WriteBytes(dir.file(n), "autre");
  ConfigRecord rec;
  ResetToDefaults(rec);
  std::string error;
  ASSERT_TRUE(SaveConfigFiles(dir.file("Site.qel"), rec, &error)) << error;
  std::vector<std::string> expected = kept;
  expected.push_back("Site.qel");
  expected.push_back("Site.qid");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(dir), expected);
}

// Each data file starts with content none of the savers would write. The inodes before and after
// prove each file was replaced rather than written in place.
TEST(ReplaceFile, DataFilesAreReplacedWholeNeverWrittenInPlace) {
  qeltest::TempDir dir;
  const std::string prevConn = dir.file("prevConn.dat");
  const std::string groups = dir.file("info_grp.dat");
  const std::string prices = dir.file("PrixLampe.txt");
  qeltest::WriteBytes(prevConn, std::string(755, 'x'));
  qeltest::WriteBytes(groups, std::string(12364, '\0'));
  // What lies beyond the price lines stays.
  const std::string tail(400, '#');
  // The price file is only 400 '#' bytes. After the save its length is unchanged, the front holds
  // the first price line "50 1.50\n", and it still ends with '#'.
  qeltest::WriteBytes(prices, tail);
  const ino_t before[] = {Inode(prevConn), Inode(groups), Inode(prices)};

  ConnParams p;
  SetDefaultConnParams(p);
  SaveConnParams(prevConn, p);
  RecentGroups recent(groups);
  recent.SaveGroups();
  PriceLines lines{};
  lines.fill(1.5f);
  std::string error;
  ASSERT_TRUE(WriteLampPrices(prices, lines, &error)) << error;

  EXPECT_NE(Inode(prevConn), before[0]);
  EXPECT_NE(Inode(groups), before[1]);
  EXPECT_NE(Inode(prices), before[2]);
  // The 755-byte seed is replaced by exactly one ConnParams image.
  EXPECT_EQ(qeltest::ReadBytes(prevConn).size(), sizeof(ConnParams));
  const std::string text = qeltest::ReadBytes(prices);
  EXPECT_EQ(text.size(), tail.size());
  EXPECT_EQ(text.substr(0, 8), "50 1.50\n");
  EXPECT_EQ(text.back(), '#');
  // Only the three targets remain, so no temporary file was left beside them.
  EXPECT_EQ(Names(dir),
            (std::vector<std::string>{"PrixLampe.txt", "info_grp.dat", "prevConn.dat"}));
  // A price table that is not there is not created.
  EXPECT_FALSE(WriteLampPrices(dir.file("absent.txt"), lines, &error));
  // WriteLampPrices returns false for a missing file and does not create one.
  EXPECT_FALSE(fs::exists(dir.file("absent.txt")));
}
