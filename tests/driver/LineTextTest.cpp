// The texts the link hands to the driver: whatever a user typed into the
// settings, a text that does not parse field by field is refused whole.
#include <gtest/gtest.h>

#include "driver/LineText.h"

using namespace qel::driver;

// The cases mark out the accepted forms. A serial address is "MBS", exactly two digits for the
// channel (01 to 09 here, 00 refused), a colon and a slave from 1 to 247. A TCP address is "MBT:"
// followed by exactly four dotted numbers from 0 to 255, with no sign.
TEST(LineText, DriverAddresses) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"MBS01:1", true},
      {"MBS09:247", true},
      {"MBT:127.0.0.1", true},
      {"MBT:10.0.0.255", true},
      {"MBS00:1", false},
      {"MBS01:248", false},
      {"MBS01:", false},
      {"MBS01:1x", false},
      {"MBS1:1", false},
      {"MBT:127.0.0", false},
      {"MBT:127.0.0.1.5", false},
      {"MBT:256.0.0.1", false},
      {"MBT:1.2.3.-4", false},
      {"", false},
      {"COM1", false},
  };
  for (const auto& c : cases) {
    DriverAddress a;
    std::string error;
    // Each case also checks that the error text is filled exactly when parsing fails, so a refused
    // text always comes with a reason.
    EXPECT_EQ(ParseDriverAddress(c.text, a, &error), c.ok) << c.text;
    EXPECT_EQ(error.empty(), c.ok) << c.text;
  }
  DriverAddress a;
  // A null error pointer is accepted, and the address is still parsed.
  ASSERT_TRUE(ParseDriverAddress("MBS02:17", a, nullptr));
  EXPECT_EQ(a.kind, DriverAddress::Kind::Serial);
  // "MBS02:17" gives channel 2 and slave 17.
  EXPECT_EQ(a.channel, 2);
  EXPECT_EQ(a.slave, 17);
  ASSERT_TRUE(ParseDriverAddress("MBT:192.168.1.20", a, nullptr));
  EXPECT_EQ(a.kind, DriverAddress::Kind::Tcp);
  // ip[3] holds the last dotted number: 20 for 192.168.1.20.
  EXPECT_EQ(a.ip[3], 20);
  // A null text is refused, and so is a 600-character text.
  EXPECT_FALSE(ParseDriverAddress(nullptr, a, nullptr));
  EXPECT_FALSE(ParseDriverAddress(std::string(600, '1').c_str(), a, nullptr));
}

// The text has seven fields: COM number, speed, parity, data bits, stop bits, answer time-out in
// ms (0 to 60000) and silence (a number or AUTO). A modem line adds four more: telephone number,
// OPEN or CLOSE, flow control and modem name.
TEST(LineText, LineConfigurations) {
  struct Case {
    const char* text;
    bool ok;
  };
  // For the modem part, a comma, carriage return or semicolon in the number is refused. So is an
  // empty number with OPEN, an unknown OPEN/CLOSE word, an unknown flow control, and a control
  // character in the name.
  const Case cases[] = {
      {"COM1,19200,E,8,1,2000,20", true},
      {"COM3,9600,N,8,2,0,AUTO", true},
      {"COM1,19200,O,8,1,60000,10000", true},
      {"COM1,19200,E,8,1,2000,AUTO,0123456789,OPEN,NONE,Modem GSM", true},
      {"COM1,19200,E,8,1,2000,AUTO,,CLOSE,NONE,", true},
      {"COM1,19200,E,8,1,2000,AUTO,+33 1 23-45.67,OPEN,RTS-CTS,", true},
      {"COM1,19200,E,8,1,2000,AUTO,0W123,OPEN,RTC,x", true},
      {"COM1,19200,E,8,1,2000,AUTO,0123,OPEN,,x", true},
      {"COM0,19200,E,8,1,2000,20", false},
      {"COM1,19201,E,8,1,2000,20", false},   // no such speed
      {"COM1,19200,X,8,1,2000,20", false},   // parity
      {"COM1,19200,E,7,1,2000,20", false},   // RTU needs 8 data bits
      {"COM1,19200,E,8,3,2000,20", false},   // stop bits
      {"COM1,19200,E,8,1,-1,20", false},     // negative time-out
      {"COM1,19200,E,8,1,60001,20", false},  // time-out too long
      {"COM1,19200,E,8,1,2000,auto", false}, // AUTO in capitals only
      {"COM1,19200,E,8,1,2000", false},      // a field missing
      {"COM1,19200,E,8,1,2000,20,", false},  // a field too many
      {"COM1, 19200,E,8,1,2000,20", false},  // blank in a number
      // A comma in the telephone number would shift every later field.
      {"COM1,19200,E,8,1,2000,AUTO,01,23,OPEN,NONE,Modem", false},
      {"COM1,19200,E,8,1,2000,AUTO,01\r23,OPEN,NONE,Modem", false},
      {"COM1,19200,E,8,1,2000,AUTO,0123;ATH,OPEN,NONE,Modem", false},
      {"COM1,19200,E,8,1,2000,AUTO,,OPEN,NONE,Modem", false}, // nothing to dial
      {"COM1,19200,E,8,1,2000,AUTO,0123,DIAL,NONE,Modem", false},
      {"COM1,19200,E,8,1,2000,AUTO,0123,OPEN,XON,Modem", false},
      {"COM1,19200,E,8,1,2000,AUTO,0123,OPEN,NONE,Mo\x01"
       "dem",
       false},
      {"", false},
  };
  for (const auto& c : cases) {
    LineConfig l;
    std::string error;
    // The error text is printed with the case that fails, so a wrong refusal shows its reason.
    EXPECT_EQ(ParseLineConfig(c.text, l, &error), c.ok) << c.text << " : " << error;
  }
  LineConfig l;
  // AUTO gives silenceMs 0, and a seven-field text leaves the modem off.
  ASSERT_TRUE(ParseLineConfig("COM4,9600,O,8,2,1500,AUTO", l, nullptr));
  EXPECT_EQ(l.com, 4);
  EXPECT_EQ(l.serial.baud, 9600);
  EXPECT_EQ(l.serial.parity, 'O');
  EXPECT_EQ(l.serial.stopBits, 2);
  EXPECT_EQ(l.answerTimeoutMs, 1500);
  EXPECT_EQ(l.silenceMs, 0);
  EXPECT_FALSE(l.modem);
  // In the eleven-field form a numeric silence is kept as it stands (30 gives 30 ms), OPEN sets
  // open, and the name keeps its blank.
  ASSERT_TRUE(ParseLineConfig("COM2,19200,E,8,1,1000,30,0612,OPEN,RTS-CTS,Modem GSM", l, nullptr));
  EXPECT_TRUE(l.modem);
  EXPECT_TRUE(l.open);
  EXPECT_EQ(l.phone, "0612");
  EXPECT_EQ(l.silenceMs, 30);
  EXPECT_EQ(l.serial.flow, qel::modbus::FlowControl::RtsCts);
  EXPECT_EQ(l.modemName, "Modem GSM");
}
