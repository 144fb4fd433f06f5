#pragma once
// The document's exchanges with the cabinet: the configuration both ways,
// the logbook download, and the small status-block commands and reads.
// All run on the caller's thread with the link's poll thread parked.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

namespace qel {

class CEclairagePublicDoc;
class CLiaison;

// Reads the cabinet's configuration into the record; out-of-range
// regulation limits are all eight reset. On failure a warning, the record
// untouched, false.
bool LoadConfigFromDevice(CEclairagePublicDoc& doc, CLiaison& link);

// Results of SendConfigToDevice.
inline constexpr int kSendRefused = 0; // no location: nothing written
inline constexpr int kSendDone = 1;
inline constexpr int kSendFailed = 2; // the cabinet may be partly written
int SendConfigToDevice(CEclairagePublicDoc& doc, CLiaison& link);

// ---- status commands (false when any step fails) ----
// The status-block write every command goes through: status bytes
// [byte, byte + count) set in the link's live copy, the staging copy put in
// wire order, then written from it at byte offset 200 + byte. An odd byte
// writes the whole register holding it (the byte before it as last read).
bool WriteStatusBytes(CLiaison& link, size_t byte, const void* data, size_t count);
// One status byte, written with its register (2 bytes from 200 + byte).
bool WriteStatusByte(CLiaison& link, size_t byte, uint8_t value);

// Delay in whole seconds, as typed.
bool SendDelayCommand(CEclairagePublicDoc& doc, CLiaison& link, const std::string& seconds);
// Mode 1, 2 or 3.
bool SendModeDelay(CEclairagePublicDoc& doc, CLiaison& link, int mode, const std::string& seconds);
// Clears the cabinet's logbook.
bool SendCommandFlag(CEclairagePublicDoc& doc, CLiaison& link);
// Sets the cabinet's date and time (local calendar fields of `when`).
bool WriteDateTimeA(CEclairagePublicDoc& doc, CLiaison& link, std::time_t when);
// The date and time sent with the time zone.
bool WriteDateTimeB(CEclairagePublicDoc& doc, CLiaison& link, std::time_t when);
// The time-zone send of the cabinet clock dialog: clockZoneFlag, then
// clockOffsetMinutes = hours (clamped to -12..12) x 60, each set in the
// record and written to its register, then WriteDateTimeB(when).
bool SendTimeZone(CEclairagePublicDoc& doc, CLiaison& link, int hours, bool zoneFlag,
                  std::time_t when);

// ---- status reads ----
// "%02d/%02d/%02d %02d:%02d:%02d" of the cabinet clock; "" when not
// communicating.
std::string DeviceClockText(CLiaison& link);
bool IsDeviceReady(CLiaison& link);
int GetDeviceVersion(CLiaison& link);

} // namespace qel
