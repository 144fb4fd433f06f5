// The device search over a scripted line of cabinets.
#include <cstring>
#include <gtest/gtest.h>

#include "LinkTestSupport.h"
#include "link/DeviceListModel.h"

namespace {

using namespace qel;
using linktest::FakeCabinet;
using linktest::FakeLink;
using linktest::WaitFor;

// A cabinet whose record starts with `id` and `name`.
FakeCabinet Cabinet(const char* id, const char* name) {
  // The record starts all zero, so copying at most 19 characters leaves everything after them
  // zero.
  ConfigRecord rec{};
  std::strncpy(rec.cabinetId, id, 19);
  std::strncpy(rec.deviceName, name, 19);
  FakeCabinet c;
  // The record's registers are placed from register 2000 on, which is where the search's reads of
  // the record find the id and the name.
  const auto regs = linktest::RecordRegisters(rec);
  std::copy(regs.begin(), regs.end(), c.registers.begin() + 2000);
  return c;
}

// Slots with slave 0 are empty and are skipped, so the result lists the found slaves in the device
// list's order.
std::vector<int> FoundSlaves(CLiaison& link) {
  std::vector<int> out;
  for (const DeviceEntry& e : link.GetDeviceList().entries)
    if (e.slave != 0) out.push_back(int{e.slave}); // a copy: the entries are packed
  return out;
}

// Only cabinets 1, 4 and 9 are kept. Cabinet 2 reports another product and cabinet 3 reports only
// 5 objects, so neither passes identification.
TEST(DeviceSearch, KeepsOnlyCabinetsThatIdentifyAsKavro) {
  FakeLink f;
  {
    // The cabinets are scripted under the line's lock and before Start, so the search sees all of
    // them from its first probe.
    std::lock_guard g(f.line().lock());
    f.line().cabinets[1] = Cabinet("Armoire A", "KAVRO-A");
    f.line().cabinets[2] = Cabinet("Autre", "X");
    f.line().cabinets[2].product = "KAVRO2";
    f.line().cabinets[3] = Cabinet("Trop court", "Y");
    f.line().cabinets[3].objects = 5;
    f.line().cabinets[4] = Cabinet("Armoire B", "KAVRO-B");
    f.line().cabinets[9] = Cabinet("Armoire C", "KAVRO-C");
  }
  f.Start();
  ASSERT_TRUE(f.Search(kKindIP));
  EXPECT_EQ(FoundSlaves(f.link()), (std::vector<int>{1, 4, 9}));
  const DeviceList list = f.link().GetDeviceList();
  // entries[1] is the second cabinet found, slave 4, not slave 1.
  EXPECT_STREQ(list.entries[1].name, "KAVRO-B");
  EXPECT_STREQ(list.description, "Armoire C"); // the last cabinet read
  EXPECT_EQ(f.windows().asked.load(), 0);      // never asked on IP
  EXPECT_TRUE(f.windows().shown.load());       // the list was shown instead
  EXPECT_EQ(f.link().selectedSlave.load(), 0); // nobody chose yet
  EXPECT_EQ(f.line().Connects().front(), "MBT:127.0.0.1");
  EXPECT_TRUE(f.line().LineTexts().empty()); // no line text for IP
}

// Each case spoils `failures` answers to slave 2's identification request with `code`. For
// example, {2, 4, false, 2}: the first damaged answer is asked again, the second one moves the
// walk on, so slave 2 gets two requests and is not listed. Silence (code 3) is never retried.
TEST(DeviceSearch, ADamagedIdentificationAnswerIsAskedOnceMore) {
  const struct {
    int failures, code;
    bool found;
    int identRequests; // to slave 2
  } cases[] = {
      {1, 4, true, 2},  // bad CRC, then a good answer
      {1, 5, true, 2},  // counts that disagree with the bytes
      {1, 6, true, 2},  // the answer of another slave or request
      {2, 4, false, 2}, // damaged twice: next slave
      {1, 3, false, 1}, // silence is not asked again: the walk stays as long
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.failures << " x " << c.code);
    FakeLink f;
    {
      std::lock_guard g(f.line().lock());
      f.line().cabinets[1] = Cabinet("A", "N");
      f.line().cabinets[2] = Cabinet("B", "N");
    }
    f.Start();
    f.line().FailAnswers(c.failures, 0x2B, -1, c.code, 2);
    ASSERT_TRUE(f.Search(kKindIP));
    // Slave 1 is always found; slave 2 only when its identification finally came through.
    const std::vector<int> expected = c.found ? std::vector<int>{1, 2} : std::vector<int>{1};
    EXPECT_EQ(FoundSlaves(f.link()), expected);
    // Only Modbus function 0x2B (read device identification) requests to slave 2 are counted;
    // probes of other slaves would hide the retry count.
    int ident = 0;
    for (const auto& r : f.line().Requests())
      ident += r.function == 0x2B && r.slave == 2;
    EXPECT_EQ(ident, c.identRequests);
  }
}

