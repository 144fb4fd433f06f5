// The location page's rules: filling from the record, the choice of a
// municipality, the lamp lists, the unit powers and what applying writes.
#include <gtest/gtest.h>

#include <cstring>

#include "config/Defaults.h"
#include "schedule/LocationModel.h"

using namespace qel;

namespace {

// Each test gets a freshly defaulted record, a three-type lamp catalogue and a model filled from
// both, in that order, since Fill reads the catalogue.
struct Page {
  ConfigRecord rec;
  LampCatalogue lamps;
  LocationModel model;
  Page() {
    ResetToDefaults(rec);
    // Three entries of three lines each. The first lines give the names "Sodium HP", "Iodures" and
    // the third type at indices 0, 1 and 2.
    lamps.Parse("Sodium HP\n0\nx\nIodures\n0\nx\nLED \xE9tanche\n0\nx\n");
    model.Fill(rec, lamps);
  }
};

// Latitude and longitude are given as degrees, minutes, seconds and a flag. As the second half of
// ChosenMunicipalityIsWrittenOnApply shows, true there means south or west.
CommuneResult Besancon() {
  CommuneResult r;
  r.commune = "Besan\xE7on";
  r.departement = "25 - Doubs";
  r.latitude = {47, 14, 16, false};
  r.longitude = {6, 1, 27, false};
  return r;
}

} // namespace

TEST(LocationModel, FillShowsTheRecord) {
  Page p;
  std::strcpy(p.rec.cabinetId, "Coffret 12");
  p.rec.slaveAddress = 17;
  p.rec.latDeg = 43, p.rec.latMin = 36, p.rec.latSec = 0, p.rec.latSouth = 0;
  p.rec.lonDeg = 1, p.rec.lonMin = 26, p.rec.lonSec = 9, p.rec.lonEast = 0;
  // Mask 0x5 sets bits 0 and 2, so catalogue types 0 and 2 are listed as installed.
  p.rec.lampTypeMask = 0x5;
  // By the UnitPowers table, 6000 W on unit 0 is choice 1, 0 W on unit 1 is choice 0, and 3000 W
  // on unit 2 is choice 1.
  p.rec.unitPowerW[0] = 6000, p.rec.unitPowerW[1] = 0, p.rec.unitPowerW[2] = 3000;
  p.model.Fill(p.rec, p.lamps);
  EXPECT_EQ(p.model.GetText(LocationModel::Text::CabinetId), "Coffret 12");
  EXPECT_EQ(p.model.GetText(LocationModel::Text::Address), "17");
  EXPECT_EQ(p.model.LatitudeText(), "43°36'00\" N");
  // With lonEast at 0 the longitude shows the west letter O; degrees are padded to two digits.
  EXPECT_EQ(p.model.LongitudeText(), "01°26'09\" O");
  EXPECT_EQ(p.model.Available(), p.lamps.Names());
  EXPECT_EQ(p.model.Installed(), (std::vector<std::string>{"Sodium HP", "LED \xE9tanche"}));
  EXPECT_EQ(p.model.AvailableRow(), 0);
  EXPECT_EQ(p.model.InstalledRow(), 0);
  EXPECT_EQ(p.model.UnitChoice(0), 1);
  EXPECT_EQ(p.model.UnitChoice(1), 0);
  EXPECT_EQ(p.model.UnitChoice(2), 1);
  EXPECT_FALSE(p.model.Modified());

  // A latitude in the south, a longitude east (any side value above 0).
  p.rec.latSouth = 1;
  // Any nonzero lonEast counts as east, not only 1.
  p.rec.lonEast = 69;
  p.rec.lampTypeMask = 0;
  p.model.Fill(p.rec, p.lamps);
  EXPECT_EQ(p.model.LatitudeText(), "43°36'00\" S");
  EXPECT_EQ(p.model.LongitudeText(), "01°26'09\" E");
  // An empty mask leaves the installed list empty, so no row is selected.
  EXPECT_EQ(p.model.InstalledRow(), -1);
}

