/*
 * Keeps the recent-groups list as a fixed-size binary image on disk mirrored in count_ and slots_.
 * Every public change first reloads the file with LoadGroups, edits the in-memory copy, then
 * writes the whole image back with SaveGroups. A file of the wrong size, or one whose count lies
 * outside 0..kMaxRecentGroups, is replaced on disk by an empty list.
 */
#include "link/RecentGroups.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/FileReplace.h"

namespace qel {

bool RecentGroups::LoadGroups() {
  // One byte larger than the file, so a longer file reads kGroupFileSize + 1 bytes and fails the
  // exact-size test below.
  std::vector<uint8_t> data(kGroupFileSize + 1);
  size_t n = 0;
  if (FILE* f = std::fopen(path_.c_str(), "rb")) {
    n = std::fread(data.data(), 1, data.size(), f);
    std::fclose(f);
  }
  int32_t count = -1;
  // count stays -1 unless exactly kGroupFileSize bytes were read, so a missing, short or long file
  // all lead to a reset.
  if (n == kGroupFileSize) std::memcpy(&count, data.data(), 4);
  if (count < 0 || count > kMaxRecentGroups) {
    ResetGroups();
    return false;
  }
  count_ = count;
  std::memcpy(slots_, data.data() + 4, sizeof slots_);
  return true;
}

void RecentGroups::SaveGroups() {
  std::string bytes(reinterpret_cast<const char*>(&count_), 4);
  bytes.append(reinterpret_cast<const char*>(slots_), sizeof slots_);
  ReplaceFile(path_, bytes);
}

void RecentGroups::ClearGroups() {
  count_ = 0;
}

void RecentGroups::ResetGroups() {
  ClearGroups();
  SaveGroups();
}

void RecentGroups::AddGroup(const RecentGroup& entry) {
  if (!LoadGroups()) count_ = 0;
  if (count_ < kMaxRecentGroups) {
    slots_[count_++] = entry;
  } else {
    // Full list: slots 1..9 move down one, dropping slot 0 (the oldest), and the new entry takes
    // the last slot.
    std::memmove(&slots_[0], &slots_[1], (kMaxRecentGroups - 1) * sizeof(RecentGroup));
    slots_[kMaxRecentGroups - 1] = entry;
  }
  SaveGroups();
}

bool RecentGroups::GetGroup(int index, RecentGroup& entry) {
  LoadGroups();
  if (index < 0 || index >= count_) return false;
  entry = slots_[index];
  return true;
}

void RecentGroups::RemoveGroup(int index) {
  LoadGroups();
  if (index < 0 || index >= count_) return;
  // For the last entry (index == count_ - 1) this moves zero bytes.
  std::memmove(&slots_[index], &slots_[index + 1],
               static_cast<size_t>(count_ - index - 1) * sizeof(RecentGroup));
  --count_;
  SaveGroups();
}

void RecentGroups::RemoveDescription(const std::string& description) {
  LoadGroups();
  // Walks from the end so the shift done by RemoveGroup never skips an entry; RemoveGroup reloads
  // the file SaveGroups has just written, so its view matches this loop's.
  for (int i = count_ - 1; i >= 0; --i)
    if (FieldText(slots_[i].devices.description, sizeof slots_[i].devices.description) ==
        description)
      RemoveGroup(i);
}

} // namespace qel
