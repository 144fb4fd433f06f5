/*
 * Tests store a ConfigRecord as a pair of files: a .qid holding the first 626 record bytes and a
 * .qel holding the rest, with numeric words written big-endian by SwapConfigImage and other ranges
 * copied byte for byte. FixtureRecord puts recognisable values in fields of each kind so byte
 * checks can find them at fixed offsets. Other tests cover the round trip, companion naming by
 * letter case, how regulation limits are checked on load, bad input that must leave the record as
 * it was, and a failed save that must keep the previous pair. The last test runs open and save
 * through CEclairagePublicDoc with an observer and a SilentUi.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

#include "TempDir.h"
#include "config/ConfigFiles.h"
#include "config/Defaults.h"
#include "config/Document.h"
#include "config/SwapConfigImage.h"
#include "platform/UserInterface.h"

using namespace qel;
using qeltest::ReadBytes;
using qeltest::TempDir;
using qeltest::WriteBytes;

namespace {

// Prints each byte as two upper-case hex digits and a space, so a failing comparison shows the
// differing bytes. buf holds the three characters plus the terminator.
std::string Hex(const std::string& s) {
  std::string out;
  char buf[4];
  for (unsigned char c : s) {
    std::snprintf(buf, sizeof buf, "%02X ", c);
    out += buf;
  }
  return out;
}

// Collects each message text instead of showing it and always answers Ok. The constructor
// registers the object as the user interface and the destructor unregisters it, so it must outlive
// every call that could show a message.
struct SilentUi : UserInterface {
  std::vector<std::string> messages;
  MessageAnswer ShowMessage(const std::string& t, MessageIcon, MessageButtons) override {
    messages.push_back(t);
    return MessageAnswer::Ok;
  }
  SilentUi() { SetUserInterface(this); }
  ~SilentUi() override { SetUserInterface(nullptr); }
};

// A record with a recognisable value in chosen fields of every kind.
ConfigRecord FixtureRecord() {
  ConfigRecord r{};
  r.Zero();
  r.SetCabinetId("AB");
  r.slaveAddress = 0x1234;
  r.reserved618[0] = 0x61;
  r.reserved618[1] = 0x62;
  r.lampTypeMask = 0x0102;
  r.lonEast = 69;
  r.unitPowerW[2] = 0x0BB8; // 3000
  r.portMode = 3;
  r.portBaud = 0x4B00; // 19200
  r.portDataBits = 8;
  // A negative word is written in two's complement: -2 appears as FF FE at .qel byte 656 - 626 =
  // 30.
  r.portDelay = -2;
  r.clockOffsetMinutes = 60;
  r.optionFlags = 0x0005;
  r.paramDelay = 0x0258; // 600
  r.reserved722[2] = 0xA1B2;
  r.deviceCycles[1].inUse = 1;
  r.deviceCycles[1].name[0] = 'C';
  // A 32-bit colour is written big-endian at offset 22 of the cycle, as 00 A1 B2 C3.
  r.deviceCycles[1].colour = 0x00A1B2C3;
  r.deviceCycles[1].months[11] = 1;
  r.deviceCycles[1].weekendDays[6] = 1;
  r.deviceCycles[1].weekendProgram.colour = 0x00112233;
  r.deviceCycles[1].weekendProgram.offOffset = 25;
  r.devicePeriods[99].program = 8;
  // Device period 99 starts at record offset 1296 + 12 * 99 = 2484. The expected bytes put program
  // 00 08 first, then four zero bytes, then the date 5F 5E 10 00.
  r.devicePeriods[99].date = 0x5F5E1000;
  r.specialPrograms[7].nightStart = 1380;
  r.contactorPeriods[0].endDate = 0x01020304;
  r.contactorPeriods[0].everyYear = 1;
  // An offOffset of -1 is written as FF FF.
  r.contactorPrograms[7].offOffset = -1;
  r.contactorWord = 0x0708;
  r.regulationLimits[7] = 900;
  r.contactorBytes[2] = 0xAB;
  // contactorBytes starts at record offset 4626, so index 277 is record byte 4903, the last byte
  // of the .qel.
  r.contactorBytes[277] = 0xCD;
  return r;
}

// Bytes of `file` from `offset`.
std::string At(const std::string& file, size_t offset, size_t n) {
  // Returns fewer than n bytes when the file ends early, and that shows up as a mismatch. An
  // offset past the end makes substr throw std::out_of_range.
  return file.substr(offset, n);
}

} // namespace

// Saving the .qel path also writes the .qid beside it. Together the two sizes, 626 + 4278 = 4904,
// cover the whole record.
TEST(ConfigFiles, WritesBigEndianWordsExactlyWhereTheyBelong) {
  TempDir dir;
  ConfigRecord r = FixtureRecord();
  ASSERT_TRUE(SaveConfigFiles(dir.file("SITE.qel"), r, nullptr));
  const std::string qid = ReadBytes(dir.file("SITE.qid"));
  const std::string qel = ReadBytes(dir.file("SITE.qel"));
  ASSERT_EQ(qid.size(), 626u);
  ASSERT_EQ(qel.size(), 4278u);
  // For example, the portMode byte at record offset 649 is .qel byte 23.
  const size_t o = 626; // .qel file offset = record offset - 626
  struct Expect {
    const std::string* file;
    size_t offset;
    std::string bytes;
  } expected[] = {
      {&qid, 0, std::string("AB\0", 3)},
      {&qid, 40, "\x12\x34"},
      {&qid, 600, std::string("\x01\x02\x00\x00", 4)},
      {&qid, 616, std::string("\x00\x45\x61\x62\x00\x00\x00\x00\x0B\xB8", 10)}, // 618 not swapped
      {&qel, 649 - o, std::string("\x03\x4B\x00\x08", 4)},
      {&qel, 656 - o, "\xFF\xFE"},
      {&qel, 660 - o, std::string("\x00\x3C", 2)},
      {&qel, 706 - o, std::string("\x00\x05", 2)}, // the flag bits end up in byte 707
      {&qel, 720 - o, std::string("\x02\x58\x00\x00\x00\x00\xA1\xB2", 8)},
      {&qel, 728 + 142 - o,
       std::string("\x00\x01"
                   "C",
                   3)},
      {&qel, 728 + 142 + 22 - o, std::string("\x00\xA1\xB2\xC3", 4)},
      {&qel, 728 + 142 + 26 + 22 - o, std::string("\x00\x01", 2)}, // December
      {&qel, 728 + 142 + 64 + 12 - o, std::string("\x00\x01", 2)}, // week-end Saturday
      {&qel, 728 + 142 + 130 - o, std::string("\x00\x11\x22\x33", 4)},
      {&qel, 728 + 142 + 140 - o, std::string("\x00\x19", 2)},
      {&qel, 1296 + 12 * 99 - o, std::string("\x00\x08\x00\x00\x00\x00\x5F\x5E\x10\x00", 10)},
      {&qel, 2496 + 32 * 7 + 26 - o, std::string("\x05\x64", 2)},
      {&qel, 2752 + 10 - o, std::string("\x01\x02\x03\x04\x00\x01", 6)},
      {&qel, 4352 + 32 * 7 + 30 - o, "\xFF\xFF"},
      {&qel, 4608 - o, std::string("\x07\x08", 2)},
      {&qel, 4624 - o, std::string("\x03\x84\x00\x00\xAB", 5)},
      {&qel, 4903 - o, "\xCD"},
  };
  // Comparing hex strings prints a mismatch as byte lists, and the streamed text names the file
  // and offset.
  for (const auto& e : expected)
    EXPECT_EQ(Hex(At(*e.file, e.offset, e.bytes.size())), Hex(e.bytes))
        << (e.file == &qid ? ".qid" : ".qel") << " offset " << e.offset;
}

// Each byte is i * 7 + 3 modulo 256, so neighbouring bytes always differ by 7 and any word swap
// changes both of its bytes.
TEST(ConfigFiles, SwapTouchesNoTextOrReservedByte) {
  // Every byte a distinct pattern; the ranges below must come out unchanged.
  uint8_t image[kConfigRecordSize];
  for (size_t i = 0; i < sizeof image; ++i)
    image[i] = static_cast<uint8_t>(i * 7 + 3);
  uint8_t swapped[kConfigRecordSize];
  std::memcpy(swapped, image, sizeof image);
  SwapConfigImage(swapped);
  // untouched marks each byte the swap must leave alone. Every keep call marks an inclusive range.
  std::vector<bool> untouched(kConfigRecordSize, false);
  auto keep = [&](size_t from, size_t to) {
    for (size_t i = from; i <= to; ++i)
      untouched[i] = true;
  };
  // Record bytes 40..41 fall outside these ranges; they hold the slaveAddress word, which the
  // first test expects as 12 34.
  keep(0, 39);
  keep(42, 599);
  keep(618, 619);
  keep(626, 649);
  keep(652, 655);
  keep(662, 665);
  keep(4626, 4903);
  // Four device cycles of 142 bytes each start at 728. Within each cycle, the 20-byte ranges at
  // offsets 2, 78 and 110 are kept; offset 2 is where the first test finds the cycle name "C",
  // right after inUse.
  for (int k = 0; k < 4; ++k) {
    keep(728 + 142 * k + 2, 728 + 142 * k + 21);
    keep(728 + 142 * k + 78, 728 + 142 * k + 97);
    keep(728 + 142 * k + 110, 728 + 142 * k + 129);
  }
  // Two tables of eight 32-byte programs start at 2496 and 4352, and the first 20 bytes of each
  // program are kept.
  for (int n = 0; n < 8; ++n) {
    keep(2496 + 32 * n, 2496 + 32 * n + 19);
    keep(4352 + 32 * n, 4352 + 32 * n + 19);
  }
  size_t changed = 0;
  for (size_t i = 0; i < kConfigRecordSize; ++i) {
    if (untouched[i])
      EXPECT_EQ(swapped[i], image[i]) << "byte " << i;
    else
      changed += swapped[i] != image[i];
  }
  // Every other byte belongs to a word and moves (the pattern has no two
  // neighbours alike).
  EXPECT_EQ(changed, static_cast<size_t>(std::count(untouched.begin(), untouched.end(), false)));
  // A second swap must restore the original bytes exactly.
  SwapConfigImage(swapped);
  EXPECT_EQ(std::memcmp(swapped, image, sizeof image), 0); // its own inverse
}

// A record made from the defaults, plus a commune with a byte above 0x7F, a device period, a
// contactor byte and a reserved byte, must come back identical over all kConfigRecordSize bytes.
// Because the save also sets ConfigName to the file name, that name is part of the comparison.
TEST(ConfigFiles, SaveThenOpenGivesTheSameRecord) {
  TempDir dir;
  ConfigRecord r{};
  ResetToDefaults(r);
  r.SetCommune("Ch\xE2teauneuf");
  r.devicePeriods[3] = DevicePeriod{2, 1700000000, 1700000000, 1};
  r.contactorBytes[100] = 0x5A;
  r.reserved324[10] = 0x77;
  ASSERT_TRUE(SaveConfigFiles(dir.file("Site.qel"), r, nullptr));
  EXPECT_EQ(r.ConfigName(), "Site.qel");
  ConfigRecord back{};
  ASSERT_TRUE(LoadConfigFiles(dir.file("Site.qel"), back, nullptr));
  EXPECT_EQ(std::memcmp(back.Bytes(), r.Bytes(), kConfigRecordSize), 0);
}

// Saving SITE.QEL writes a lower-case SITE.qid, and loading then gives ConfigName "SITE.qel" after
// the companion's case. Once the companion is renamed to SITE.QID, CompanionPath finds it, the
// name becomes "SITE.QEL", and the next save reuses SITE.QID rather than creating a second,
// lower-case SITE.qid.
TEST(ConfigFiles, CompanionAndConfigNameFromAWindowsPair) {
  TempDir dir;
  ConfigRecord r = FixtureRecord();
  ASSERT_TRUE(SaveConfigFiles(dir.file("SITE.QEL"), r, nullptr));
  // SITE.QEL travels with SITE.qid (last four characters replaced).
  EXPECT_TRUE(std::filesystem::exists(dir.file("SITE.qid")));
  ConfigRecord back{};
  ASSERT_TRUE(LoadConfigFiles(dir.file("SITE.QEL"), back, nullptr));
  EXPECT_EQ(back.ConfigName(), "SITE.qel");

  // A pair copied from a Windows PC keeps its upper-case companion.
  std::filesystem::rename(dir.file("SITE.qid"), dir.file("SITE.QID"));
  EXPECT_EQ(CompanionPath(dir.file("SITE.QEL")), dir.file("SITE.QID"));
  ASSERT_TRUE(LoadConfigFiles(dir.file("SITE.QEL"), back, nullptr));
  EXPECT_EQ(back.ConfigName(), "SITE.QEL");
  ASSERT_TRUE(SaveConfigFiles(dir.file("SITE.QEL"), back, nullptr));
  EXPECT_FALSE(std::filesystem::exists(dir.file("SITE.qid")));
}

// Limit index i is a big-endian word at record offset 4610 + 2 * i, which is .qel byte 3984 + 2 *
// i. For index 3 that is bytes 3990 and 3991.
TEST(ConfigFiles, RegulationLimitsFromFiles) {
  TempDir dir;
  ConfigRecord r{};
  ResetToDefaults(r);
  ASSERT_TRUE(SaveConfigFiles(dir.file("a.qel"), r, nullptr));
  const std::string qel = ReadBytes(dir.file("a.qel"));
  auto withLimit = [&](int index, uint16_t v) {
    std::string s = qel;
    s[4610 - 626 + 2 * index] = static_cast<char>(v >> 8);
    s[4611 - 626 + 2 * index] = static_cast<char>(v & 0xFF);
    return s;
  };
  // The short file ends at record offset 4616, inside the limit words, and loads with the default
  // limits 150, 32 and 900. A fourth limit of 64 is kept on load, although SetRegulationLimit
  // would clamp it to 34. A 1501 in the eighth slot or 0xFFFF in the fifth brings the checked
  // limits back to their defaults, while 140 in the first slot is kept.
  struct Case {
    const char* what;
    std::string qelBytes;
    uint16_t first, fourth, eighth;
  } cases[] = {
      {"former shorter layout", qel.substr(0, 4626 - 626 - 10), 150, 32, 900},
      {"fourth at 64 is kept", withLimit(3, 64), 150, 64, 900},
      {"eighth at 1501 resets all", withLimit(7, 1501), 150, 32, 900},
      {"first at 140 is kept", withLimit(0, 140), 140, 32, 900},
      {"negative resets all", withLimit(4, 0xFFFF), 150, 32, 900},
  };
  // Each case rewrites b.qel and copies a.qid over b.qid, so the companion is always present and
  // only the .qel bytes vary.
  for (const auto& c : cases) {
    WriteBytes(dir.file("b.qel"), c.qelBytes);
    std::filesystem::copy_file(dir.file("a.qid"), dir.file("b.qid"),
                               std::filesystem::copy_options::overwrite_existing);
    ConfigRecord back{};
    ASSERT_TRUE(LoadConfigFiles(dir.file("b.qel"), back, nullptr)) << c.what;
    EXPECT_EQ(back.RegulationLimit(0), c.first) << c.what;
    EXPECT_EQ(back.RegulationLimit(3), c.fourth) << c.what;
    EXPECT_EQ(back.RegulationLimit(7), c.eighth) << c.what;
  }
  // A .qel longer than its section opens; the extra bytes are ignored.
  WriteBytes(dir.file("b.qel"), qel + "extra");
  ConfigRecord back{};
  EXPECT_TRUE(LoadConfigFiles(dir.file("b.qel"), back, nullptr));
}

// Each case fails in a different way: a .qel with no .qid, a missing .qel, an empty .qel, an empty
// .qid, and a .qel path that is a directory. The error text must contain the fragment given for
// that case.
TEST(ConfigFiles, BadInputLeavesTheRecordUntouched) {
  TempDir dir;
  ConfigRecord good{};
  ResetToDefaults(good);
  ASSERT_TRUE(SaveConfigFiles(dir.file("good.qel"), good, nullptr));
  WriteBytes(dir.file("alone.qel"), ReadBytes(dir.file("good.qel")));
  WriteBytes(dir.file("empty.qel"), "");
  WriteBytes(dir.file("empty.qid"), ReadBytes(dir.file("good.qid")));
  WriteBytes(dir.file("emptyid.qel"), ReadBytes(dir.file("good.qel")));
  WriteBytes(dir.file("emptyid.qid"), "");
  std::filesystem::create_directory(dir.file("folder.qel"));
  WriteBytes(dir.file("folder.qid"), ReadBytes(dir.file("good.qid")));
  struct Case {
    const char* file;
    const char* messagePart;
  } cases[] = {
      {"alone.qel", "alone.qid"}, {"missing.qel", "missing.qel"}, {"empty.qel", "vide"},
      {"emptyid.qel", "vide"},    {"folder.qel", "dossier"},
  };
  for (const auto& c : cases) {
    // The record starts as the fixture and is compared byte for byte afterwards, so a failing load
    // must write no part of it.
    ConfigRecord r = FixtureRecord();
    const ConfigRecord before = r;
    std::string error;
    EXPECT_FALSE(LoadConfigFiles(dir.file(c.file), r, &error)) << c.file;
    EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
    EXPECT_EQ(std::memcmp(r.Bytes(), before.Bytes(), kConfigRecordSize), 0) << c.file;
  }
  if (geteuid() != 0) { // root reads whatever the permissions say
    // With every permission removed from the .qid, the load must fail with a message containing
    // "droits".
    std::filesystem::permissions(dir.file("good.qid"), std::filesystem::perms::none);
    ConfigRecord r = FixtureRecord();
    std::string error;
    EXPECT_FALSE(LoadConfigFiles(dir.file("good.qel"), r, &error));
    EXPECT_NE(error.find("droits"), std::string::npos) << error;
  }
}

// The first save makes a good pair, whose bytes are kept for comparison later.
TEST(ConfigFiles, FailedSaveKeepsThePreviousPair) {
  TempDir dir;
  ConfigRecord r{};
  ResetToDefaults(r);
  ASSERT_TRUE(SaveConfigFiles(dir.file("SITE.qel"), r, nullptr));
  const std::string oldQid = ReadBytes(dir.file("SITE.qid"));
  const std::string oldQel = ReadBytes(dir.file("SITE.qel"));
  r.SetCommune("Ailleurs");
  const ConfigRecord edited = r;

  // The disk fills up after the .qid: writing the .qel fails.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  const bool saved = SaveConfigFiles(dir.file("SITE.qel"), r, &error);
  // The old limit is restored at once, so later writes in this test run without it.
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_FALSE(saved);
  EXPECT_FALSE(error.empty());
  // Neither original file may change when the .qel write fails, and r must keep its edited bytes,
  // including its config name.
  EXPECT_EQ(ReadBytes(dir.file("SITE.qid")), oldQid);
  EXPECT_EQ(ReadBytes(dir.file("SITE.qel")), oldQel);
  EXPECT_EQ(std::memcmp(r.Bytes(), edited.Bytes(), kConfigRecordSize), 0);
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            2);

  // A .qel path that is a folder: the .qid beside it stays as it was.
  std::filesystem::create_directory(dir.file("OTHER.qel"));
  // OTHER.qel is a directory, so the save fails, and the .qid beside it must keep its old bytes.
  WriteBytes(dir.file("OTHER.qid"), oldQid);
  EXPECT_FALSE(SaveConfigFiles(dir.file("OTHER.qel"), r, nullptr));
  EXPECT_EQ(ReadBytes(dir.file("OTHER.qid")), oldQid);
}

// Counter counts OnUpdate calls. Saving clears the modified flag and names the record after the
// file. A failed open shows exactly one message and leaves the record and JustOpenedFlag as they
// were. A successful open loads the saved record (with its empty commune), sets needsRepaint and
// JustOpenedFlag, and notifies the observers at least four times.
TEST(Document, OpenSaveAndTheModifiedFlag) {
  TempDir dir;
  SilentUi ui;
  struct Counter : DocumentObserver {
    int updates = 0;
    void OnUpdate(CEclairagePublicDoc&) override { ++updates; }
  } views;
  ConfigRecord r{};
  CEclairagePublicDoc doc(r);
  doc.AddObserver(&views);
  doc.OnNewDocument();
  doc.SetModifiedFlag();
  ASSERT_TRUE(doc.OnSaveDocument(dir.file("x.qel")));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(r.ConfigName(), "x.qel");

  // Both flags are cleared first, so the later checks show only what each open set.
  doc.needsRepaint = false;
  JustOpenedFlag() = false;
  r.SetCommune("modifiée");
  const ConfigRecord before = r;
  EXPECT_FALSE(doc.OnOpenDocument(dir.file("absent.qel")));
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(std::memcmp(r.Bytes(), before.Bytes(), kConfigRecordSize), 0);
  EXPECT_FALSE(JustOpenedFlag());

  ASSERT_TRUE(doc.OnOpenDocument(dir.file("x.qel")));
  EXPECT_EQ(r.Commune(), "");
  EXPECT_TRUE(doc.needsRepaint);
  EXPECT_TRUE(JustOpenedFlag());
  EXPECT_GE(views.updates, 4);
}
