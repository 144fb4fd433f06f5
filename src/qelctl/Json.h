/*
 * Chainable writer: each method returns the writer, and a null key writes a bare value, as array
 * elements need. The caller must pair every Begin with its End. str() returns the text accumulated
 * so far.
 */
#pragma once
// Minimal JSON writer for qelctl's --json outputs (UTF-8 texts).
#include <cstdint>
#include <string>

namespace qelctl {

class JsonWriter {
public:
  JsonWriter& BeginObject(const char* key = nullptr);
  JsonWriter& EndObject();
  JsonWriter& BeginArray(const char* key = nullptr);
  JsonWriter& EndArray();
  JsonWriter& Value(const char* key, const std::string& utf8);
  JsonWriter& Value(const char* key, const char* utf8) { return Value(key, std::string(utf8)); }
  JsonWriter& Value(const char* key, int64_t v);
  JsonWriter& Value(const char* key, int v) { return Value(key, static_cast<int64_t>(v)); }
  JsonWriter& Value(const char* key, unsigned v) { return Value(key, static_cast<int64_t>(v)); }
  JsonWriter& Value(const char* key, double v);
  JsonWriter& Bool(const char* key, bool v);
  const std::string& str() const { return out_; }

private:
  void Key(const char* key);
  std::string out_;
  // True once an element has been written at the current level, so that the next element is
  // preceded by a comma.
  bool needComma_ = false;
  // Current nesting level. Each level indents by two spaces.
  int depth_ = 0;
};

std::string JsonEscape(const std::string& utf8);

} // namespace qelctl
