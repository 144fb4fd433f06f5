#pragma once
// The location page's editing rules: the site's identification texts, the
// cabinet's Modbus address, the municipality with its département and
// coordinates (taken from a search result, never typed), the lamp types
// installed and the rated powers of the three units. The page edits copies
// and writes them into the record only when the user applies them.
//
// Record texts are Windows-1252; the coordinate texts are UTF-8, as shown.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/LampCatalogue.h"
#include "config/ConfigRecord.h"
#include "views/CommuneResult.h"

namespace qel {

// Widths of the page's edit boxes, in characters.
inline constexpr size_t kCabinetIdWidth = 19;
inline constexpr size_t kDeviceNameWidth = 10;
inline constexpr size_t kSiteNoteWidth = 63;
inline constexpr size_t kCommuneWidth = 63;
inline constexpr size_t kDepartementWidth = 39;
inline constexpr size_t kConfigNameWidth = 63;

// The unit power lists: unit 1 offers 3000 and 6000 W, units 2 and 3
// none (0 W), 3000 and 6000 W.
inline constexpr int kUnitCount = 3;
int UnitPowerChoiceCount(int unit);
uint16_t UnitPowerOfChoice(int unit, int choice);
// The choice showing `watts` (the first one when none does).
int UnitPowerChoiceOf(int unit, uint16_t watts);

// The address typed: its decimal value when it is a number from 1 to 247,
// else 1.
uint16_t SlaveAddressFromText(const std::string& text);

// Reads a coordinate text back ("43°36'00\" N"); false when it is not one.
bool ParseCoordinateText(const std::string& text, int& degrees, int& minutes, int& seconds,
                         char& letter);

class LocationModel {
public:
  // Fills the page from the record: the edits are dropped, the search
  // text cleared.
  void Fill(const ConfigRecord& rec, const LampCatalogue& lamps);
  // Writes the page into the record (in the order of the fields) and
  // clears the modified flag and the search text.
  void Apply(ConfigRecord& rec, const LampCatalogue& lamps);

  // Texts of the edit boxes (Windows-1252); each edit sets the flag.
  enum class Text { CabinetId, DeviceName, Address, SiteNote };
  void SetText(Text which, const std::string& cp1252);
  const std::string& GetText(Text which) const;
  const std::string& Commune() const { return commune_; }
  const std::string& Departement() const { return departement_; }
  const std::string& ConfigName() const { return configName_; }
  const std::string& LatitudeText() const { return latitude_; }
  const std::string& LongitudeText() const { return longitude_; }

  // The municipality chosen in the result list.
  void Choose(const CommuneResult& result);

  // Lamp types: the catalogue's names, and those installed.
  const std::vector<std::string>& Available() const { return available_; }
  const std::vector<std::string>& Installed() const { return installed_; }
  int AvailableRow() const { return availableRow_; }
  int InstalledRow() const { return installedRow_; }
  void SelectAvailable(int row);
  void SelectInstalled(int row);
  // Adding: only a name not installed yet (and one the record's 16-bit mask
  // can hold).
  bool CanAdd() const;
  bool Add();
  bool CanRemove() const;
  bool Remove();

  int UnitChoice(int unit) const { return unitChoice_[unit]; }
  void SetUnitChoice(int unit, int choice);

  bool Modified() const { return modified_; }

private:
  std::string cabinetId_, deviceName_, address_, siteNote_;
  std::string commune_, departement_, configName_;
  std::string latitude_, longitude_;
  std::vector<std::string> available_, installed_;
  int availableRow_ = -1, installedRow_ = -1;
  std::array<int, kUnitCount> unitChoice_{};
  bool modified_ = false;
};

} // namespace qel
