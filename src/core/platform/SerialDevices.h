#pragma once
// The serial devices of this machine, and what a user may name as a serial
// line: a port "COMn" (mapped to a device by the setting Ligne/COM<n>) or a
// device path.
#include <optional>
#include <string>
#include <vector>

namespace qel {

// The serial devices under `devRoot`: the stable names of
// serial/by-id first (they survive re-plugging a USB adapter), then the
// ttyUSB*, ttyACM* and ttyS* devices that exist, each group in natural
// order (ttyS2 before ttyS10).
std::vector<std::string> ListSerialDevices(const std::string& devRoot = "/dev");

struct SerialTarget {
  int com = 0;        // 1..255 for "COMn", else 0
  std::string device; // an absolute device path, else empty
};
// "COM3" (case-insensitive, 1..255) or an absolute path; nullopt otherwise.
std::optional<SerialTarget> ParseSerialTarget(const std::string& text);

// The French message for a serial device that could not be opened at
// `step` with errno `err`; a refused permission names the remedy (the
// dialout group).
std::string SerialOpenErrorText(const std::string& device, const char* step, int err);

} // namespace qel
