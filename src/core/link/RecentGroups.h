#pragma once
// The list of up to ten recent connections, kept in info_grp.dat: a
// 4-byte count followed by ten 1236-byte slots (12,364 bytes in all).
// Every change reloads the file, changes it and writes it back whole.
#include <string>

#include "link/ConnParams.h"

namespace qel {

inline constexpr int kMaxRecentGroups = 10;
inline constexpr size_t kGroupFileSize = 4 + kMaxRecentGroups * sizeof(RecentGroup);
static_assert(kGroupFileSize == 12364);

class RecentGroups {
public:
  explicit RecentGroups(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  // Reads the file whole; any other size resets the list (count 0, saved).
  bool LoadGroups();
  // Writes the 12,364 bytes; silent on failure.
  void SaveGroups();
  // Count 0 (in memory).
  void ClearGroups();
  // Count 0, saved.
  void ResetGroups();
  // Appends `entry`; with ten entries the oldest is dropped.
  void AddGroup(const RecentGroup& entry);
  bool GetGroup(int index, RecentGroup& entry);
  void RemoveGroup(int index);
  int GetGroupCount() const { return count_; }
  // Removes every entry whose description equals `description`.
  void RemoveDescription(const std::string& description);

private:
  std::string path_;
  int32_t count_ = 0;
  RecentGroup slots_[kMaxRecentGroups]{};
};

} // namespace qel
