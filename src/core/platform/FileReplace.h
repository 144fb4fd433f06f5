#pragma once
// Replacing a file without ever leaving it half written: the new content
// goes to a temporary file beside it, which is then renamed over it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace qel {

// Writes `size` bytes to a new temporary file in the folder of `target`
// (same permissions as `target` when it exists, 0644 otherwise) and flushes
// it to disk. Returns its path, or an empty string on failure (nothing left
// behind).
std::string WriteTemporaryBeside(const std::string& target, const uint8_t* data, size_t size);

// Replaces `target` with `bytes` through a temporary file. False when
// anything fails; `target` is then as it was.
bool ReplaceFile(const std::string& target, const std::string& bytes);

} // namespace qel
