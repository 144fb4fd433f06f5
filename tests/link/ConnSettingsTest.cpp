// Connection parameters and recent groups as files, the texts handed to
// the driver, and the rules of the connection dialogs.
#include <cstring>
#include <gtest/gtest.h>

#include "LinkTestSupport.h"
#include "PackedValue.h"
#include "link/ConnectionDialogs.h"
#include "link/LineTexts.h"
#include "link/RecentGroups.h"

namespace {

using namespace qel;
using linktest::FakeLink;
using linktest::RecordingUi;
using qeltest::ReadBytes;
using qeltest::WriteBytes;

// The saved file must be 755 bytes with fixed little-endian offsets. Loading it back must give a
// struct equal byte for byte to the one saved, checked with `memcmp` over the whole struct.
TEST(ConnParamsFile, RoundTripsAsTheExactMemoryImage) {
  qeltest::TempDir dir;
  ConnParams p;
  SetDefaultConnParams(p);
  p.serial.com = 4;
  p.serial.baud = 9600;
  p.ip[0] = 10, p.ip[3] = 7;
  SetFieldText(p.modem.phone, sizeof p.modem.phone, "0123456789");
  SaveConnParams(dir.file("prevConn.dat"), p);
  const std::string bytes = ReadBytes(dir.file("prevConn.dat"));
  ASSERT_EQ(bytes.size(), 755u);
  // Little-endian fields at their offsets: baud at 3, IP at 18, the
  // modem's telephone number at 22 + 18.
  EXPECT_EQ(static_cast<uint8_t>(bytes[2]), 4);
  // 9600 is 0x2580, so byte 3 must hold 0x80 and byte 4 must hold 0x25.
  EXPECT_EQ(static_cast<uint8_t>(bytes[3]), 9600 & 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(bytes[4]), 9600 >> 8);
  EXPECT_EQ(static_cast<uint8_t>(bytes[18]), 10);
  // The ten digits start at offset 40, which is 22 + 18.
  EXPECT_EQ(bytes.substr(40, 10), "0123456789");
  ConnParams back;
  EXPECT_TRUE(LoadConnParams(dir.file("prevConn.dat"), back));
  EXPECT_EQ(std::memcmp(&back, &p, sizeof p), 0);
}

// Three damaged files are loaded: one byte short, port 0, and empty. Each must make
// `LoadConnParams` return false and leave `p` holding the defaults, never the stored port 5 or the
// 0x5A fill.
TEST(ConnParamsFile, FallsBackToDefaultsWhenShortMissingOrWithoutPort) {
  qeltest::TempDir dir;
  ConnParams stored;
  SetDefaultConnParams(stored);
  stored.serial.com = 5;
  std::string image(reinterpret_cast<const char*>(&stored), sizeof stored);
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {{"754 bytes", image.substr(0, 754)}, {"port 0", image}, {"empty", ""}};
  // Byte 2 is the serial port number, so the full-length image now carries port 0.
  cases[1].bytes[2] = 0;
  for (const Case& c : cases) {
    WriteBytes(dir.file("prevConn.dat"), c.bytes);
    ConnParams p;
    // The fill proves that each default checked below was written by the failed load and not left
    // over in memory.
    std::memset(&p, 0x5A, sizeof p);
    EXPECT_FALSE(LoadConnParams(dir.file("prevConn.dat"), p)) << c.name;
    EXPECT_EQ(qeltest::V(p.serial.com), 1) << c.name;
    EXPECT_EQ(uint32_t{p.serial.baud}, 19200u) << c.name;
    EXPECT_EQ(qeltest::V(p.serial.parity), 'E') << c.name;
    EXPECT_EQ(qeltest::V(p.serial.driverParam1), 2000u) << c.name;
    EXPECT_EQ(qeltest::V(p.modem.driverParam1), 1000u) << c.name;
    EXPECT_STREQ(p.modem.label, "modem1") << c.name;
  }
}

// The group is value-initialised, so every field not set here starts at zero.
RecentGroup Group(const std::string& description, int kind = kKindIP) {
  RecentGroup g{};
  g.kind = kind;
  SetDefaultConnParams(g.params);
  SetFieldText(g.devices.description, sizeof g.devices.description, description);
  return g;
}

// Eleven groups are added to a list that keeps ten. G1 is dropped, so index 0 holds the oldest
// survivor, G2, and index 9 holds the newest, G11. Removing index 0 shifts G3 down and leaves
// nine.
TEST(RecentGroupsFile, KeepsTenDropsTheOldestAndRemovesByIndex) {
  qeltest::TempDir dir;
  RecentGroups groups(dir.file("info_grp.dat"));
  for (int i = 1; i <= 11; ++i)
    groups.AddGroup(Group("G" + std::to_string(i)));
  // 12364 bytes is the expected file size with ten groups kept.
  EXPECT_EQ(ReadBytes(dir.file("info_grp.dat")).size(), 12364u);
  RecentGroups again(dir.file("info_grp.dat"));
  ASSERT_TRUE(again.LoadGroups());
  ASSERT_EQ(again.GetGroupCount(), 10);
  RecentGroup g;
  ASSERT_TRUE(again.GetGroup(0, g));
  EXPECT_STREQ(g.devices.description, "G2");
  ASSERT_TRUE(again.GetGroup(9, g));
  EXPECT_STREQ(g.devices.description, "G11");
  again.RemoveGroup(0);
  ASSERT_TRUE(again.GetGroup(0, g));
  EXPECT_STREQ(g.devices.description, "G3");
  EXPECT_EQ(again.GetGroupCount(), 9);
}

// A zero-filled file one byte short of the expected size is refused and gives an empty list. By
// the time `LoadGroups` returns, the file is back at the full 12364 bytes.
TEST(RecentGroupsFile, AnUnreadableFileGivesAnEmptyList) {
  qeltest::TempDir dir;
  WriteBytes(dir.file("info_grp.dat"), std::string(12363, '\0'));
  RecentGroups groups(dir.file("info_grp.dat"));
  EXPECT_FALSE(groups.LoadGroups());
  EXPECT_EQ(groups.GetGroupCount(), 0);
  EXPECT_EQ(ReadBytes(dir.file("info_grp.dat")).size(), 12364u);
}

// Digits, `+`, `*` and `#` pass, and `w`, `p` and `t` are upper-cased, up to 12 characters. A 13th
// character, a comma, a space, other letters or an empty number are refused.
TEST(PhoneNumber, OnlyDiallingCharactersReachTheLine) {
  const struct {
    const char* number;
    const char* sent; // "" = refused
  } cases[] = {{"0123456789", "0123456789"},
               {"+33*12#", "+33*12#"},
               {"w0p1t2", "W0P1T2"},
               {"012345678901", "012345678901"},
               {"0123456789012", ""},
               {"01,OPEN", ""},
               {"01 23", ""},
               {"", ""},
               {"ATH", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(NormalisePhoneNumber(c.number), qeltest::V(c.sent)) << c.number;
    // A refused case has an empty `sent`, so validity is expected exactly when `sent` is
    // non-empty.
    EXPECT_EQ(IsValidPhoneNumber(c.number), *c.sent != '\0') << c.number;
  }
}

TEST(LineTexts, AreFormedFieldByField) {
  ConnParams p;
  SetDefaultConnParams(p);
  std::string text;
  // The port comes out on two digits and the slave number follows the colon.
  EXPECT_EQ(SerialAddressText(1, 7), "MBS01:7");
  const uint8_t ip[4] = {127, 0, 0, 1};
  EXPECT_EQ(IpAddressText(ip), "MBT:127.0.0.1");
  ASSERT_TRUE(SerialLineText(p.serial, text));
  EXPECT_EQ(text, "COM1,19200,E,8,1,2000,20");
  p.serial.driverParam2 = 0;
  ASSERT_TRUE(SerialLineText(p.serial, text));
  // A `driverParam2` of 0 becomes AUTO instead of a number.
  EXPECT_EQ(text, "COM1,19200,E,8,1,2000,AUTO");

  SetFieldText(p.modem.phone, sizeof p.modem.phone, "0412345678");
  SetFieldText(p.modem.modemName, sizeof p.modem.modemName, "Hayes");
  const struct {
    int flow;
    bool open;
    const char* text;
  } modem[] = {{1, true, "COM1,19200,E,8,1,1000,AUTO,0412345678,OPEN,NONE,Hayes"},
               {2, true, "COM1,19200,E,8,1,1000,AUTO,0412345678,OPEN,RTC,Hayes"},
               {3, true, "COM1,19200,E,8,1,1000,AUTO,0412345678,OPEN,RTS-CTS,Hayes"},
               {0, true, "COM1,19200,E,8,1,1000,AUTO,0412345678,OPEN,,Hayes"},
               {1, false, "COM1,19200,E,8,1,1000,AUTO,,CLOSE,NONE,"}};
  // Flow codes map as 1 to NONE, 2 to RTC, 3 to RTS-CTS and 0 to an empty field. Hanging up blanks
  // the phone and the modem name and sends CLOSE.
  for (const auto& c : modem) {
    p.modem.flowControl = static_cast<uint8_t>(c.flow);
    ASSERT_TRUE(ModemLineText(p.modem, c.open, text));
    EXPECT_EQ(text, qeltest::V(c.text));
  }
}

// A comma in a stored field would split the comma-separated line text into an extra field. So a
// parity of ',', a phone containing ",CLOSE" or a modem name "a,b" makes the text builders return
// false.
TEST(LineTexts, StoredFieldsThatWouldAddAFieldAreRefused) {
  ConnParams p;
  SetDefaultConnParams(p);
  std::string text;
  p.serial.parity = ',';
  EXPECT_FALSE(SerialLineText(p.serial, text));
  SetFieldText(p.modem.phone, sizeof p.modem.phone, "01,CLOSE");
  EXPECT_FALSE(ModemLineText(p.modem, true, text));
  SetFieldText(p.modem.phone, sizeof p.modem.phone, "01");
  SetFieldText(p.modem.modemName, sizeof p.modem.modemName, "a,b");
  EXPECT_FALSE(ModemLineText(p.modem, true, text));
  // Hanging up sends neither, so it always goes through.
  EXPECT_TRUE(ModemLineText(p.modem, false, text));
}

// Each of the five out-of-range stored values gives one message, in field order. The port is shown
// blank, the modem list is split at commas, and "Beta" is selected as index 1.
TEST(ModemDialog, ReportsWhatItCannotShowAndReadsItsControlsBack) {
  ConnParams p;
  SetDefaultConnParams(p);
  ModemBlock m = p.modem;
  m.com = 12;
  m.baud = 600;
  m.parity = 'X';
  m.dataBits = 9;
  m.stopBits = 3;
  SetFieldText(m.modemName, sizeof m.modemName, "Beta");
  std::vector<std::string> messages;
  ModemDialogState s = OpenModemDialog(m, "Alpha,Beta,Gamma", messages);
  EXPECT_EQ(messages,
            (std::vector<std::string>{"Erreur de COM (Paramètres Modem)",
                                      "Erreur de Vitesse (Paramètres Modem)", "Erreur de Parité",
                                      "Erreur de taille des data", "Erreur de Stop Bit"}));
  EXPECT_EQ(qeltest::V(s.com), "");
  EXPECT_EQ(qeltest::V(s.flow), "NONE");
  EXPECT_EQ(qeltest::V(s.modems), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
  EXPECT_EQ(qeltest::V(s.selectedModem), 1);

  s.com = "COM3";
  s.baud = "38400";
  s.parity = 'O';
  s.dataBits = "7";
  s.stopBits = "2";
  s.flow = "RTS-CTS";
  s.selectedModem = 2;
  // Reading the controls back turns "COM3" into 3, uses the same flow codes as the line text
  // (RTS-CTS is 3), and takes the name of modem 2.
  ApplyModemDialog(s, m);
  EXPECT_EQ(qeltest::V(m.com), 3);
  EXPECT_EQ(uint32_t{m.baud}, 38400u);
  EXPECT_EQ(qeltest::V(m.parity), 'O');
  EXPECT_EQ(qeltest::V(m.dataBits), 7);
  EXPECT_EQ(qeltest::V(m.stopBits), 2);
  EXPECT_EQ(qeltest::V(m.flowControl), 3);
  EXPECT_STREQ(m.modemName, "Gamma");
  // A flow text outside the known list is stored as 0.
  s.flow = "XON";
  ApplyModemDialog(s, m);
  EXPECT_EQ(qeltest::V(m.flowControl), 0);
}

// `RecordingUi` is created first so the refusal message is caught. A number with a comma is
// refused before the stored number or the requested kind change.
TEST(DialDialog, RefusesANumberThatCannotBeDialledBeforeChangingAnything) {
  RecordingUi ui;
  FakeLink f;
  DialModel dial(f.link());
  const std::string before = dial.StoredNumber();
  EXPECT_FALSE(dial.Dial("0123,OPEN"));
  EXPECT_EQ(dial.StoredNumber(), before);
  EXPECT_EQ(f.link().requestedKind.load(), kKindSerial);
  ASSERT_EQ(ui.Messages().size(), 1u);
}

// After Cancel the kind is back to serial, no slave is selected, communication is marked down, the
// link is marked lost and the retry budget is -1, whatever the values were before.
TEST(DialDialog, CancelGoesBackToSerialWithNothingSelected) {
  FakeLink f;
  f.link().requestedKind.store(kKindModem);
  f.link().selectedSlave.store(5);
  f.link().commOK.store(1);
  DialModel(f.link()).Cancel();
  EXPECT_EQ(f.link().requestedKind.load(), kKindSerial);
  EXPECT_EQ(f.link().selectedSlave.load(), 0);
  EXPECT_EQ(f.link().commOK.load(), 0);
  EXPECT_EQ(f.link().lost.load(), 1);
  EXPECT_EQ(f.link().retryBudget.load(), -1);
}

TEST(IpDialog, StoresTheAddressAndAsksForAnIpConnection) {
  FakeLink f;
  uint8_t ip[4];
  // An octet above 255 fails the parse.
  EXPECT_FALSE(ParseIpAddress("127.0.0.256", ip));
  ASSERT_TRUE(ParseIpAddress("127.0.0.1", ip));
  // Applying the address also requests an IP connection, marks the link lost, cancels any search
  // and clears the current group.
  ApplyIpDialog(f.link(), ip);
  EXPECT_EQ(f.link().GetConnParams().ip[0], 127);
  EXPECT_EQ(f.link().requestedKind.load(), kKindIP);
  EXPECT_EQ(f.link().lost.load(), 1);
  EXPECT_EQ(f.link().cancelSearch.load(), 1);
  EXPECT_EQ(f.link().currentGroup.load(), -1);
}

} // namespace
