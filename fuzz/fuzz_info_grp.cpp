// info_grp.dat: the recent connections. Whatever loads is listed within
// its slots and saves back unchanged.
#include <cstring>

#include "FuzzSupport.h"
#include "link/DeviceListModel.h"
#include "link/LineTexts.h"
#include "link/RecentGroups.h"
#include "text/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = qelfuzz::WriteInput("info_grp.dat", data, size);
  qel::RecentGroups groups(path);
  if (!groups.LoadGroups()) {
    FUZZ_CHECK(groups.GetGroupCount() == 0);
    return 0;
  }
  FUZZ_CHECK(size == qel::kGroupFileSize);
  FUZZ_CHECK(groups.GetGroupCount() >= 0 && groups.GetGroupCount() <= qel::kMaxRecentGroups);
  for (int i = 0; i < groups.GetGroupCount(); ++i) {
    qel::RecentGroup g;
    FUZZ_CHECK(groups.GetGroup(i, g));
    (void)qel::FieldText(g.devices.description, sizeof g.devices.description);
    for (const qel::DeviceEntry& e : g.devices.entries)
      // The device list's line for it, as the recent connections show it.
      FUZZ_CHECK(qel::DeviceLineText(e, 0).size() <= sizeof e.name + 40);
  }
  groups.SaveGroups();
  FUZZ_CHECK(qelfuzz::ReadWhole(path) == std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
