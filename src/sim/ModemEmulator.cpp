/*
 * Emulates a Hayes modem as a byte-driven state machine. Feed does one of two things: online, it
 * passes bytes to data while watching for "+++" after a guard time of silence; offline, it echoes
 * bytes and assembles command lines for Command. Tick, due at NextTickMs, completes the escape
 * once a guard time passes with no byte after the pluses. DropCarrier ends the call from the
 * remote side.
 */
#include "ModemEmulator.h"

#include <cctype>

namespace qelsim {

using qel::modbus::Bytes;

void ModemEmulator::Result(const char* text, Bytes& reply) const {
  reply.push_back('\r');
  reply.push_back('\n');
  for (const char* p = text; *p; ++p)
    reply.push_back(static_cast<uint8_t>(*p));
  reply.push_back('\r');
  reply.push_back('\n');
}

void ModemEmulator::Feed(const uint8_t* bytes, size_t size, double nowMs, Bytes& reply,
                         Bytes& data) {
  for (size_t i = 0; i < size; ++i) {
    const uint8_t c = bytes[i];
    if (online_) {
      // An escape can only begin with the first byte of a chunk, after a guard time of silence
      // since the previous chunk.
      const bool startEscape = i == 0 && pluses_ == 0 && c == '+' && nowMs - lastRxMs_ >= guardMs_;
      if (startEscape || (pluses_ > 0 && pluses_ < 3 && c == '+')) {
        ++pluses_;
        plusMs_ = nowMs;
        continue; // held back until we know whether it is an escape
      }
      // Any other byte shows that the held pluses were data, so they are released first. A fourth
      // '+' also lands here, with all four passed on as data.
      for (; pluses_ > 0; --pluses_)
        data.push_back('+');
      data.push_back(c);
      continue;
    }
    if (echo_) reply.push_back(c);
    // Empty lines are ignored, so a CR LF pair runs one command.
    if (c == '\r' || c == '\n') {
      if (!line_.empty()) Command(line_, reply);
      line_.clear();
    } else if (c == 8 || c == 127) {
      if (!line_.empty()) line_.pop_back();
    } else if (line_.size() < 80) {
      line_ += static_cast<char>(c);
    }
  }
  // Pluses that arrive in the same chunk as later data get lastRxMs_ equal to plusMs_, not
  // greater. Any later chunk makes Tick cancel the escape.
  if (size > 0) lastRxMs_ = nowMs;
}

double ModemEmulator::NextTickMs() const {
  return pluses_ > 0 ? plusMs_ + guardMs_ : -1;
}

void ModemEmulator::Tick(double nowMs, Bytes& reply) {
  // The escape needs a full guard time after the last plus, with nothing received since.
  if (pluses_ == 0 || nowMs - plusMs_ < guardMs_ || lastRxMs_ > plusMs_) return;
  if (pluses_ == 3) {
    online_ = false; // the call stays up until ATH
    Result("OK", reply);
  }
  pluses_ = 0; // fewer than three pluses alone on the line: noise, dropped
}

void ModemEmulator::DropCarrier(Bytes& reply) {
  if (!carrier_) return;
  carrier_ = online_ = false;
  pluses_ = 0;
  Result("NO CARRIER", reply);
}

void ModemEmulator::Command(const std::string& text, Bytes& reply) {
  std::string cmd;
  for (char ch : text)
    cmd += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (cmd.rfind("AT", 0) != 0) {
    Result("ERROR", reply);
    return;
  }
  for (size_t i = 2; i < cmd.size(); ++i) {
    const char c = cmd[i];
    if (c == 'D') {
      ++calls_;
      // Every D counts as a call, even a refused one. A digit must follow somewhere in the
      // command.
      if (refuseDial_ || cmd.find_first_of("0123456789", i) == std::string::npos) {
        Result("NO CARRIER", reply);
        return;
      }
      carrier_ = online_ = true;
      lastRxMs_ = -1e12;
      Result("CONNECT 19200", reply);
      return;
    }
    // H hangs up, then parsing continues, so the command still ends with OK.
    if (c == 'H') {
      carrier_ = online_ = false;
    } else if (c == 'O') {
      if (!carrier_) {
        Result("NO CARRIER", reply);
        return;
      }
      online_ = true;
      Result("CONNECT 19200", reply);
      return;
    } else if (c == 'E' && i + 1 < cmd.size() && (cmd[i + 1] == '0' || cmd[i + 1] == '1')) {
      echo_ = cmd[++i] == '1';
    } else if (c == 'Z') {
      echo_ = true;
      carrier_ = online_ = false;
    }
    // Other settings (&F, &K3, S0=0, V1, X4...) are accepted and ignored.
  }
  Result("OK", reply);
}

} // namespace qelsim
