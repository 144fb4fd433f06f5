// The logbook as registers read from a cabinet: the walk never reads past
// the registers received (they are copied to a buffer of exactly that
// size), and the export names only days that were read.
#include <cstdio>
#include <ctime>
#include <set>
#include <vector>

#include "FuzzSupport.h"
#include "config/ConfigRecord.h"
#include "transfer/LogbookDecode.h"
#include "transfer/LogbookExport.h"

namespace {

// Counts what the walk hands over and writes it as the export does.
class Recorder : public qel::LogbookVisitor {
public:
  Recorder(std::FILE* daily, std::FILE* events) : writer_(daily, events) {}
  void OnDailyRecord(const qel::DailyRecord& r) override {
    dates.push_back(r.date);
    writer_.OnDailyRecord(r);
  }
  void OnEventRecord(const qel::EventRecord& r) override {
    ++events;
    writer_.OnEventRecord(r);
  }
  std::vector<uint32_t> dates;
  size_t events = 0;

private:
  qel::LogbookFileWriter writer_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int version = data[0] * 3; // below, at and above the versions that change the layout
  ++data;
  --size;
  std::vector<uint16_t> registers(size / 2);
  for (size_t i = 0; i < registers.size(); ++i)
    registers[i] = static_cast<uint16_t>(data[2 * i] << 8 | data[2 * i + 1]);
  // The days a record of the logbook could start with: any register pair.
  std::set<uint32_t> pairs;
  for (size_t i = 0; i + 1 < registers.size(); ++i)
    pairs.insert(static_cast<uint32_t>(registers[i]) << 16 | registers[i + 1]);

  static char dailyText[1 << 16], eventsText[1 << 16];
  std::FILE* daily = fmemopen(dailyText, sizeof dailyText, "w");
  std::FILE* events = fmemopen(eventsText, sizeof eventsText, "w");
  Recorder recorder(daily, events);
  const qel::LogbookWalk walk = qel::WalkLogbook(registers, version, recorder);
  std::fclose(daily);
  std::fclose(events);

  FUZZ_CHECK(walk.dailyRecords == recorder.dates.size());
  FUZZ_CHECK(walk.eventRecords == recorder.events);
  FUZZ_CHECK(walk.dailyRecords * qel::kDailyRecordWords +
                 walk.eventRecords * qel::kEventRecordWords <=
             registers.size());
  for (uint32_t date : recorder.dates)
    FUZZ_CHECK(pairs.count(date) == 1);
  if (walk.truncated) FUZZ_CHECK(walk.corrupt);
  return 0;
}
