/*
 * Tests the period editors and the calendars built from their records. SpecialProgramDates keeps
 * dated or yearly days of one special program and writes them into free devicePeriods records.
 * ContactorRanges keeps date ranges of a contactor program and writes them into contactorPeriods
 * once they pass an overlap check. DeviceDayTable and ContactorDayTable expand those records into
 * a month-by-day program table for a year, and the button helpers give each program's label and
 * colour. Editors are used as Open, edits, then Ok, which writes the record or reports a message
 * through the UI and writes nothing.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "../energy/RecordingUi.h"
#include "PackedValue.h"
#include "ParisRecord.h"
#include "TempDir.h"
#include "schedule/ContactorRanges.h"
#include "schedule/CycleProperties.h"
#include "schedule/PeriodCalendar.h"
#include "schedule/SpecialProgramDates.h"

namespace qel {
namespace {

using qeltest::ParisRecord;

class PeriodsTest : public testing::Test {
protected:
  // Dates are stored as local midnights, so the zone is pinned before the record is built.
  qeltest::ScopedTz tz_{"Europe/Paris"};
  ConfigRecord rec_ = ParisRecord();
  std::time_t Day(int y, int m, int d) { return MakeLocalTime(y, m, d); }
  // Writes a contactor period directly into a slot. Its activeDate equals the start when active
  // and 0 otherwise, and everyYear is stored as 0 or 1.
  void AddContactor(int slot, int program, std::time_t start, std::time_t end, bool active = true,
                    bool everyYear = false) {
    ContactorPeriod& c = rec_.contactorPeriods[slot];
    c.program = static_cast<int16_t>(program);
    c.startDate = static_cast<uint32_t>(start);
    c.endDate = static_cast<uint32_t>(end);
    c.activeDate = active ? c.startDate : 0;
    c.everyYear = everyYear ? 1 : 0;
  }
};

TEST_F(PeriodsTest, DeviceCalendarSingleAndYearlyDates) {
  SpecialProgramDates d;
  d.Open(rec_, 2);
  d.active = true;
  ASSERT_TRUE(d.Add(Day(2025, 7, 14)));
  ASSERT_TRUE(d.Add(Day(2025, 12, 25)));
  d.Select(1);
  // Selection 1 is 25/12, which becomes a yearly entry, while 14/07 stays in 2025 only.
  d.MakeEveryYear();
  ASSERT_TRUE(d.Ok(rec_));
  for (int year = 2000; year <= 2036; ++year) {
    const DayTable t = DeviceDayTable(rec_, year);
    // Tables are indexed from 0, so [11][24] is 25 December and [6][13] is 14 July.
    EXPECT_EQ(t[11][24], 2) << year;
    EXPECT_EQ(t[6][13], year == 2025 ? 2 : 0) << year;
  }
  const DayTable t = DeviceDayTable(rec_, 2025);
  // The special day, a plain weekday and a Sunday each get their own colour, and impossible dates
  // such as 30 February and 31 April give no value.
  EXPECT_EQ(DeviceDayColour(rec_, t, 2025, 7, 14), std::optional<uint32_t>(0xAD2DCF));
  EXPECT_EQ(DeviceDayColour(rec_, t, 2025, 7, 15), std::optional<uint32_t>(0xE1B999)); // Tuesday
  EXPECT_EQ(DeviceDayColour(rec_, t, 2025, 7, 13), std::optional<uint32_t>(0xB34F00)); // Sunday
  EXPECT_EQ(DeviceDayColour(rec_, t, 2025, 2, 30), std::nullopt);
  EXPECT_EQ(DeviceDayColour(rec_, t, 2025, 4, 31), std::nullopt);
}

TEST_F(PeriodsTest, LaterRecordWinsTheSameDay) {
  // Programs 3 and 5 both claim 1 May; the one saved last, program 5, is what the table shows.
  for (int n : {3, 5}) {
    SpecialProgramDates d;
    d.Open(rec_, n);
    d.active = true;
    d.Add(Day(2026, 5, 1));
    ASSERT_TRUE(d.Ok(rec_));
  }
  EXPECT_EQ(DeviceDayTable(rec_, 2026)[4][0], 5);
}

TEST_F(PeriodsTest, SpecialProgramDatesListOrderAndButtons) {
  SpecialProgramDates d;
  d.Open(rec_, 1);
  EXPECT_EQ(d.name, "Programme 1");
  ASSERT_TRUE(d.Add(Day(2026, 8, 15)));
  ASSERT_TRUE(d.Add(Day(2026, 1, 1)));
  ASSERT_TRUE(d.Add(Day(2026, 5, 8)));
  // A time later on an already listed day counts as the same day.
  EXPECT_FALSE(d.CanAdd(MakeLocalTime(2026, 5, 8, 14, 30))); // same day
  EXPECT_FALSE(d.Add(Day(2026, 5, 8)));
  ASSERT_EQ(d.Entries().size(), 3u);
  // Entries are listed by date, not in the order they were added.
  EXPECT_EQ(SpecialProgramDates::Label(d.Entries()[0]), "01/01/2026");
  EXPECT_EQ(SpecialProgramDates::Label(d.Entries()[2]), "15/08/2026");
  d.Select(2);
  d.MakeEveryYear();
  EXPECT_EQ(SpecialProgramDates::Label(d.Entries()[d.Selection()]), "15/08 tous les ans");
  EXPECT_FALSE(d.CanMakeEveryYear());
  d.Select(0);
  // Yearly entries follow the dated ones, ordered by day in the year, giving 08/05/2026, 01/01
  // yearly, then 15/08 yearly.
  d.MakeEveryYear(); // 01/01 goes before 15/08 among the yearly entries
  EXPECT_EQ(SpecialProgramDates::Label(d.Entries()[1]), "01/01 tous les ans");
  EXPECT_EQ(SpecialProgramDates::Label(d.Entries()[0]), "08/05/2026");
  d.Select(2);
  // Deleting the last row moves the selection to the row before it.
  d.Delete(); // last one: the previous takes the selection
  EXPECT_EQ(d.Selection(), 1);
  d.Select(0);
  d.Delete();
  // Deleting row 0 keeps row 0 selected, now the entry that moved up; deleting the only entry
  // leaves -1.
  EXPECT_EQ(d.Selection(), 0);
  d.Delete();
  EXPECT_EQ(d.Selection(), -1);
}

TEST_F(PeriodsTest, SpecialProgramDatesOkStorage) {
  qeltest::RecordingUi ui;
  // A record of program 4 sits in slot 0 and must survive; the new dates go into the free slots
  // after it.
  rec_.devicePeriods[0] = {4, 0, static_cast<uint32_t>(Day(2026, 3, 3)), 0}; // another program
  SpecialProgramDates d;
  d.Open(rec_, 6);
  d.Add(Day(2026, 6, 21));
  d.Add(Day(2026, 6, 1));
  d.name = "   ";
  // A name of spaces only is refused with one message, and no date is written.
  EXPECT_FALSE(d.Ok(rec_));
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(qeltest::V(rec_.devicePeriods[1].program), 0);
  d.name = "  Fête de la musique et autres";
  d.active = false;
  ASSERT_TRUE(d.Ok(rec_));
  // Leading spaces are dropped and the name is cut to 19 characters.
  EXPECT_STREQ(rec_.specialPrograms[5].name, "F\xEAte de la musique "); // 19 characters
  EXPECT_EQ(qeltest::V(rec_.devicePeriods[0].program), 4);
  EXPECT_EQ(qeltest::V(rec_.devicePeriods[1].program), 6);
  // Dates are written in date order: 1 June in slot 1, 21 June in slot 2, with activeDate 0
  // because the program was saved inactive.
  EXPECT_EQ(uint32_t{rec_.devicePeriods[1].date}, static_cast<uint32_t>(Day(2026, 6, 1)));
  EXPECT_EQ(qeltest::V(rec_.devicePeriods[1].activeDate), 0u);
  EXPECT_EQ(qeltest::V(rec_.devicePeriods[2].date), static_cast<uint32_t>(Day(2026, 6, 21)));
  // Reopened: inactive, same two dates; the button is grey.
  SpecialProgramDates again;
  again.Open(rec_, 6);
  EXPECT_FALSE(again.active);
  EXPECT_EQ(again.Entries().size(), 2u);
  // Button 21 is special program 6, since special buttons start at 16; an inactive program shows
  // the unused colour.
  EXPECT_EQ(DeviceProgramButton(rec_, 21)->colour, kUnusedProgramColour);
  again.active = true;
  ASSERT_TRUE(again.Ok(rec_));
  EXPECT_EQ(DeviceProgramButton(rec_, 21)->colour, qeltest::V(rec_.specialPrograms[5].colour));
  EXPECT_EQ(DeviceProgramButton(rec_, 21)->label, "Fête de la musique ");
}

TEST_F(PeriodsTest, SpecialProgramDatesBeyondTheFreeRecordsAreDropped) {
  // With slots 0..98 taken only slot 99 is free, so 1 January is stored and 2 January is dropped.
  for (int i = 0; i < 99; ++i)
    rec_.devicePeriods[i].program = 1;
  SpecialProgramDates d;
  d.Open(rec_, 2);
  d.Add(Day(2026, 1, 1));
  d.Add(Day(2026, 1, 2));
  ASSERT_TRUE(d.Ok(rec_));
  EXPECT_EQ(qeltest::V(rec_.devicePeriods[99].program), 2);
  EXPECT_EQ(uint32_t{rec_.devicePeriods[99].date}, static_cast<uint32_t>(Day(2026, 1, 1)));
}

TEST_F(PeriodsTest, ContactorOverlapRule) {
  qeltest::RecordingUi ui;
  // Program 1 holds June while inactive, and the overlap check still counts it: a range touching 1
  // or 30 June is refused, while ranges ending in May or starting in July pass.
  AddContactor(0, 1, Day(2026, 6, 1), Day(2026, 6, 30), /*active=*/false);
  struct Case {
    int startDay, startMonth, endDay, endMonth;
    bool accepted;
  } cases[] = {
      {30, 6, 15, 7, false}, {1, 7, 15, 7, true}, {15, 5, 1, 6, false}, {1, 5, 31, 5, true}};
  for (const auto& c : cases) {
    // Each case works on its own copy, so a refused case can be compared byte for byte with the
    // original.
    ConfigRecord rec = rec_;
    ContactorRanges r;
    r.Open(rec, 2);
    ASSERT_TRUE(r.Add(Day(2026, c.startMonth, c.startDay), Day(2026, c.endMonth, c.endDay)));
    EXPECT_EQ(r.Ok(rec), qeltest::V(c.accepted)) << c.startDay << "/" << c.startMonth;
    if (!c.accepted) {
      EXPECT_EQ(ui.messages.back(), kContactorOverlapMessage);
      EXPECT_EQ(0, std::memcmp(&rec, &rec_, sizeof rec));
    }
  }
}

