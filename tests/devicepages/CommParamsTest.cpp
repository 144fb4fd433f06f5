// The communication parameters page: fill, the two portDelay clamps, the
// save time, the exclusive options and the option names.
#include <gtest/gtest.h>

#include "PackedValue.h"

#include "config/Document.h"
#include "devicepages/CommParams.h"
#include "resources/Strings.h"

namespace {

class CommParamsTest : public ::testing::Test {
protected:
  // Each test starts from a new document and the default connection parameters.
  CommParamsTest() {
    doc.OnNewDocument();
    qel::SetDefaultConnParams(params);
  }
  qel::CommPageFields Fill() {
    // The messages are cleared first, so every Fill reports only its own complaints.
    messages.clear();
    return qel::FillCommPage(record, params.serial, messages);
  }
  qel::ConfigRecord record{};
  qel::CEclairagePublicDoc doc{record};
  qel::ConnParams params{};
  std::vector<std::string> messages;
};

// On the default line, the page shows COM1, 19200 baud, parity E, 8 data bits and 1 stop bit. A
// linkWord of 0xFFFF shows the save time as off.
TEST_F(CommParamsTest, ANewDocumentOnTheDefaultLine) {
  const qel::CommPageFields f = Fill();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(f.portMode, 2);
  EXPECT_EQ(f.portBaud, "19200");
  EXPECT_EQ(f.portSetting, "1");
  EXPECT_EQ(f.portDelay, "0");
  EXPECT_EQ(f.com, "COM1");
  EXPECT_EQ(f.baud, "19200");
  EXPECT_EQ(f.parity, 'E');
  EXPECT_EQ(f.dataBits, "8");
  EXPECT_EQ(f.stopBits, "1");
  EXPECT_TRUE(f.saveTimeOff); // 0xFFFF: no save time
  EXPECT_EQ(qeltest::V(record.linkWord), 0xFFFF);
}

// Each of the five stored line values the page cannot show adds one message, in the order port,
// baud, parity, data bits, stop bits, and leaves its field empty or, for parity, 0.
TEST_F(CommParamsTest, StoredLineValuesThatCannotBeShown) {
  params.serial.com = 12;
  params.serial.baud = 57600;
  params.serial.parity = 'X';
  params.serial.dataBits = 6;
  params.serial.stopBits = 3;
  const qel::CommPageFields f = Fill();
  const unsigned ids[] = {qel::res::kComBadPort, qel::res::kComBadBaud, qel::res::kComBadParity,
                          qel::res::kComBadDataBits, qel::res::kComBadStopBits};
  ASSERT_EQ(messages.size(), 5u);
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(messages[i], qel::LoadString(ids[i]));
  EXPECT_EQ(qel::LoadString(qel::res::kComBadBaud),
            std::string("Erreur de Vitesse (Paramètres Série)"));
  EXPECT_TRUE(f.com.empty());
  EXPECT_TRUE(f.baud.empty());
  EXPECT_EQ(f.parity, 0);
}

// linkWord holds the hours in its high byte and the minutes in its low byte, so 0x0205 shows 02:05
// and 0x173B shows 23:59. A time of 24 h 75 min or a word of 0x8000 shows as off, and Fill
// rewrites linkWord to 0xFFFF. ApplySaveTime stores 6 * 256 + 30 = 1566 for 6:30, or 0xFFFF when
// the time is off.
TEST_F(CommParamsTest, SaveTimeShownOrCleared) {
  struct Case {
    uint16_t word;
    bool off;
    const char* hours;
    const char* minutes;
  };
  const Case cases[] = {{0x0205, false, "02", "05"},
                        {24 * 256 + 75, true, "", ""}, // 24 h 75 min
                        {0x8000, true, "", ""},        // negative hours
                        {0x173B, false, "23", "59"}};
  for (const Case& c : cases) {
    record.linkWord = c.word;
    const qel::CommPageFields f = Fill();
    EXPECT_EQ(f.saveTimeOff, c.off) << c.word;
    EXPECT_EQ(f.hours, c.hours);
    EXPECT_EQ(f.minutes, c.minutes);
    EXPECT_EQ(qeltest::V(record.linkWord), c.off ? 0xFFFF : c.word);
  }
  qel::CommPageFields f = Fill();
  f.saveTimeOff = false;
  f.hours = "6";
  f.minutes = "30";
  qel::ApplySaveTime(f, record);
  EXPECT_EQ(qeltest::V(record.linkWord), 6 * 256 + 30);
  f.saveTimeOff = true;
  qel::ApplySaveTime(f, record);
  EXPECT_EQ(qeltest::V(record.linkWord), 0xFFFF);
}

// ApplyCommParameters caps the delay at 200 and ApplySerialParameters caps it at 1000. Negative or
// non-numeric text stores 0.
TEST_F(CommParamsTest, PortDelayClampDependsOnTheCommand) {
  struct Case {
    const char* typed;
    bool withOptions;
    int16_t stored;
  };
  const Case cases[] = {{"500", true, 200}, {"500", false, 500}, {"2000", false, 1000},
                        {"-5", true, 0},    {"abc", false, 0},   {"150", true, 150}};
  for (const Case& c : cases) {
    qel::CommPageFields f = Fill();
    f.portDelay = c.typed;
    if (c.withOptions)
      qel::ApplyCommParameters(f, record, params);
    else
      qel::ApplySerialParameters(f, record, params);
    EXPECT_EQ(qeltest::V(record.portDelay), c.stored) << c.typed << c.withOptions;
  }
}

// The line settings go to params.serial, and the first driver parameter goes to both the serial
// and the modem blocks; the modem block's second driver parameter gets the typed 0.
TEST_F(CommParamsTest, TheLineGoesToTheLinkAndTheDriverParametersToBothBlocks) {
  qel::CommPageFields f = Fill();
  f.com = "COM3";
  f.baud = "9600";
  f.parity = 'N';
  f.dataBits = "7";
  f.stopBits = "2";
  f.driverParam1 = "800";
  f.driverParam2 = "0";
  qel::ApplySerialParameters(f, record, params);
  EXPECT_EQ(qeltest::V(params.serial.com), 3);
  EXPECT_EQ(qeltest::V(params.serial.baud), 9600u);
  EXPECT_EQ(qeltest::V(params.serial.parity), 'N');
  EXPECT_EQ(qeltest::V(params.serial.dataBits), 7);
  EXPECT_EQ(qeltest::V(params.serial.stopBits), 2);
  EXPECT_EQ(qeltest::V(params.serial.driverParam1), 800u);
  EXPECT_EQ(qeltest::V(params.modem.driverParam1), 800u);
  EXPECT_EQ(qeltest::V(params.modem.driverParam2), 0u);

  // Empty or unknown texts leave the stored values.
  f.com = "";
  f.baud = "";
  f.dataBits = "9";
  f.stopBits = "";
  f.parity = 0;
  qel::ApplySerialParameters(f, record, params);
  EXPECT_EQ(qeltest::V(params.serial.com), 3);
  EXPECT_EQ(qeltest::V(params.serial.baud), 9600u);
  EXPECT_EQ(qeltest::V(params.serial.dataBits), 7);
  EXPECT_EQ(qeltest::V(params.serial.parity), 'N');
}

// Ticking option 3 clears option 2 and ticking 2 clears 3, while option 1 is left alone. Unticking
// 2 leaves both 2 and 3 off.
TEST_F(CommParamsTest, OptionsTwoAndThreeExcludeEachOther) {
  qel::CommPageFields f = Fill();
  qel::TickOption(f, 2, true);
  qel::TickOption(f, 1, true);
  qel::TickOption(f, 3, true);
  EXPECT_FALSE(f.option2);
  EXPECT_TRUE(f.option3);
  EXPECT_TRUE(f.option1);
  qel::TickOption(f, 2, true);
  EXPECT_TRUE(f.option2);
  EXPECT_FALSE(f.option3);
  qel::TickOption(f, 2, false);
  EXPECT_FALSE(f.option2);
  EXPECT_FALSE(f.option3);

  f.option3 = true;
  // optionByte true stores 1 in record.optionByte.
  f.optionByte = true;
  qel::ApplyCommParameters(f, record, params);
  EXPECT_EQ(record.optionFlags & 0xE, 0xA); // bits 3 and 1
  EXPECT_EQ(qeltest::V(record.optionByte), 1);
}

// A valid option name has 1 to 19 characters; 20 is refused.
TEST(OptionNames, OneToNineteenCharacters) {
  EXPECT_FALSE(qel::ValidOptionName(""));
  EXPECT_TRUE(qel::ValidOptionName("A"));
  EXPECT_TRUE(qel::ValidOptionName(std::string(19, 'x')));
  EXPECT_FALSE(qel::ValidOptionName(std::string(20, 'x')));
  EXPECT_TRUE(qel::ValidOptionName("Éclairage réduit 19")); // accents count once
}

} // namespace