// There are 14 cabinets, but the search ends at the twelfth found. highestProbe of 12 shows that
// slaves 13 and 14 were never probed.
TEST(DeviceSearch, StopsAtTwelveCabinets) {
  FakeLink f;
  {
    std::lock_guard g(f.line().lock());
    for (int s = 1; s <= 14; ++s)
      f.line().cabinets[s] = Cabinet("A", "N");
  }
  f.Start();
  ASSERT_TRUE(f.Search(kKindIP));
  EXPECT_EQ(FoundSlaves(f.link()).size(), 12u);
  EXPECT_EQ(f.windows().highestProbe.load(), 12);
}

// On a serial line the window asks exactly once, at the first cabinet, and the line is opened with
// a line text before connecting, which an IP search never sends.
TEST(DeviceSearch, OnASerialLineAsksOnceAtTheFirstCabinet) {
  FakeLink f;
  {
    std::lock_guard g(f.line().lock());
    f.line().cabinets[2] = Cabinet("A", "N1");
    f.line().cabinets[3] = Cabinet("B", "N2");
  }
  f.Start();
  ASSERT_TRUE(f.Search(kKindSerial));
  EXPECT_EQ(FoundSlaves(f.link()), (std::vector<int>{2, 3}));
  EXPECT_EQ(f.windows().asked.load(), 1);
  ASSERT_FALSE(f.line().LineTexts().empty());
  EXPECT_EQ(f.line().LineTexts().front(), "COM9,19200,E,8,1,2000,20");
  EXPECT_EQ(f.line().Connects().front(), "MBS01:1");
}

// With kChoiceConnect set before Start, the answer at the first cabinet ends the search there.
// Slave 6 is never listed, and the link then polls slave 5.
TEST(DeviceSearch, ConnectAnswerSelectsTheFirstCabinetAndPollsIt) {
  FakeLink f;
  f.windows().SetChoice(kChoiceConnect);
  {
    std::lock_guard g(f.line().lock());
    f.line().cabinets[5] = Cabinet("Armoire", "N");
    f.line().cabinets[6] = Cabinet("Autre", "N");
  }
  f.Start();
  ASSERT_TRUE(f.Search(kKindSerial));
  EXPECT_EQ(FoundSlaves(f.link()), (std::vector<int>{5}));
  // Polling happens on the link's own thread, so the test waits for IsCommOK instead of reading it
  // once.
  EXPECT_TRUE(WaitFor([&] { return f.link().IsCommOK(); }));
  EXPECT_EQ(f.link().selectedSlave.load(), 5);
}

// A pending slave is connected directly: no identification request is sent and the list window is
// never shown.
TEST(DeviceSearch, APendingSlaveIsTakenWithoutProbing) {
  FakeLink f;
  {
    std::lock_guard g(f.line().lock());
    f.line().cabinets[17] = Cabinet("Armoire", "N");
  }
  f.Start();
  ASSERT_TRUE(f.ConnectTo(17));
  for (const auto& r : f.line().Requests())
    EXPECT_NE(r.function, 0x2B);
  EXPECT_EQ(f.link().selectedSlave.load(), 17);
  EXPECT_FALSE(f.windows().shown.load());
}

// Refusing function 3 (read holding registers) makes slave 1's name read fail twice. That ends the
// whole search, not just slave 1, so no request reaches slave 2.
TEST(DeviceSearch, ARefusedNameReadTwiceEndsTheSearchWithNothingFound) {
  FakeLink f;
  {
    std::lock_guard g(f.line().lock());
    f.line().cabinets[1] = Cabinet("A", "N");
    f.line().cabinets[2] = Cabinet("B", "N");
  }
  f.line().RefuseFunction(3);
  f.Start();
  ASSERT_TRUE(f.Search(kKindIP));
  EXPECT_TRUE(FoundSlaves(f.link()).empty());
  for (const auto& r : f.line().Requests())
    EXPECT_EQ(r.slave, 1); // the walk ended there
}