TEST(LocationModel, ChosenMunicipalityIsWrittenOnApply) {
  Page p;
  p.model.Choose(Besancon());
  EXPECT_TRUE(p.model.Modified());
  EXPECT_EQ(p.model.LatitudeText(), "47°14'16\" N");
  EXPECT_EQ(p.model.LongitudeText(), "06°01'27\" E");
  // Choose edits only the model; the record changes on Apply.
  EXPECT_EQ(p.rec.Commune(), ""); // nothing written before applying
  p.model.Apply(p.rec, p.lamps);
  EXPECT_FALSE(p.model.Modified());
  EXPECT_EQ(p.rec.Commune(), "Besan\xE7on");
  EXPECT_EQ(p.rec.Departement(), "25 - Doubs");
  EXPECT_EQ(std::vector<int>({p.rec.latDeg, p.rec.latMin, p.rec.latSec, p.rec.latSouth}),
            std::vector<int>({47, 14, 16, 0}));
  EXPECT_EQ(std::vector<int>({p.rec.lonDeg, p.rec.lonMin, p.rec.lonSec, p.rec.lonEast}),
            std::vector<int>({6, 1, 27, 1}));

  // West and south, and a Pacific longitude beyond 100 degrees.
  CommuneResult r = Besancon();
  r.latitude = {17, 32, 5, true};
  r.longitude = {149, 34, 10, true};
  p.model.Choose(r);
  // Three-digit degrees are shown as they are.
  EXPECT_EQ(p.model.LongitudeText(), "149°34'10\" O");
  p.model.Apply(p.rec, p.lamps);
  EXPECT_EQ(std::vector<int>({p.rec.latDeg, p.rec.latMin, p.rec.latSec, p.rec.latSouth}),
            std::vector<int>({17, 32, 5, 1}));
  EXPECT_EQ(std::vector<int>({p.rec.lonDeg, p.rec.lonMin, p.rec.lonSec, p.rec.lonEast}),
            std::vector<int>({149, 34, 10, 0}));
}

TEST(LocationModel, CoordinatesReadBackUnchanged) {
  Page p;
  p.rec.latDeg = 43, p.rec.latMin = 36, p.rec.latSec = 0, p.rec.latSouth = 0;
  p.rec.lonDeg = 3, p.rec.lonMin = 52, p.rec.lonSec = 59, p.rec.lonEast = 1;
  p.model.Fill(p.rec, p.lamps);
  ConfigRecord before = p.rec;
  p.model.Apply(p.rec, p.lamps);
  // The 16 bytes from latDeg on must be identical after a Fill then Apply round trip.
  EXPECT_EQ(0, std::memcmp(&before.latDeg, &p.rec.latDeg, 16));
}

TEST(LocationModel, AddressTexts) {
  // Only 1..247 are kept as given. Zero, 248, empty, letters, a sign, trailing text and a number
  // too large for the type all store 1, while leading zeros and surrounding spaces are accepted.
  const std::pair<const char*, uint16_t> cases[] = {
      {"0", 1},   {"1", 1},  {"247", 247}, {"248", 1},   {"", 1},      {"12", 12},
      {"abc", 1}, {"-5", 1}, {"12a", 1},   {"0012", 12}, {" 35 ", 35}, {"99999999999", 1}};
  for (const auto& [text, stored] : cases) {
    Page p;
    // The record starts at 99 so every case shows the value Apply wrote.
    p.rec.slaveAddress = 99;
    p.model.SetText(LocationModel::Text::Address, text);
    p.model.Apply(p.rec, p.lamps);
    EXPECT_EQ(p.rec.slaveAddress, stored) << text;
  }
}

TEST(LocationModel, TextsAreCutToTheirWidths) {
  Page p;
  p.model.SetText(LocationModel::Text::CabinetId, std::string(30, 'c'));
  p.model.SetText(LocationModel::Text::DeviceName, std::string(30, 'd'));
  p.model.SetText(LocationModel::Text::SiteNote, std::string(80, 's'));
  CommuneResult r = Besancon();
  r.departement = std::string(50, 'x');
  p.model.Choose(r);
  p.model.Apply(p.rec, p.lamps);
  // The stored widths are 19 characters for the cabinet id, 10 for the device name, 63 for the
  // site note and 39 for the département.
  EXPECT_EQ(p.rec.CabinetId(), std::string(19, 'c'));
  EXPECT_EQ(p.rec.DeviceName(), std::string(10, 'd'));
  EXPECT_EQ(p.rec.SiteNote(), std::string(63, 's'));
  EXPECT_EQ(p.rec.Departement(), std::string(39, 'x'));
}

