/*
 * Builds indented JSON text one element at a time. Every element goes through Key, which writes
 * the comma when a sibling came before, then a newline with two spaces per nesting level, then the
 * quoted key if one is given. Begin calls raise the depth and reset the comma state. End calls
 * lower the depth and close on a line of their own. Strings go through JsonEscape, and doubles are
 * printed with nine significant digits.
 */
#include "Json.h"

#include <cmath>
#include <cstdio>

namespace qelctl {

std::string JsonEscape(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
    case '"':
      out += "\\\"";
      break;
    case '\\':
      out += "\\\\";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    default:
      if (c < 0x20) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
      } else {
        out.push_back(static_cast<char>(c));
      }
    }
  }
  return out + "\"";
}

void JsonWriter::Key(const char* key) {
  if (needComma_) out_ += ",";
  out_ += "\n" + std::string(static_cast<size_t>(depth_) * 2, ' ');
  if (key) out_ += JsonEscape(key) + ": ";
  needComma_ = true;
}

JsonWriter& JsonWriter::BeginObject(const char* key) {
  // Only the outermost object of an empty writer skips Key, so the output does not start with a
  // newline. Every later object gets its separator and indentation.
  if (depth_ > 0 || !out_.empty()) Key(key);
  out_ += "{";
  ++depth_;
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  --depth_;
  out_ += "\n" + std::string(static_cast<size_t>(depth_) * 2, ' ') + "}";
  needComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::BeginArray(const char* key) {
  Key(key);
  out_ += "[";
  ++depth_;
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  // Closes the array exactly like an object, then overwrites the final '}' with ']', so arrays
  // share EndObject's newline and indentation.
  return EndObject(), out_.back() = ']', *this;
}

JsonWriter& JsonWriter::Value(const char* key, const std::string& utf8) {
  Key(key);
  out_ += JsonEscape(utf8);
  return *this;
}

JsonWriter& JsonWriter::Value(const char* key, int64_t v) {
  Key(key);
  out_ += std::to_string(v);
  return *this;
}

JsonWriter& JsonWriter::Value(const char* key, double v) {
  Key(key);
  if (!std::isfinite(v)) {
    out_ += "null";
  } else {
    // JSON numbers always use a decimal point, whatever the locale.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    // In a locale with a comma decimal separator, snprintf would print "1,5". The comma is turned
    // back into a point.
    for (char* p = buf; *p; ++p)
      if (*p == ',') *p = '.';
    out_ += buf;
  }
  return *this;
}

JsonWriter& JsonWriter::Bool(const char* key, bool v) {
  Key(key);
  out_ += v ? "true" : "false";
  return *this;
}

} // namespace qelctl
