// Decoding of the logbook registers and the walk over a downloaded logbook.
#include <gtest/gtest.h>

#include "LogbookFakes.h"
#include "TempDir.h"
#include "transfer/LogbookDecode.h"

namespace {

using qel::DailyRecord;
using qel::EventRecord;
using qeltest::LogbookBuilder;

// Base stamp for every record built here; later days add 86400 each.
constexpr uint32_t kDay = 1609459200; // 01/01/21 00:00:00 on the cabinet's clock

// Keeps a copy of each record WalkLogbook hands over, in arrival order, so the tests can check
// both order and counts.
struct Collected : qel::LogbookVisitor {
  void OnDailyRecord(const DailyRecord& r) override { days.push_back(r); }
  void OnEventRecord(const EventRecord& r) override { events.push_back(r); }
  std::vector<DailyRecord> days;
  std::vector<EventRecord> events;
};

TEST(LogbookDecode, DailyRecordScalesTheValuesAndKeepsTheirSign) {
  LogbookBuilder b;
  // The builder stores value k as k*1010 unless told otherwise; decoding divides by 1000, so -2500
  // gives -2.5, 2020 gives 2.02, 27270 gives 27.27 and the last raw 123456 gives 123.456.
  b.Day(kDay, 3, 123456, -2500);
  const DailyRecord r = qel::DecodeDailyRecord(b.words.data(), 0x0103);
  EXPECT_EQ(r.date, kDay);
  EXPECT_DOUBLE_EQ(r.values[0], -2.5);
  EXPECT_DOUBLE_EQ(r.values[1], 2.02);
  EXPECT_DOUBLE_EQ(r.values[26], 27.27);
  EXPECT_DOUBLE_EQ(r.last, 123.456);
  EXPECT_EQ(r.eventCount, 3);
}

TEST(LogbookDecode, OnlyVersion260StoresTheLastValueUnscaled) {
  LogbookBuilder b;
  // A negative last value keeps its sign through the two-register encoding; only version 260
  // leaves it unscaled, and its neighbours 259 and 261, as well as 0, still divide by 1000.
  b.Day(kDay, 0, -123456);
  for (const auto& [version, last] : std::vector<std::pair<int, double>>{
           {260, -123456.0}, {259, -123.456}, {261, -123.456}, {0, -123.456}}) {
    EXPECT_DOUBLE_EQ(qel::DecodeDailyRecord(b.words.data(), version).last, last) << version;
  }
}

TEST(LogbookDecode, EventRecordFieldsAndNegativeTimesCountAsZero) {
  LogbookBuilder b;
  // A start of -5 decodes as 0 while the end is kept as given; the three value fields divide by
  // 1000: -1234, 500 and 70000 give -1.234, 0.5 and 70.0.
  b.Event(7, -5, kDay + 60, 4, -1234, 500, 70000);
  const EventRecord e = qel::DecodeEventRecord(b.words.data());
  EXPECT_EQ(e.code, 7);
  EXPECT_EQ(e.start, 0);
  EXPECT_EQ(e.end, static_cast<int32_t>(kDay + 60));
  EXPECT_EQ(e.exceedances, 4);
  EXPECT_DOUBLE_EQ(e.value, -1.234);
  EXPECT_DOUBLE_EQ(e.minimum, 0.5);
  EXPECT_DOUBLE_EQ(e.maximum, 70.0);
}

TEST(LogbookDecode, EventNames) {
  // Codes 1 to 27 have names; 0, 28, 65535 and -1 all give "inconnu".
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "inconnu"},
      {1, "JDB_BYPASS_ON_MAITRE"},
      {10, "JDB_DEPASSE_COURANT_MAITRE 0"},
      {11, "JDB_DEPASSE_COURANT_ESCLAVE1"},
      {18, "JDB_MODIF_CONF"},
      {27, "JDB_PB_SURCHARGE_ESC2"},
      {28, "inconnu"},
      {65535, "inconnu"},
      {-1, "inconnu"},
  };
  for (const auto& [code, name] : cases)
    EXPECT_EQ(qel::EventName(code), name) << code;
}

