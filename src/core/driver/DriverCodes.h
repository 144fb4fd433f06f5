#pragma once
// Result codes of the driver's calls. The link relies on 0 (success) and
// 3 (time-out); the others tell a technician what went wrong.
namespace qel::driver {

inline constexpr int kOk = 0;
inline constexpr int kNotConnected = 1; // no line set up (Connect/SetModbusDriverConf)
inline constexpr int kLineError = 2;    // device or socket error, peer gone
inline constexpr int kTimeout = 3;      // no complete answer in time
inline constexpr int kBadCrc = 4;       // RTU frame with a wrong CRC
inline constexpr int kMalformed = 5;    // answer whose counts disagree with its bytes
inline constexpr int kMismatch = 6;     // answer to another request or from another slave
inline constexpr int kBadArgument = 7;  // request refused before sending
inline constexpr int kNoRequest = 8;    // GetModbusResponse without a request
// An exception answer: kExceptionBase + the exception code (0x81 for
// illegal function, 0x82 illegal data address, ...).
inline constexpr int kExceptionBase = 0x80;

} // namespace qel::driver
