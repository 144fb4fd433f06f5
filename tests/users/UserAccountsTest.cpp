/*
 * Checks the password hash against fixed values and the byte layout of the password file. The
 * layout is an account count, then for each account a length-prefixed key followed by a
 * class-tagged record holding a name, a 32-bit level and a 16-bit hash. It also checks the
 * UserList that loads, logs in and saves through that layout. EncodeAccounts must produce
 * kTwoAccounts exactly, DecodeAccounts must read it back, and DecodeAccounts must give a result
 * that tests false for every damaged variant built from it. UserList tests run in a temporary
 * directory with a RecordingUi installed, so the message shown for a missing or unreadable file is
 * counted instead of displayed.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/UserInterface.h"
#include "users/PasswordFile.h"
#include "users/UserList.h"

using namespace qel;

namespace {

// Records message boxes instead of showing them.
struct RecordingUi : UserInterface {
  // Texts of every message box, in call order; the tests only count them.
  std::vector<std::string> messages;
  // Answers Ok to every box, so code that waits on a choice carries on as if the user had
  // accepted.
  MessageAnswer ShowMessage(const std::string& t, MessageIcon, MessageButtons) override {
    messages.push_back(t);
    return MessageAnswer::Ok;
  }
};

// Installs the recorder for the scope and clears it on destruction, so no later test is left
// pointing at a destroyed RecordingUi.
struct UiScope {
  RecordingUi ui;
  UiScope() { SetUserInterface(&ui); }
  ~UiScope() { SetUserInterface(nullptr); }
};

// Two accounts as the archive writes them: Alice (level 2, "secret") then
// Superviseur (level 1, "WJ"), in key order.
const std::string kTwoAccounts = std::string("\x02\x00" // count
                                             "\x05"
                                             "Alice" // key
                                             "\xFF\xFF"
                                             "\x01\x00"
                                             "\x05\x00"
                                             "CUser" // new class, schema 1, name
                                             "\x05"
                                             "Alice"
                                             "\x02\x00\x00\x00"
                                             "\xA8\x3D" // name, level, hash
                                             "\x0B"
                                             "Superviseur" // key
                                             "\x01\x80"    // class reference
                                             "\x0B"
                                             "Superviseur"
                                             "\x01\x00\x00\x00"
                                             "\xF6\x3E",
                                             2 + 6 + 11 + 6 + 4 + 2 + 12 + 2 + 12 + 4 + 2);

} // namespace

// The expected hashes are fixed values, so any change to PasswordHash makes existing password
// files stop matching, and that shows up here; name, password and level each feed into the result.
TEST(PasswordHash, MatchesHandComputedValues) {
  struct Case {
    const char* name;
    const char* password;
    uint32_t level;
    uint16_t hash;
  } cases[] = {
      {"Superviseur", "WJ", 1, 0x3EF6},
      {"Alice", "secret", 2, 0x3DA8},
      {"Bob", "secret", 2, 0x3E3A},   // same password, other user: other hash
      {"A", "", 1, 0x3BED},           // an empty password adds nothing
      {"\xC9ric", "\xE9", 3, 0xC591}, // accented bytes count as negative
  };
  for (const auto& c : cases)
    EXPECT_EQ(PasswordHash(c.name, c.password, c.level), c.hash) << c.name;
}

// The map is filled Superviseur first, yet encoding must follow key order and put Alice first;
// decoding the same bytes must give back the levels and hashes that were put in.
TEST(PasswordFile, EncodesTwoAccountsByteForByte) {
  UserMap users;
  users["Superviseur"] = CUser{"Superviseur", 1, 0x3EF6};
  users["Alice"] = CUser{"Alice", 2, 0x3DA8};
  EXPECT_EQ(EncodeAccounts(users), kTwoAccounts);
  const auto decoded = DecodeAccounts(kTwoAccounts);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->at("Alice").level, 2u);
  EXPECT_EQ(decoded->at("Superviseur").passwordHash, 0x3EF6);
}

// A 300-byte key does not fit a one-byte length, so right after the two-byte count the encoder
// writes 0xFF and then 300 as a little-endian 16-bit value (0x012C), and the decoder must read
// that form back.
TEST(PasswordFile, LongStringsUseTheWiderLengthForms) {
  UserMap users;
  const std::string longName(300, 'x');
  users[longName] = CUser{longName, 3, 1};
  const std::string bytes = EncodeAccounts(users);
  EXPECT_EQ(bytes.substr(2, 3), std::string("\xFF\x2C\x01", 3));
  const auto decoded = DecodeAccounts(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->begin()->second.name, longName);
}

// Each entry pairs a label, printed on failure, with bytes that DecodeAccounts must refuse.
TEST(PasswordFile, RejectsEveryMalformedVariant) {
  std::vector<std::pair<std::string, std::string>> bad;
  // Every proper prefix, from the empty string up to one byte short, so a cut at any field
  // boundary or inside any field is refused.
  for (size_t n = 0; n < kTwoAccounts.size(); ++n)
    bad.emplace_back("tronqué à " + std::to_string(n), kTwoAccounts.substr(0, n));
  // Overwrites a copy of kTwoAccounts at an offset taken from its layout: 8 is the first record's
  // new-class marker, 10 its schema, 14 the class name, and 43 the second record's class reference
  // (31 bytes of count and first account, then 12 bytes of key).
  auto patched = [](size_t at, const std::string& bytes) {
    std::string s = kTwoAccounts;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  // One extra byte after the last account must fail too, so the decoder has to check that it
  // consumed the whole input.
  bad.emplace_back("octet en trop", kTwoAccounts + '\0');
  bad.emplace_back("compte absurde", std::string("\xFF\xFF\xFF\xFF\xFF\x7F", 6));
  // Count 3 with only two accounts present, which runs into the end of the data.
  bad.emplace_back("compte trop grand", patched(0, std::string("\x03\x00", 2)));
  // One account whose key length prefix claims an enormous size, with only 20 bytes after it.
  bad.emplace_back("longueur absurde",
                   std::string("\x01\x00\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 9) + std::string(20, 'a'));
  // Replaces the key's one-byte length with a wider prefix form that the decoder refuses.
  bad.emplace_back("chaîne large", patched(2, std::string("\xFF\xFE\xFF", 3)));
  bad.emplace_back("mauvaise étiquette", patched(8, std::string("\x01\x80", 2)));
  bad.emplace_back("mauvais schéma", patched(10, std::string("\x02\x00", 2)));
  bad.emplace_back("mauvaise classe", patched(14, "CUses"));
  bad.emplace_back("référence inconnue", patched(43, std::string("\x02\x80", 2)));
  // Both accounts named Alice: one of them would be lost on the next save.
  const std::string firstAccount = kTwoAccounts.substr(0, 2 + 6 + 11 + 6 + 4 + 2);
  // The second record reuses the class reference and the key Alice, with level 3 and hash 1.
  bad.emplace_back("deux comptes d'un nom", firstAccount + std::string("\x05"
                                                                       "Alice"
                                                                       "\x01\x80"
                                                                       "\x05"
                                                                       "Alice"
                                                                       "\x03\x00\x00\x00"
                                                                       "\x01\x00",
                                                                       20));
  for (const auto& [what, bytes] : bad)
    EXPECT_FALSE(DecodeAccounts(bytes)) << what;
}

// With no file, Load reports Missing, shows one message and seeds the supervisor with the built-in
// password at level 1. Save inside the block writes the file that a second UserList then loads.
TEST(UserList, MissingFileCreatesTheSupervisorAndWritesItAtExit) {
  qeltest::TempDir dir;
  UiScope ui;
  const std::string path = dir.file("password.txt");
  {
    UserList users(path);
    EXPECT_EQ(users.Load(), UserList::LoadResult::Missing);
    EXPECT_EQ(ui.ui.messages.size(), 1u);
    EXPECT_EQ(users.Login("Superviseur", "WJ"), 1u);
    EXPECT_EQ(users.CurrentName(), "Superviseur");
    ASSERT_TRUE(users.Save());
  }
  UserList again(path);
  EXPECT_EQ(again.Load(), UserList::LoadResult::Loaded);
  EXPECT_EQ(again.Login("Superviseur", "WJ"), 1u);
}

// 30 bytes of a valid file decode as nothing, so Load reports Unreadable and falls back to the
// supervisor. Save first keeps the old bytes, unchanged, at path + ".bak", then writes a file that
// loads.
TEST(UserList, UnreadableFileIsKeptAsideBeforeBeingReplaced) {
  qeltest::TempDir dir;
  UiScope ui;
  const std::string path = dir.file("password.txt");
  const std::string garbage = kTwoAccounts.substr(0, 30);
  qeltest::WriteBytes(path, garbage);
  UserList users(path);
  EXPECT_EQ(users.Load(), UserList::LoadResult::Unreadable);
  EXPECT_EQ(users.Login("Superviseur", "WJ"), 1u);
  ASSERT_TRUE(users.Save());
  EXPECT_EQ(users.KeptAsidePath(), path + ".bak");
  EXPECT_EQ(qeltest::ReadBytes(path + ".bak"), garbage);
  UserList again(path);
  EXPECT_EQ(again.Load(), UserList::LoadResult::Loaded);
}

TEST(UserList, LoginRules) {
  qeltest::TempDir dir;
  qeltest::WriteBytes(dir.file("password.txt"), kTwoAccounts);
  UserList users(dir.file("password.txt"));
  ASSERT_EQ(users.Load(), UserList::LoadResult::Loaded);

  EXPECT_EQ(users.Login("Alice", "secret"), 2u);
  EXPECT_EQ(users.CurrentLevel(), 2u);
  EXPECT_EQ(users.Login("Alice", "WJ"), 0u); // the built-in password is the supervisor's only
  // A failed login ends the previous session, so the current level drops from 2 to 0.
  EXPECT_EQ(users.CurrentLevel(), 0u);
  EXPECT_EQ(users.Login("alice", "secret"), 0u); // names are case-sensitive
  EXPECT_EQ(users.Login("Nobody", ""), 0u);

  // The supervisor changes its password; the built-in one still works.
  ASSERT_EQ(users.Login("Superviseur", "WJ"), 1u);
  // CheckCurrentPassword compares only against the stored hash, so after the change WJ fails it
  // while Login still accepts WJ for the supervisor; the match is case-sensitive.
  EXPECT_TRUE(users.CheckCurrentPassword("WJ"));
  users.SetCurrentPassword("nouveau");
  EXPECT_FALSE(users.CheckCurrentPassword("WJ"));
  EXPECT_EQ(users.Login("Superviseur", "nouveau"), 1u);
  EXPECT_EQ(users.Login("Superviseur", "WJ"), 1u);
  EXPECT_EQ(users.Login("Superviseur", "wj"), 0u);
}

TEST(UserList, RecoveryPasswordComesFromItsSetting) {
  qeltest::TempDir dir;
  UiScope ui;
  // The second argument replaces the hash the supervisor can always log in with, here the hash of
  // "autre" at level 1, so WJ is refused.
  UserList users(dir.file("password.txt"), PasswordHash("Superviseur", "autre", 1));
  users.Load();
  EXPECT_EQ(users.Login("Superviseur", "WJ"), 0u);
  EXPECT_EQ(users.Login("Superviseur", "autre"), 1u);
}

// Names come back sorted and without the supervisor, who cannot be deleted. Deleting the same name
// twice fails the second time, and AddUser on an existing name overwrites its password and level.
TEST(UserList, AccountManagementAndRights) {
  qeltest::TempDir dir;
  UiScope ui;
  UserList users(dir.file("password.txt"));
  users.Load();
  users.AddUser("Paul", "p", kLevelOperator);
  users.AddUser("Zoé", "z", kLevelTechnician);
  EXPECT_EQ(users.ListUserNames(), (std::vector<std::string>{"Paul", "Zoé"}));
  EXPECT_FALSE(users.DeleteUser("Superviseur"));
  EXPECT_TRUE(users.Exists("Superviseur"));
  EXPECT_TRUE(users.DeleteUser("Paul"));
  EXPECT_FALSE(users.DeleteUser("Paul"));
  users.AddUser("Zoé", "autre", kLevelOperator); // replaces
  EXPECT_EQ(users.Login("Zoé", "z"), 0u);
  // kLevelOperator is the level Login returns here, 2.
  EXPECT_EQ(users.Login("Zoé", "autre"), 2u);

  struct Rights {
    uint32_t level;
    bool manage, configuration;
  } table[] = {{1, true, true}, {2, false, false}, {3, false, true}};
  for (const auto& r : table) {
    EXPECT_EQ(CanManageUsers(r.level), r.manage) << r.level;
    EXPECT_EQ(CanOpenConfiguration(r.level), r.configuration) << r.level;
  }
}