// Each pass switches the process time zone through ScopedTz; the text must stay the same in all
// four zones, so the stamp is read as the cabinet's own clock fields. kDay + 3723 is one hour, two
// minutes and three seconds past kDay.
TEST(LogbookDecode, CabinetTimeShowsTheCabinetClockWhateverThePcZone) {
  // 28/03/21 02:30 does not exist in Paris (clocks jump to 03:00): the
  // cabinet's own fields are still shown as they are.
  const int64_t gapStamp = 1616898600;
  for (const char* tz : {"UTC", "Europe/Paris", "America/New_York", "Asia/Kolkata"}) {
    qeltest::ScopedTz zone(tz);
    EXPECT_EQ(qel::CabinetTimeText(kDay + 3723), "01/01/21  01:02:03") << tz;
    EXPECT_EQ(qel::CabinetTimeText(gapStamp), "28/03/21  02:30:00") << tz;
  }
}

TEST(LogbookDecode, CabinetTimeRaisesStampsBelowTheFloor) {
  // Any stamp below kLogTimeFloor, zero and negatives included, sets the corrupt flag and is
  // replaced by the fixed date with tm_year 99, tm_mon 11 and tm_mday 25; the floor itself is
  // accepted.
  for (int64_t stamp : {int64_t{0}, int64_t{-1}, qel::kLogTimeFloor - 1}) {
    bool corrupt = false;
    const std::tm tm = qel::CabinetTime(stamp, &corrupt);
    EXPECT_TRUE(corrupt) << stamp;
    EXPECT_EQ(tm.tm_year, 99);
    EXPECT_EQ(tm.tm_mon, 11);
    EXPECT_EQ(tm.tm_mday, 25);
    EXPECT_EQ(qel::CabinetTimeText(stamp), "25/12/99  00:00:00");
  }
  bool corrupt = false;
  qel::CabinetTime(qel::kLogTimeFloor, &corrupt);
  EXPECT_FALSE(corrupt);
}

TEST(LogbookWalk, HandsEveryRecordInOrder) {
  LogbookBuilder b;
  // Three days carrying 2, 0 and 1 events, each followed by its own events; the walk must hand
  // them over in this order and count each kind.
  b.Day(kDay, 2).Event(1, kDay + 10, kDay + 20, 2).Event(2, kDay + 30, 0, 1);
  b.Day(kDay + 86400, 0);
  b.Day(kDay + 2 * 86400, 1).Event(3, kDay + 40, kDay + 50, 3);
  Collected c;
  const qel::LogbookWalk walk = qel::WalkLogbook(b.words, 0x0103, c);
  EXPECT_FALSE(walk.corrupt);
  EXPECT_FALSE(walk.truncated);
  ASSERT_EQ(c.days.size(), 3u);
  EXPECT_EQ(c.days[2].date, kDay + 2 * 86400);
  ASSERT_EQ(c.events.size(), 3u);
  EXPECT_EQ(c.events[1].code, 2);
  EXPECT_EQ(c.events[2].code, 3);
  EXPECT_EQ(walk.dailyRecords, 3u);
  EXPECT_EQ(walk.eventRecords, 3u);
}

TEST(LogbookWalk, AnImpossibleEventCountEndsTheWalkAfterItsDay) {
  // Every count here is above 20 (-1 is stored as 0xFFFF); the bad day is still handed over but
  // the walk ends there, so the 21 events after it and the third day are never seen. This is
  // corruption, not truncation, since registers remain.
  for (int16_t count : {int16_t{21}, int16_t{-1}, int16_t{0x7FFF}}) {
    LogbookBuilder b;
    b.Day(kDay, 1).Event(1, kDay + 1, kDay + 2, 2);
    b.Day(kDay + 86400, count);
    for (int i = 0; i < 21; ++i)
      b.Event(5, kDay + 1, kDay + 2, 2);
    b.Day(kDay + 2 * 86400, 0);
    Collected c;
    const qel::LogbookWalk walk = qel::WalkLogbook(b.words, 0x0103, c);
    EXPECT_TRUE(walk.corrupt) << count;
    EXPECT_FALSE(walk.truncated) << count;
    EXPECT_EQ(c.days.size(), 2u) << count;
    EXPECT_EQ(c.events.size(), 1u) << count;
  }
}

TEST(LogbookWalk, TwentyEventsAreStillADay) {
  LogbookBuilder b;
  // Twenty events is the largest count the walk accepts.
  b.Day(kDay, 20);
  for (int i = 0; i < 20; ++i)
    b.Event(5, kDay + 1, kDay + 2, 2);
  Collected c;
  EXPECT_FALSE(qel::WalkLogbook(b.words, 0x0103, c).corrupt);
  EXPECT_EQ(c.events.size(), 20u);
}

