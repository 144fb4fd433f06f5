// The fifteen values of the parametrisation page's dialog.
#include <gtest/gtest.h>

#include "PackedValue.h"

#include "config/Document.h"
#include "devicepages/DeviceParameters.h"

namespace {

class DeviceParametersTest : public ::testing::Test {
protected:
  // Each test starts from a new document, so the texts reflect its defaults.
  DeviceParametersTest() { doc.OnNewDocument(); }
  qel::ConfigRecord record{};
  qel::CEclairagePublicDoc doc{record};
};

TEST_F(DeviceParametersTest, ANewDocumentShowsItsDefaults) {
  // Positions 4 to 11 show the eight regulation limits, 150 to 900. Only the first 14 texts are
  // compared; the fifteenth is not checked.
  const qel::DeviceParameterTexts t = qel::DeviceParameterTextsOf(record);
  const char* expected[15] = {"500", "5",   "10",  "10",  "150", "50", "22",   "32",
                              "30",  "300", "300", "900", "0",   "5",  nullptr};
  for (size_t i = 0; i < 14; ++i)
    EXPECT_EQ(t[i], expected[i]) << i;
}

// The texts are stored through the same clamped setters as the record: 40 becomes 34, 0 becomes 1,
// 61 becomes 60, 129 becomes 130 and 2000 becomes 1500. 40000 is cut to 32767, the largest signed
// 16-bit value, and "douze" stores 0. Reading back gives "-7" and "34".
TEST_F(DeviceParametersTest, StoredThroughTheClampedSetters) {
  qel::DeviceParameterTexts t = qel::DeviceParameterTextsOf(record);
  t[7] = "40";     // fourth limit: 32..34
  t[13] = "0";     // delay: 1..600
  t[12] = "61";    // minutes: 0..60
  t[4] = "129";    // first limit: 130..150
  t[11] = "2000";  // eighth limit: 600..1500
  t[0] = "-7";     // no clamp, signed
  t[1] = "40000";  // beyond the 16-bit word shown: kept within it
  t[14] = "douze"; // not a number: 0
  qel::StoreDeviceParameters(record, t);
  EXPECT_EQ(record.RegulationLimit(3), 34);
  EXPECT_EQ(qeltest::V(record.paramDelay), 1);
  EXPECT_EQ(qeltest::V(record.paramMinutes), 60);
  EXPECT_EQ(record.RegulationLimit(0), 130);
  EXPECT_EQ(record.RegulationLimit(7), 1500);
  EXPECT_EQ(static_cast<int16_t>(record.paramWords[0]), -7);
  EXPECT_EQ(static_cast<int16_t>(record.paramWords[1]), 32767);
  EXPECT_EQ(qeltest::V(record.paramWord0), 0);
  const qel::DeviceParameterTexts back = qel::DeviceParameterTextsOf(record);
  EXPECT_EQ(back[0], "-7");
  EXPECT_EQ(back[7], "34");
}

} // namespace
