/*
 * Serializes the account map into a little-endian object archive and parses it back strictly.
 * Put16, Put32 and PutString append fields to a growing string, and EncodeAccounts writes a count
 * and then, for each account, its key, a class header and the CUser fields. DecodeAccounts walks
 * the same layout through Reader, whose getters report short data instead of reading past the end,
 * and gives up at the first mismatch.
 */
#include "users/PasswordFile.h"

#include <cstdint>

namespace qel {
namespace {

// Introduces the class description (schema, name length, name) written only before the first
// object.
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassRef = 0x8001; // the first (only) class of the archive
constexpr const char* kClassName = "CUser";

// Low byte first: Put16(out, 0x1234) appends 0x34 then 0x12.
void Put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

// Low half first, so the whole 32-bit value is little-endian as well.
void Put32(std::string& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

// Three length forms, matched by Reader::String: one byte below 255; 0xFF then 16 bits below
// 65534; 0xFF, 0xFFFF then 32 bits. A 300-byte string is prefixed FF 2C 01.
void PutString(std::string& out, const std::string& s) {
  if (s.size() < 255) {
    out.push_back(static_cast<char>(s.size()));
  } else if (s.size() < 65534) {
    out.push_back('\xFF');
    Put16(out, static_cast<uint16_t>(s.size()));
  } else {
    out.push_back('\xFF');
    Put16(out, 0xFFFF);
    Put32(out, static_cast<uint32_t>(s.size()));
  }
  out += s;
}

// Reads a borrowed buffer that must outlive it; each getter returns false on short data, and every
// caller abandons decoding at the first false.
class Reader {
public:
  explicit Reader(const std::string& b) : b_(b) {}
  bool U8(uint8_t& v) {
    if (left() < 1) return false;
    v = static_cast<uint8_t>(b_[pos_++]);
    return true;
  }
  bool U16(uint16_t& v) {
    if (left() < 2) return false;
    const auto lo = static_cast<uint8_t>(b_[pos_]);
    const auto hi = static_cast<uint8_t>(b_[pos_ + 1]);
    pos_ += 2;
    v = static_cast<uint16_t>(lo | (hi << 8));
    return true;
  }
  bool U32(uint32_t& v) {
    uint16_t lo = 0, hi = 0;
    // Checking all four bytes first means a failure consumes neither half.
    if (left() < 4 || !U16(lo) || !U16(hi)) return false;
    v = lo | (static_cast<uint32_t>(hi) << 16);
    return true;
  }
  bool String(std::string& s) {
    uint8_t b;
    if (!U8(b)) return false;
    uint32_t len = b;
    // A first byte of 0xFF means the length follows in 16 bits, or in 32 bits after 0xFFFF.
    if (b == 0xFF) {
      uint16_t w;
      if (!U16(w)) return false;
      len = w;
      if (w == 0xFFFF && !U32(len)) return false;
      if (w == 0xFFFE) return false; // wide-character strings are never written
    }
    if (len > left()) return false; // never trust a length beyond the data
    s.assign(b_, pos_, len);
    pos_ += len;
    return true;
  }
  // pos_ never passes the end, since every advance is checked against left().
  size_t left() const { return b_.size() - pos_; }

private:
  const std::string& b_;
  size_t pos_ = 0;
};

} // namespace

// Counts below 0xFFFF take two bytes; larger ones write 0xFFFF and then the 32-bit count. Accounts
// come out in the map's key order.
std::string EncodeAccounts(const UserMap& users) {
  std::string out;
  if (users.size() < 0xFFFF) {
    Put16(out, static_cast<uint16_t>(users.size()));
  } else {
    Put16(out, 0xFFFF);
    Put32(out, static_cast<uint32_t>(users.size()));
  }
  bool first = true;
  for (const auto& [key, user] : users) {
    PutString(out, key);
    // The first object carries the full header: tag, schema, length 5 and the five bytes of
    // kClassName without a terminator.
    if (first) {
      Put16(out, kNewClassTag);
      Put16(out, CUser::kSchema);
      Put16(out, 5);
      out += kClassName;
      first = false;
    } else {
      Put16(out, kClassRef);
    }
    PutString(out, user.name);
    Put32(out, user.level);
    Put16(out, user.passwordHash);
  }
  return out;
}

std::optional<UserMap> DecodeAccounts(const std::string& bytes) {
  Reader r(bytes);
  uint16_t count16;
  if (!r.U16(count16)) return std::nullopt;
  uint32_t count = count16;
  // 0xFFFF escapes to a 32-bit count, as EncodeAccounts writes it.
  if (count16 == 0xFFFF && !r.U32(count)) return std::nullopt;
  // Each account takes at least 10 bytes: a count beyond what the file can
  // hold is corrupt, and must not drive the loop.
  if (count > r.left() / 10) return std::nullopt;
  UserMap users;
  for (uint32_t i = 0; i < count; ++i) {
    std::string key;
    if (!r.String(key)) return std::nullopt;
    uint16_t tag;
    if (!r.U16(tag)) return std::nullopt;
    // Only the first object may and must carry the full header, with this exact schema and class
    // name; every later one a bare reference.
    if (i == 0) {
      uint16_t schema, nameLength;
      if (tag != kNewClassTag || !r.U16(schema) || schema != CUser::kSchema || !r.U16(nameLength) ||
          nameLength != 5 || r.left() < 5)
        return std::nullopt;
      std::string cls;
      for (int k = 0; k < 5; ++k) {
        uint8_t c = 0;
        if (!r.U8(c)) return std::nullopt;
        cls.push_back(static_cast<char>(c));
      }
      if (cls != kClassName) return std::nullopt;
    } else if (tag != kClassRef) {
      return std::nullopt;
    }
    CUser u;
    if (!r.String(u.name) || !r.U32(u.level) || !r.U16(u.passwordHash)) return std::nullopt;
    // Two accounts under one name cannot both be kept: such a file is not
    // one this program wrote, and taking it would silently drop one.
    if (!users.emplace(std::move(key), std::move(u)).second) return std::nullopt;
  }
  // Bytes left after the last account make the whole file invalid.
  if (r.left() != 0) return std::nullopt;
  return users;
}

} // namespace qel
