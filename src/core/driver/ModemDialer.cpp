/*
 * Runs the Hayes dialogue with a modem over a byte transport. Each command goes out with a CR, and
 * the answer is read as CR/LF-ended lines until a final result code or a fixed deadline. An empty
 * result always means a time-out, an interrupted wait or a line error. DialModem sends each init
 * command and needs OK for it, then sends the dial string and needs a CONNECT answer. HangUpModem
 * stays silent for the guard time, sends "+++", waits, then sends ATH.
 */
#include "driver/ModemDialer.h"

#include <chrono>
#include <thread>

#include "resources/Strings.h"
#include "text/Cp1252.h"
#include "text/Format.h"

namespace qel::driver {
namespace {

using Clock = std::chrono::steady_clock;

// CONNECT is matched as a prefix, so "CONNECT 9600" is final. The other codes must match exactly.
// Echoed commands such as "ATZ" and other lines are therefore skipped.
bool IsFinal(const std::string& line) {
  static const char* const kFinal[] = {"OK",   "ERROR",       "NO CARRIER",
                                       "BUSY", "NO DIALTONE", "NO ANSWER"};
  if (line.rfind("CONNECT", 0) == 0) return true;
  for (const char* f : kFinal) {
    if (line == f) return true;
  }
  return false;
}

// The remaining time is clamped at 0, which WaitResult takes as its time-out.
int MsLeft(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Reads lines until a final result code or the deadline.
std::string WaitResult(modbus::Transport& line, int timeoutMs, FrameTrace* trace) {
  // The deadline is fixed once, so a modem that keeps sending non-final lines cannot stretch the
  // wait past timeoutMs.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  // A partial line is kept across reads until its CR or LF arrives.
  std::string current;
  uint8_t buf[64];
  for (;;) {
    const int left = MsLeft(deadline);
    if (left == 0) return {};
    const int n = line.Read(buf, sizeof buf, left);
    // Nothing in the time left (or the wait was interrupted).
    if (n <= 0) return {};
    for (int i = 0; i < n; ++i) {
      const char c = static_cast<char>(buf[i]);
      if (c == '\r' || c == '\n') {
        // With CR LF, the empty line between the two characters is ignored.
        if (!current.empty()) {
          if (trace) trace->Note("modem : " + current);
          if (IsFinal(current)) return current;
        }
        current.clear();
      } else if (current.size() < 128) {
        current += c;
      }
    }
  }
}

} // namespace

std::string ModemCommand(modbus::Transport& line, const std::string& command, int timeoutMs,
                         FrameTrace* trace) {
  if (trace) trace->Note("modem <- " + command);
  const std::string text = command + "\r";
  if (!line.Write(reinterpret_cast<const uint8_t*>(text.data()), text.size())) return {};
  return WaitResult(line, timeoutMs, trace);
}

bool DialModem(modbus::Transport& line, const ModemEntry& modem, const std::string& phone,
               const ModemTimings& timings, FrameTrace* trace, std::string* errorUtf8) {
  // Stale bytes from an earlier exchange are discarded so they are not taken as the answer to the
  // first init command.
  line.DiscardInput();
  for (const auto& cmd : modem.init) {
    const std::string r = ModemCommand(line, cmd, timings.commandMs, trace);
    // Every init command must answer exactly OK. An empty answer means the modem is silent, and
    // its name is converted from Windows-1252 for the UTF-8 message. Any other answer means the
    // modem refused the command.
    if (r != "OK") {
      if (errorUtf8)
        *errorUtf8 =
            r.empty()
                ? StrPrintf(LoadString(res::kDrvModemSilent), Cp1252ToUtf8(modem.name).c_str())
                : StrPrintf(LoadString(res::kDrvModemRefused), cmd.c_str(), r.c_str());
      return false;
    }
  }
  const std::string r = ModemCommand(line, modem.dial + phone, timings.dialMs, trace);
  if (r.rfind("CONNECT", 0) != 0) {
    if (errorUtf8)
      *errorUtf8 = r.empty() ? StrPrintf(LoadString(res::kDrvDialTimeout), phone.c_str())
                             : StrPrintf(LoadString(res::kDrvDialFailed), phone.c_str(), r.c_str());
    return false;
  }
  return true;
}

void HangUpModem(modbus::Transport& line, const ModemTimings& timings, FrameTrace* trace) {
  if (!line.IsOpen()) return;
  // The escape sequence is only recognised after a stretch of silence, hence the sleep before
  // writing it.
  std::this_thread::sleep_for(std::chrono::milliseconds(timings.guardMs));
  static const uint8_t kEscape[] = {'+', '+', '+'};
  if (trace) trace->Note("modem <- +++");
  if (!line.Write(kEscape, sizeof kEscape)) return;
  // The modem answers OK after the second guard time; the answer may also
  // be NO CARRIER when the remote end already hung up.
  WaitResult(line, timings.guardMs * 2 + timings.commandMs, trace);
  // ATH is sent whether or not the escape got an answer.
  ModemCommand(line, "ATH", timings.commandMs, trace);
}

} // namespace qel::driver
