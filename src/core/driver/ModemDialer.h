#pragma once
// Hayes dialling over a serial line: initialise, dial, wait for CONNECT;
// hang up with the escape sequence and ATH.
#include <string>

#include "driver/FrameTrace.h"
#include "driver/ModemList.h"
#include "modbus/Transport.h"

namespace qel::driver {

struct ModemTimings {
  int commandMs = 3000; // answer to an ordinary command
  int dialMs = 60000;   // ATD until CONNECT
  int guardMs = 1100;   // silence around "+++"
};

// Sends `command` + CR and waits for a final result code (OK, CONNECT...,
// ERROR, NO CARRIER, BUSY, NO DIALTONE, NO ANSWER). Returns it, or an
// empty text on time-out or line error.
std::string ModemCommand(modbus::Transport& line, const std::string& command, int timeoutMs,
                         FrameTrace* trace);

// Initialises the modem and dials `phone`. False with a French message when
// the modem does not answer, refuses a command, or does not connect.
bool DialModem(modbus::Transport& line, const ModemEntry& modem, const std::string& phone,
               const ModemTimings& timings, FrameTrace* trace, std::string* errorUtf8);

// Escape to command mode and hang up. Best effort: a dead line is ignored.
void HangUpModem(modbus::Transport& line, const ModemTimings& timings, FrameTrace* trace);

} // namespace qel::driver
