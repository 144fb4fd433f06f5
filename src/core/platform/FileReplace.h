#pragma once
// Replacing a file without ever leaving it half written: the new content
// goes to a temporary file beside it, which is then renamed over it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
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

// A temporary beside `target` (".NAME.XXXXXX") opened for writing, its
// path in `tmpPath`; nullptr on failure.
std::FILE* OpenTemporaryBeside(const std::string& target, std::string& tmpPath);
// Flushes `file` to disk and closes it; false when something written was
// lost, and the temporary is then removed.
bool FinishTemporary(std::FILE* file, const std::string& tmpPath);

// Renames `tmpA` over `targetA`, then `tmpB` over `targetB`: both or
// neither. When the second rename fails the first target gets its previous
// content back (or is removed when it did not exist) and both temporaries
// are removed. The folders are synced.
bool ReplacePair(const std::string& tmpA, const std::string& targetA, const std::string& tmpB,
                 const std::string& targetB);

// Removes what an interrupted replace of `target` left in its folder
// (".NAME.XXXXXX").
void RemoveStaleTemporaries(const std::string& target);

// Flushes the folder entry changes (renames) of the folder of `path`.
bool SyncFolderOf(const std::string& path);

} // namespace qel
