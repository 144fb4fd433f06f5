#pragma once
// The rules of the three connection dialogs, without the windows: the IP
// address (CDlgParamIP), the modem parameters (CDlgParamModem) and the
// dialling of a number (CDlgNumeroModem).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "link/ConnParams.h"

namespace qel {

class CLiaison;

// ---- CDlgParamIP ----
// "a.b.c.d" with four numbers 0..255.
bool ParseIpAddress(const std::string& text, uint8_t ip[4]);
// OK: stores the address; the poll thread connects by IP at its next turn.
void ApplyIpDialog(CLiaison& link, const uint8_t ip[4]);

// ---- CDlgParamModem ----
struct ModemDialogState {
  std::string com;                 // "COM%d", empty when the stored port is not 1..9
  std::string baud;                // empty when not 1200..38400
  char parity = 0;                 // 'E', 'N', 'O' or 0 (no button)
  std::string dataBits;            // "7" or "8", else empty
  std::string stopBits;            // "1" or "2", else empty
  std::string flow;                // "NONE", "RTS", "RTS-CTS" or empty
  std::vector<std::string> modems; // at most 10 names
  int selectedModem = -1;
};

// Opening: the controls' contents from the stored block and the cached
// modem list. Each stored value that cannot be shown gives its message
// (shown by the caller as an information box, in this order).
ModemDialogState OpenModemDialog(const ModemBlock& m, const std::string& modemList,
                                 std::vector<std::string>& messages);
// OK: the controls back into the block.
void ApplyModemDialog(const ModemDialogState& state, ModemBlock& m);

// ---- CDlgNumeroModem ----
class DialModel {
public:
  explicit DialModel(CLiaison& link) : link_(link) {}
  // The number field at opening (and after cancel).
  std::string StoredNumber() const;
  // Stores the number and asks the poll thread to dial, then waits (at
  // most about 30 s, `pump` called every 100 ms) for the line to open.
  // True: the line is open, the dialog closes and the device list is
  // shown. False: back to serial, the dialog stays. A number that could
  // not be dialled is refused with a message before anything changes.
  bool Dial(const std::string& number, const std::function<void()>& pump = {});
  // Cancel: back to a serial line, nothing selected.
  void Cancel();

private:
  CLiaison& link_;
};

} // namespace qel