TEST(LogbookWalk, SuspectDaysMarkCorruptButTheWalkGoesOn) {
  struct Case {
    const char* what;
    uint32_t date;
    int32_t firstRaw;
    bool corrupt;
  };
  // A date below the floor, or a first raw value below -100000 (-100.0 once scaled), marks the
  // logbook corrupt, yet both days and the event are still delivered.
  const Case cases[] = {
      {"date 0", 0, 1010, true},
      {"date below the floor", static_cast<uint32_t>(qel::kLogTimeFloor - 1), 1010, true},
      {"date at the floor", static_cast<uint32_t>(qel::kLogTimeFloor), 1010, false},
      {"first value below -100", kDay, -100001, true},
      {"first value -100", kDay, -100000, false},
  };
  for (const Case& k : cases) {
    LogbookBuilder b;
    b.Day(k.date, 1, 0, k.firstRaw).Event(4, kDay + 5, kDay + 6, 2);
    b.Day(kDay + 86400, 0);
    Collected c;
    EXPECT_EQ(qel::WalkLogbook(b.words, 0x0103, c).corrupt, k.corrupt) << k.what;
    EXPECT_EQ(c.days.size(), 2u) << k.what;
    EXPECT_EQ(c.events.size(), 1u) << k.what;
  }
}

TEST(LogbookWalk, EventTimesBelowTheFloorMarkCorruptUnlessTheEndIsNotShown) {
  struct Case {
    int32_t start, end;
    int16_t exceedances;
    bool corrupt;
  };
  // An end of 0 passes only when there was a single exceedance, which has no end of its own; a
  // start below the floor always marks corrupt, and 0 exceedances with both times at kDay passes.
  const Case cases[] = {
      {static_cast<int32_t>(kDay), 0, 1, false}, // seen once: no end of its own
      {static_cast<int32_t>(kDay), 0, 2, true},
      {0, static_cast<int32_t>(kDay), 2, true},
      {-7, static_cast<int32_t>(kDay), 1, true},
      {static_cast<int32_t>(kDay), static_cast<int32_t>(kDay), 0, false},
  };
  for (const Case& k : cases) {
    LogbookBuilder b;
    b.Day(kDay, 1).Event(9, k.start, k.end, k.exceedances);
    Collected c;
    EXPECT_EQ(qel::WalkLogbook(b.words, 0x0103, c).corrupt, k.corrupt)
        << k.start << " " << k.end << " " << k.exceedances;
  }
}

TEST(LogbookWalk, ARecordCutShortByTheEndOfTheRegistersIsNotDecoded) {
  LogbookBuilder full;
  full.Day(kDay, 5);
  for (int i = 0; i < 5; ++i)
    full.Event(8, kDay + 1, kDay + 2, 2);
  full.Day(kDay + 86400, 0);
  // A day is 59 registers and an event 12, so the image is 59, then 5 * 12 = 60, then 59.
  ASSERT_EQ(full.words.size(), 59u + 60u + 59u);

  struct Case {
    size_t count;
    size_t days, events;
    bool truncated;
  };
  // 58 registers cut the first day, so nothing is decoded; 59 gives the day alone; 70 is one
  // register short of the first event and 71 = 59 + 12 completes it; 119 ends exactly after the
  // fifth event, so it is not truncated; 121 holds two registers of the next day; 178 is the whole
  // image.
  const Case cases[] = {
      {0, 0, 0, false},  {58, 0, 0, true},   {59, 1, 0, true},   {70, 1, 0, true},
      {71, 1, 1, true},  {118, 1, 4, true},  {119, 1, 5, false}, {121, 1, 5, true},
      {177, 1, 5, true}, {178, 2, 5, false},
  };
  for (const Case& k : cases) {
    // The registers past the count hold garbage that must never be read:
    // the walk only sees the span.
    std::vector<uint16_t> words(full.words.begin(),
                                full.words.begin() + static_cast<ptrdiff_t>(k.count));
    Collected c;
    // The walk gets only the copied span, so any record reaching past its end counts as truncated,
    // and truncation also marks the walk corrupt.
    const qel::LogbookWalk walk = qel::WalkLogbook(words, 0x0103, c);
    EXPECT_EQ(walk.truncated, k.truncated) << k.count;
    EXPECT_EQ(walk.corrupt, k.truncated) << k.count;
    EXPECT_EQ(c.days.size(), k.days) << k.count;
    EXPECT_EQ(c.events.size(), k.events) << k.count;
  }
}

} // namespace
