#pragma once
// The texts the link hands to the driver. Every field comes from stored
// parameters; a field that would change the text's shape (a parity that is
// not a letter, a comma in the number or modem name) refuses the text.
#include <string>

#include "link/ConnParams.h"

namespace qel {

// "MBS0%d:%d": driver channel, slave number.
std::string SerialAddressText(int channel, int slave);
// "MBT:%d.%d.%d.%d".
std::string IpAddressText(const uint8_t ip[4]);
// "COM%d,%d,%c,%d,%d,%d,%s"; false when a field cannot be sent.
bool SerialLineText(const SerialBlock& s, std::string& out);
// "COM%d,%d,%c,%d,%d,%d,%s,%s,%s,%s,%s": the serial fields, the telephone
// number, OPEN or CLOSE, the flow-control word and the modem name (number
// and name empty when closing).
bool ModemLineText(const ModemBlock& m, bool open, std::string& out);
// "", "NONE", "RTC", "RTS-CTS" for flow control 0..3 (the driver's word
// for RTS is RTC); "" for any other value.
const char* FlowControlWord(int flowControl);

} // namespace qel