TEST(LocationModel, LampLists) {
  Page p;
  LocationModel& m = p.model;
  ASSERT_TRUE(m.CanAdd()); // "Sodium HP", not installed yet
  EXPECT_FALSE(m.CanRemove());
  ASSERT_TRUE(m.Add());
  EXPECT_EQ(m.Installed(), std::vector<std::string>{"Sodium HP"});
  EXPECT_EQ(m.InstalledRow(), 0);
  EXPECT_EQ(m.AvailableRow(), 0); // the available list keeps its selection
  EXPECT_FALSE(m.CanAdd());       // already installed
  EXPECT_FALSE(m.Add());
  // Row 2 is the third catalogue type; installed entries keep the order they were added in, not
  // catalogue order.
  m.SelectAvailable(2);
  ASSERT_TRUE(m.Add());
  m.SelectAvailable(1);
  ASSERT_TRUE(m.Add());
  EXPECT_EQ(m.Installed(), (std::vector<std::string>{"Sodium HP", "LED \xE9tanche", "Iodures"}));
  EXPECT_EQ(m.InstalledRow(), 2);

  // Removing the last entry selects the one before; another, the one that
  // takes its place.
  ASSERT_TRUE(m.Remove());
  // With row 2 removed from three entries, the selection falls back to row 1.
  EXPECT_EQ(m.InstalledRow(), 1);
  m.SelectInstalled(0);
  ASSERT_TRUE(m.Remove());
  EXPECT_EQ(m.Installed(), std::vector<std::string>{"LED \xE9tanche"});
  EXPECT_EQ(m.InstalledRow(), 0);
  m.SelectInstalled(-1);
  EXPECT_FALSE(m.CanRemove());

  m.Apply(p.rec, p.lamps);
  // Only catalogue type 2 remains installed, so the mask is bit 2 alone.
  EXPECT_EQ(p.rec.lampTypeMask, 0x4);
  m.SelectInstalled(0);
  ASSERT_TRUE(m.Remove());
  EXPECT_EQ(m.InstalledRow(), -1);
  EXPECT_FALSE(m.CanRemove());
  m.Apply(p.rec, p.lamps);
  EXPECT_EQ(p.rec.lampTypeMask, 0);
}

// With 18 types in the catalogue all are listed, but index 15 can be added and 16 cannot.
TEST(LocationModel, LampTypesBeyondTheMaskAreListedButNotAdded) {
  Page p;
  std::string catalogue;
  for (int i = 0; i < 18; ++i)
    catalogue += "Type " + std::to_string(i) + "\n0\nx\n";
  p.lamps.Parse(catalogue);
  p.model.Fill(p.rec, p.lamps);
  EXPECT_EQ(p.model.Available().size(), 18u);
  p.model.SelectAvailable(15);
  EXPECT_TRUE(p.model.CanAdd());
  p.model.SelectAvailable(16);
  EXPECT_FALSE(p.model.CanAdd());
}

TEST(LocationModel, UnitPowers) {
  // Choices of units 2 and 3 give 0, 3000 and 6000 W; unit 1 never 0.
  const struct {
    int unit, choice;
    uint16_t watts;
  } cases[] = {{0, 0, 3000}, {0, 1, 6000}, {1, 0, 0},    {1, 1, 3000},
               {1, 2, 6000}, {2, 0, 0},    {2, 1, 3000}, {2, 2, 6000}};
  for (const auto& c : cases) {
    Page p;
    p.rec.unitPowerW[c.unit] = 1234;
    p.model.SetUnitChoice(c.unit, c.choice);
    p.model.Apply(p.rec, p.lamps);
    EXPECT_EQ(p.rec.unitPowerW[c.unit], c.watts) << c.unit << " " << c.choice;
    // UnitPowerChoiceOf maps the stored watts back to the same choice for every case.
    EXPECT_EQ(UnitPowerChoiceOf(c.unit, c.watts), c.choice);
  }
  Page p;
  // Unit 0 has no choice 2, so the model keeps the choice the record's power gives.
  p.model.SetUnitChoice(0, 2); // unit 1 has two choices only
  EXPECT_EQ(p.model.UnitChoice(0), UnitPowerChoiceOf(0, p.rec.unitPowerW[0]));
}

TEST(LocationModel, EditsSetTheFlagAndFillDropsThem) {
  Page p;
  p.model.SetText(LocationModel::Text::SiteNote, "Rue des Lilas");
  EXPECT_TRUE(p.model.Modified());
  p.model.Fill(p.rec, p.lamps);
  EXPECT_FALSE(p.model.Modified());
  EXPECT_EQ(p.model.GetText(LocationModel::Text::SiteNote), p.rec.SiteNote()); // "<NC>"
  // Setting the same text again is no edit.
  p.model.SetText(LocationModel::Text::SiteNote, p.rec.SiteNote());
  EXPECT_FALSE(p.model.Modified());
  // A change of unit choice sets the flag as text edits do.
  p.model.SetUnitChoice(1, 2);
  EXPECT_TRUE(p.model.Modified());
}
