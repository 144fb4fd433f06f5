#pragma once
// The link's persistent connection parameters and the device list of a
// search, laid out byte for byte as prevConn.dat and info_grp.dat hold
// them: packed, little-endian, texts NUL-terminated in fixed fields.
#include <cstddef>
#include <cstdint>
#include <string>

#include "text/Format.h"

namespace qel {

// Connection kinds of the link.
inline constexpr int kKindSerial = 1;
inline constexpr int kKindIP = 2;
inline constexpr int kKindModem = 3;

inline constexpr int kMaxDevices = 12;
inline constexpr int kPhoneMaxChars = 12;

#pragma pack(push, 1)

// Direct serial line (18 bytes).
struct SerialBlock {
  uint8_t channel; // first number of "MBS0%d:%d"
  uint8_t slave;
  uint8_t com;
  uint32_t baud;
  char parity; // 'E', 'O' or 'N'
  uint8_t dataBits;
  uint8_t stopBits;
  uint32_t driverParam1;
  uint32_t driverParam2; // 0 is sent as "AUTO"
};

// Modem line (733 bytes).
struct ModemBlock {
  uint8_t channel;
  uint8_t slave;
  uint8_t com;
  uint32_t baud;
  char parity;
  uint8_t dataBits;
  uint8_t stopBits;
  uint32_t driverParam1;
  uint32_t driverParam2;
  char phone[13];      // at most 12 characters
  uint8_t flowControl; // 1 NONE, 2 RTS, 3 RTS-CTS, 0 none chosen
  uint8_t reserved;
  char modemName[200];
  char label[500];
};

// prevConn.dat (755 bytes).
struct ConnParams {
  SerialBlock serial;
  uint8_t ip[4];
  ModemBlock modem;
};

struct DeviceEntry {
  int32_t slave; // 0 = empty entry
  char name[33];
};

// What a device search found (477 bytes).
struct DeviceList {
  char description[33];
  DeviceEntry entries[kMaxDevices];
};

// One recent connection (1236 bytes).
struct RecentGroup {
  int32_t kind;
  ConnParams params;
  DeviceList devices;
};

#pragma pack(pop)

static_assert(sizeof(SerialBlock) == 18);
static_assert(sizeof(ModemBlock) == 733);
static_assert(sizeof(ConnParams) == 755);
static_assert(sizeof(DeviceEntry) == 37);
static_assert(sizeof(RecentGroup) == 1236);

// The defaults: COM1 at 19200 bit/s even parity; the IP address and the
// telephone number come from the settings Ligne/AdresseIP (default
// 192.168.1.100) and Ligne/Telephone (default empty: nothing is dialled
// until a number is entered).
void SetDefaultConnParams(ConnParams& p);

// prevConn.dat: false (and the defaults applied) when the file is missing,
// short, or its serial COM port byte is 0.
bool LoadConnParams(const std::string& path, ConnParams& p);
// Silent when the file cannot be written.
void SaveConnParams(const std::string& path, const ConnParams& p);

// A telephone number that may reach a line text: 1 to 12 characters among
// the digits, '*', '#', '+' and the dialling letters 'P', 'T', 'W' (pulse,
// tone, wait for the tone; lower case accepted). No comma (it separates the
// line text's fields) and no blank.
bool IsValidPhoneNumber(const std::string& number);
// The number with lower-case dialling letters raised; "" when invalid.
std::string NormalisePhoneNumber(const std::string& number);

// Copies at most size-1 bytes of `text` and a NUL.
void SetFieldText(char* field, size_t size, const std::string& text);

} // namespace qel