TEST_F(PeriodsTest, ContactorRangesListAndStorage) {
  ContactorRanges r;
  r.Open(rec_, 3);
  EXPECT_EQ(r.name, "Cont. Ext_3");
  // An end before the start is refused.
  EXPECT_FALSE(r.CanAdd(Day(2026, 7, 2), Day(2026, 7, 1)));
  ASSERT_TRUE(r.Add(Day(2026, 12, 20), Day(2027, 1, 10)));
  // An end at 08:00 on the same day covers the same days as the listed range and is refused.
  EXPECT_FALSE(r.Add(Day(2026, 12, 20), MakeLocalTime(2027, 1, 10, 8)));
  ASSERT_TRUE(r.Add(Day(2026, 3, 1), Day(2026, 3, 31)));
  EXPECT_EQ(ContactorRanges::Label(r.Entries()[0]), "20/12/26 - 10/01/27");
  r.Select(0);
  r.MakeEveryYear();
  EXPECT_EQ(ContactorRanges::Label(r.Entries()[0]), "20/12 - 10/01 tous les ans");
  EXPECT_FALSE(r.CanMakeEveryYear());
  // A yearly entry is compared in the year of the new start.
  EXPECT_FALSE(r.Add(Day(2030, 12, 20), Day(2027, 1, 10)));
  r.active = true;
  r.contactorMode = true;
  // Slot 5 holds program 0 with dates, and Ok clears its start date, as checked below.
  AddContactor(5, 0, Day(2020, 1, 1), Day(2020, 1, 2)); // stray free record
  ASSERT_TRUE(r.Ok(rec_));
  EXPECT_EQ(qeltest::V(rec_.contactorPeriods[0].program), 3);
  EXPECT_EQ(qeltest::V(rec_.contactorPeriods[0].everyYear), 1);
  EXPECT_EQ(uint32_t{rec_.contactorPeriods[0].activeDate},
            uint32_t{rec_.contactorPeriods[0].startDate});
  EXPECT_EQ(qeltest::V(rec_.contactorPeriods[1].endDate), static_cast<uint32_t>(Day(2026, 3, 31)));
  EXPECT_EQ(qeltest::V(rec_.contactorPeriods[5].startDate), 0u);
  EXPECT_EQ(qeltest::V(rec_.contactorMode), 1);
  EXPECT_TRUE(rec_.ExternalContactorInUse());
  EXPECT_TRUE(ContactorProgramButton(rec_, 3).enabled);
  // The yearly range crossing the new year marks both ends of every year.
  const DayTable t = ContactorDayTable(rec_, 2031);
  EXPECT_EQ(t[11][19], 3);
  EXPECT_EQ(t[0][9], 3);
  // The yearly range reaches 10 January ([0][9]) and stops before the 11th.
  EXPECT_EQ(t[0][10], 0);
  EXPECT_EQ(t[2][0], 0); // the March range is 2026 only
  // Deactivating the last range greys the button and clears the flag.
  ContactorRanges off;
  off.Open(rec_, 3);
  EXPECT_TRUE(off.active);
  EXPECT_TRUE(off.contactorMode);
  off.active = false;
  off.contactorMode = false;
  ASSERT_TRUE(off.Ok(rec_));
  EXPECT_FALSE(rec_.ExternalContactorInUse());
  EXPECT_EQ(qeltest::V(rec_.contactorMode), 0);
  const ProgramButton b = ContactorProgramButton(rec_, 3);
  EXPECT_FALSE(b.enabled);
  EXPECT_EQ(qeltest::V(b.colour), kUnusedProgramColour);
}

