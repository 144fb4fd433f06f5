/*
 * Checks the values that OnNewDocument or ResetToDefaults put in a ConfigRecord: placeholder
 * texts, location and port settings, regulation limits, parameter words, phase flags, the four
 * device cycles with their programs, and the named special and contactor programs. Further tests
 * cover the clamping of the parameter and limit setters, the length limits of text fields, the
 * option bit setters, and the rule by which the config name follows the case of the companion file
 * title.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "PackedValue.h"
#include "config/Defaults.h"
#include "config/Document.h"

using namespace qel;

// OnNewDocument fills the record: six text fields read "<NC>" while the commune stays empty, the
// unit powers add up to 6000, and the first three phase flags are set. The new document is not
// marked modified.
TEST(NewConfiguration, ShowsTheDefaultsOfANewCabinet) {
  ConfigRecord r{};
  CEclairagePublicDoc doc(r);
  ASSERT_TRUE(doc.OnNewDocument());
  for (const std::string& text :
       {r.CabinetId(), r.DeviceName(), r.Departement(), r.SiteNote(), r.ConfigName(), r.SavedAt()})
    EXPECT_EQ(text, "<NC>");
  EXPECT_EQ(r.Commune(), "");
  EXPECT_EQ(r.latDeg + r.latMin + r.latSec + r.latSouth, 0);
  EXPECT_EQ(r.lonDeg + r.lonMin + r.lonSec, 0);
  EXPECT_EQ(qeltest::V(r.lonEast), 69);
  EXPECT_EQ(qeltest::V(r.slaveAddress), 1);
  EXPECT_EQ(r.TotalUnitPower(), 6000);
  EXPECT_EQ(r.ProtocolName(), "MODBUS");
  EXPECT_EQ(qeltest::V(r.portBaud), 19200);
  EXPECT_EQ(qeltest::V(r.linkWord), 0xFFFF);
  EXPECT_EQ(qeltest::V(r.clockOffsetMinutes), 60);
  EXPECT_EQ(r.ModeName(0), "Mode 1");
  const uint16_t limits[8] = {150, 50, 22, 32, 30, 300, 300, 900};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(r.RegulationLimit(i), limits[i]);
  EXPECT_EQ(qeltest::V(r.paramDelay), 5);
  EXPECT_EQ(qeltest::V(r.paramWords[0]), 500);
  EXPECT_EQ(doc.phaseFlags[0] + doc.phaseFlags[1] + doc.phaseFlags[2], 3);
  EXPECT_EQ(doc.phaseFlags[3], 0);
  EXPECT_FALSE(doc.IsModified());
}

// Only cycle 0 is in use and active in every month. Days are indexed with Sunday at 0, so days 0
// and 6 belong to the week-end program and days 1 to 5 to the main one. Each cycle's main program
// carries the cycle name, and its week-end program carries "WE/" plus that name.
TEST(NewConfiguration, CyclesAndProgramsAreReadyToUse) {
  ConfigRecord r{};
  ResetToDefaults(r);
  for (int k = 0; k < 4; ++k) {
    const DeviceCycle& c = r.deviceCycles[k];
    EXPECT_EQ(qeltest::V(c.inUse), k == 0 ? 1 : 0);
    for (int m = 0; m < 12; ++m)
      EXPECT_EQ(qeltest::V(c.months[m]), k == 0 ? 1 : 0);
    for (int d = 0; d < 7; ++d) {
      const bool weekend = d == 0 || d == 6; // Sunday first
      EXPECT_EQ(qeltest::V(c.mainDays[d]), weekend ? 0 : 1);
      EXPECT_EQ(qeltest::V(c.weekendDays[d]), weekend ? 1 : 0);
    }
    // Row k of kCycleColours holds the main colour of cycle k first and the week-end colour
    // second.
    EXPECT_EQ(uint32_t{c.colour}, kCycleColours[k][0]);
    EXPECT_EQ(qeltest::V(c.weekendProgram.colour), kCycleColours[k][1]);
    EXPECT_STREQ(c.mainProgram.name, c.name);
    EXPECT_EQ(std::string("WE/") + c.name, c.weekendProgram.name);
    EXPECT_EQ(qeltest::V(c.mainProgram.nightStart), 1410);
    EXPECT_EQ(qeltest::V(c.weekendProgram.onOffset), -30);
    EXPECT_EQ(qeltest::V(c.weekendProgram.offOffset), 25);
  }
  EXPECT_STREQ(r.specialPrograms[7].name, "Programme 8");
  EXPECT_EQ(qeltest::V(r.specialPrograms[2].colour), 0x0059F8u);
  EXPECT_STREQ(r.contactorPrograms[0].name, "Cont. Ext_1");
  EXPECT_STREQ(r.contactorPrograms[7].name, "Cont. Ext_8");
  EXPECT_EQ(qeltest::V(r.contactorPrograms[4].nightStart), 1440);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(qeltest::V(r.devicePeriods[i].program), 0);
    EXPECT_EQ(qeltest::V(r.contactorPeriods[i].program), 0);
  }
}

// Member pointers let one table drive several setters. Each case calls the setter and compares the
// stored word: paramMinutes is clamped to 0..60 and paramDelay to 1..600.
TEST(ConfigRecord, SettersClampAndTextsStayInTheirFields) {
  ConfigRecord r{};
  r.Zero();
  struct Case {
    void (ConfigRecord::*set)(int);
    uint16_t ConfigRecord::*field;
    int value, stored;
  } cases[] = {
      {&ConfigRecord::SetParamMinutes, &ConfigRecord::paramMinutes, -5, 0},
      {&ConfigRecord::SetParamMinutes, &ConfigRecord::paramMinutes, 61, 60},
      {&ConfigRecord::SetParamDelay, &ConfigRecord::paramDelay, 0, 1},
      {&ConfigRecord::SetParamDelay, &ConfigRecord::paramDelay, -7, 1},
      {&ConfigRecord::SetParamDelay, &ConfigRecord::paramDelay, 601, 600},
      {&ConfigRecord::SetParamDelay, &ConfigRecord::paramDelay, 42, 42},
  };
  for (const auto& c : cases) {
    (r.*c.set)(c.value);
    EXPECT_EQ(r.*c.field, qeltest::V(c.stored)) << c.value;
  }
  // The clamp depends on the index: limit 0 keeps to 130..150, limit 3 to 32..34 and limit 7 to
  // 600..1500, while 45 at index 4 is stored as given.
  struct Limit {
    int index, value, stored;
  } limits[] = {{0, 10, 130},    {0, 151, 150}, {3, 64, 34}, {3, 31, 32},
                {7, 1501, 1500}, {7, 599, 600}, {4, 45, 45}};
  for (const auto& l : limits) {
    r.SetRegulationLimit(l.index, l.value);
    EXPECT_EQ(r.RegulationLimit(l.index), qeltest::V(l.stored)) << l.index << " " << l.value;
  }

  // The cabinet id keeps 19 of the 25 characters and the saved-at text keeps 17. The deviceName
  // check shows that the cut text does not spill into the next field.
  r.SetCabinetId("0123456789012345678901234");
  EXPECT_EQ(r.CabinetId(), "0123456789012345678");
  r.SetSavedAt("12/12/26  13:45 et plus");
  EXPECT_EQ(r.SavedAt(), "12/12/26  13:45 e");
  EXPECT_EQ(r.deviceName[0], 0); // the neighbour field is untouched

  // SetOptionBit1 sets 0x2 and SetOptionBit3 sets 0x8, giving 0xA together. Clearing bit 3 leaves
  // 0x2.
  r.optionFlags = 0;
  r.SetOptionBit1();
  r.SetOptionBit3();
  EXPECT_EQ(qeltest::V(r.optionFlags), 0xA);
  r.ClearOptionBit3();
  EXPECT_EQ(qeltest::V(r.optionFlags), 0x2);
}

// The case of the first of the three companion letters decides the case of the whole extension:
// "site.Qid" gives "QEL", while "x.qID" gives "qel". The name keeps at most 63 characters, so 70
// 'a' followed by ".qid" gives 63 'a' with no extension.
TEST(ConfigRecord, ConfigNameFollowsTheCaseOfTheCompanionTitle) {
  struct Case {
    const char* title;
    const char* name;
  } cases[] = {
      {"SITE.qid", "SITE.qel"},
      {"SITE.QID", "SITE.QEL"},
      {"site.Qid", "site.QEL"}, // decided by the first of the three letters
      {"x.qID", "x.qel"},
  };
  ConfigRecord r{};
  for (const auto& c : cases) {
    r.SetConfigNameFromTitle(c.title);
    EXPECT_EQ(r.ConfigName(), c.name) << c.title;
  }
  r.SetConfigNameFromTitle(std::string(70, 'a') + ".qid");
  EXPECT_EQ(r.ConfigName(), std::string(63, 'a')); // at most 63 characters
}