// Retries show as dots, capped at three: retry 1 gives "(7.)", retries 3 and 6 both give three
// dots. Slave 0 gives an empty text whatever the retry.
TEST(DeviceListWindow, ShowsProgressAndCabinetsAsTheWindowWould) {
  const struct {
    int slave, retry;
    const char* text;
  } progress[] = {{0, 2, ""}, {7, 0, "(7)"}, {7, 1, "(7.)"}, {8, 3, "(8...)"}, {9, 6, "(9...)"}};
  for (const auto& p : progress)
    EXPECT_EQ(SearchProgressText(p.slave, p.retry), p.text);

  // The second argument marks the line "[en cours]" only when it equals the entry's slave (12
  // here). A first name byte of 255 replaces the name with "<non configure>".
  DeviceEntry e{};
  e.slave = 12;
  std::strcpy(e.name, "Nord");
  EXPECT_EQ(DeviceLineText(e, 0), "Nord (12)");
  EXPECT_EQ(DeviceLineText(e, 12), "Nord (12) [en cours]");
  e.name[0] = static_cast<char>(255);
  EXPECT_EQ(DeviceLineText(e, 3), "<non configure> (12)");
}

// DirectConnect takes only whole numbers from 1 to 247. Each refused text leaves pendingSlave at
// -1 and shows one message, so three refusals give three messages. An accepted number sets the
// pending and selected slave, marks the slave chosen and cancels the search.
TEST(DeviceListWindow, DirectConnectionTakesOnly1To247) {
  linktest::RecordingUi ui;
  FakeLink f;
  DeviceListModel model(f.link());
  model.Open();
  // Open raises pumpMessages and Close lowers it back to 0.
  EXPECT_EQ(f.link().pumpMessages.load(), 1);
  for (const char* refused : {"0", "248", "abc"}) {
    EXPECT_FALSE(model.DirectConnect(refused)) << refused;
    EXPECT_EQ(f.link().pendingSlave.load(), -1);
  }
  ASSERT_EQ(ui.Messages().size(), 3u);
  EXPECT_EQ(ui.Messages()[0].text, "Veuillez entrer un numero d'esclave entre 1 et 247");
  EXPECT_EQ(ui.Messages()[0].caption, "Erreur connexion directe");
  for (int accepted : {1, 247}) {
    EXPECT_TRUE(model.DirectConnect(std::to_string(accepted)));
    EXPECT_EQ(f.link().pendingSlave.load(), accepted);
    EXPECT_EQ(f.link().selectedSlave.load(), accepted);
    EXPECT_EQ(f.link().slaveChosen.load(), 1);
    EXPECT_EQ(f.link().cancelSearch.load(), 1);
  }
  // Disconnect keeps the window open, clears the selected slave and raises `lost`.
  EXPECT_FALSE(model.Disconnect()); // the window stays
  EXPECT_EQ(f.link().selectedSlave.load(), 0);
  EXPECT_EQ(f.link().lost.load(), 1);
  model.Close();
  EXPECT_EQ(f.link().pumpMessages.load(), 0);
}

// Cabinet 4's whole record range, registers 2000 to 4451, is 0xFFFF, so its name starts with byte
// 255 and its line reads "<non configure>".
TEST(DeviceListWindow, ListsTheCabinetsFoundAndConnectsToTheSelectedLine) {
  FakeLink f;
  {
    std::lock_guard g(f.line().lock());
    f.line().cabinets[3] = Cabinet("A", "Sud");
    f.line().cabinets[4] = FakeCabinet(); // never configured: all 255
    std::fill(f.line().cabinets[4].registers.begin() + 2000,
              f.line().cabinets[4].registers.begin() + 4452, 0xFFFF);
  }
  f.Start();
  ASSERT_TRUE(f.Search(kKindIP));
  DeviceListModel model(f.link());
  model.Open();
  EXPECT_EQ(model.Lines(), (std::vector<std::string>{"Sud (3)", "<non configure> (4)"}));
  EXPECT_EQ(model.Selected(), 0);
  // Tick rebuilds the lines only when the count of cabinets changed; here it did not, so it
  // returns false.
  EXPECT_FALSE(model.Tick()); // same count: not rebuilt
  model.Select(1);
  EXPECT_TRUE(model.ConnectSelected());
  EXPECT_TRUE(WaitFor([&] { return f.link().IsCommOK(); }));
  EXPECT_EQ(f.link().selectedSlave.load(), 4);
  // A never-configured cabinet (first byte 255) is not recorded.
  EXPECT_EQ(f.link().Groups().GetGroupCount(), 0);
}

} // namespace
