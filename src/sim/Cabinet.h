#pragma once
// One simulated cabinet behind a slave number: its register map, its
// logbook served as file records, and its device identification.
//   100..125   status block          1000..1041  measure block
//   1500..1520 third block           2000..4451  configuration image
//   8000..8001 logbook length (32-bit count of registers)
#include <string>
#include <vector>

#include "Logbook.h"
#include "StatusBlock.h"
#include "config/ConfigRecord.h"
#include "modbus/Pdu.h"

namespace qelsim {

inline constexpr int kConfigFirst = 2000;
inline constexpr int kConfigCount = 2452;

// How a device answers the identification request: as a KAVRO, as
// another product of the range (fifth object "KAVRO2"), or with only its
// first five objects.
enum class Identity { Kavro, OtherProduct, ShortAnswer };

class Cabinet {
public:
  Cabinet(int slave, const LogbookOptions& logbook, double now);

  int slave() const { return slave_; }
  // The configuration as a record in memory order, and back.
  void SetConfig(const qel::ConfigRecord& record);
  qel::ConfigRecord Config() const;
  // The never-configured image: erased memory, all bytes 255.
  void SetBlankConfig();
  void SetIdentity(Identity identity) { identity_ = identity; }

  // 0, or the Modbus exception code to answer with.
  uint8_t Read(uint16_t start, uint16_t count, double now, std::vector<uint16_t>& out) const;
  uint8_t Write(uint16_t start, const std::vector<uint16_t>& values, double now);
  uint8_t ReadFile(const qel::modbus::FileSubRequest& sub, std::vector<uint16_t>& out) const;
  uint8_t Identification(uint8_t readCode, uint8_t objectId,
                         std::vector<qel::modbus::DeviceObject>& out) const;

  const std::vector<uint16_t>& Logbook() const { return logbook_.Registers(); }
  int resets() const { return resets_; }

private:
  int slave_;
  double startedAt_;
  uint16_t version_;
  StatusBlock status_;
  std::vector<uint16_t> config_; // registers 2000..4451
  CabinetLogbook logbook_;
  int resets_ = 0;
  Identity identity_ = Identity::Kavro;
};

} // namespace qelsim