TEST_F(PeriodsTest, ContactorCalendarKeepsEveryDayAcrossDaylightSaving) {
  // The two ranges contain the spring change (29 March) and the autumn change (25 October) of
  // 2026.
  AddContactor(0, 4, Day(2026, 3, 1), Day(2026, 4, 30));
  AddContactor(1, 5, Day(2026, 10, 1), Day(2026, 11, 30));
  const DayTable t = ContactorDayTable(rec_, 2026);
  for (int d = 0; d < 31; ++d)
    EXPECT_EQ(t[2][d], 4) << d;
  for (int d = 0; d < 30; ++d)
    EXPECT_EQ(t[3][d], 4) << d;
  for (int d = 0; d < 31; ++d)
    EXPECT_EQ(t[9][d], 5) << d;
  for (int d = 0; d < 30; ++d)
    EXPECT_EQ(t[10][d], 5) << d;
  EXPECT_EQ(t[4][0], 0);
  // The ranges are not yearly, so 2027 has no program.
  EXPECT_EQ(ContactorDayTable(rec_, 2027)[2][0], 0);
}

TEST_F(PeriodsTest, ProgramButtons) {
  // Cycle buttons come in pairs, main then week-end: button 7 is the week-end program of the
  // fourth cycle, button 8 has none, and buttons 16..23 are special programs 1..8.
  EXPECT_EQ(DeviceProgramButton(rec_, 0)->label, "Cycle 1");
  EXPECT_EQ(DeviceProgramButton(rec_, 1)->label, "WE/Cycle 1");
  EXPECT_EQ(DeviceProgramButton(rec_, 1)->colour, 0xB34F00u);
  EXPECT_EQ(DeviceProgramButton(rec_, 2)->colour, kUnusedProgramColour); // cycle 2 unused
  EXPECT_EQ(DeviceProgramButton(rec_, 16)->label, "Programme 1");
  EXPECT_FALSE(DeviceProgramButton(rec_, 8).has_value());
  EXPECT_EQ(DeviceProgramOfButton(rec_, 7), &rec_.deviceCycles[3].weekendProgram);
  EXPECT_EQ(DeviceProgramOfButton(rec_, 23), &rec_.specialPrograms[7]);
}

TEST(YearSelector, ClampsTo2000And2036) {
  // The year stays within 2000..2036 however far it is stepped or set.
  YearSelector y(2035);
  y.Step(1);
  EXPECT_EQ(y.Year(), 2036);
  y.Step(1);
  EXPECT_EQ(y.Year(), 2036);
  y.Set(2001);
  y.Step(-5);
  EXPECT_EQ(y.Year(), 2000);
}

} // namespace
} // namespace qel
