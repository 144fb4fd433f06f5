/*
 * Tests the night-by-night simulation. Run takes each calendar day from start to end, computes
 * that night's schedule, fills the result grid and writes a tab-separated export with CRLF line
 * ends. The fixture pins the Paris time zone, loads a Paris record and writes to a temporary
 * folder. RunRange starts at 15:30 and ends at 09:00, so both ends fall inside their days, and
 * FileLines splits the export on CRLF. Some tests call BuildSpecialProgramDays directly to check
 * the special-program calendar built from dated periods.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../schedule/ParisRecord.h"
#include "RecordingUi.h"
#include "TempDir.h"
#include "energy/Simulation.h"
#include "energy/SimulationExport.h"
#include "schedule/LocalTime.h"
#include "schedule/ProgramOfDay.h"

namespace qel {
namespace {

using qeltest::Local;
using qeltest::ParisRecord;
using qeltest::SetProgram;

class SimulationTest : public testing::Test {
protected:
  qeltest::ScopedTz tz_{"Europe/Paris"};
  qeltest::TempDir dir_;
  ConfigRecord rec_ = ParisRecord();
  SimulationResultModel result_;
  std::string path_ = dir_.file("simulation.txt");

  // Only the calendar dates count: in SameDayRunGivesOneNight an end at 09:00, before the 15:30
  // start, still yields that day's night.
  Simulation RunRange(int y1, int m1, int d1, int y2, int m2, int d2,
                      std::vector<int>* progress = nullptr) {
    Simulation sim(rec_);
    const auto outcome = sim.Run(MakeLocalTime(y1, m1, d1, 15, 30), MakeLocalTime(y2, m2, d2, 9, 0),
                                 path_, &result_, [&](int p) {
                                   if (progress) progress->push_back(p);
                                 });
    EXPECT_EQ(outcome, SimulationOutcome::Done);
    return sim;
  }
  std::vector<std::string> FileLines() const {
    const std::string bytes = qeltest::ReadBytes(path_);
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < bytes.size()) {
      const size_t crlf = bytes.find("\r\n", at);
      // A tail without CRLF fails the test. The break keeps the loop from running forever, since
      // at would no longer advance.
      EXPECT_NE(crlf, std::string::npos) << "unterminated line";
      if (crlf == std::string::npos) break;
      lines.push_back(bytes.substr(at, crlf - at));
      at = crlf + 2;
    }
    return lines;
  }
  // An activeDate equal to date makes the period active, and 0 makes it inactive, as used for slot
  // 2 in YearlyAndOneOffPeriods.
  void AddPeriod(int slot, int program, std::time_t date, bool everyYear, bool active = true) {
    DevicePeriod& p = rec_.devicePeriods[slot];
    p.program = static_cast<int16_t>(program);
    p.date = static_cast<uint32_t>(date);
    p.activeDate = active ? p.date : 0;
    p.everyYear = everyYear ? 1 : 0;
  }
};

TEST_F(SimulationTest, SameDayRunGivesOneNight) {
  std::vector<int> progress;
  const Simulation sim = RunRange(2026, 12, 21, 2026, 12, 21, &progress);
  ASSERT_EQ(sim.Nights().size(), 1u);
  EXPECT_EQ(result_.Rows().size(), 1u);
  // A one-night run reports progress once, at 100.
  EXPECT_EQ(progress, std::vector<int>{100});
  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), 13u); // 9 header lines, 2 blank lines, the titles, 1 night
  // The result's dates are written as dd/mm/yy.
  EXPECT_EQ(result_.firstDate, "21/12/26");
  EXPECT_EQ(result_.lastDate, "21/12/26");
}

TEST_F(SimulationTest, ExportFileLayout) {
  rec_.SetCabinetId("C-12");
  rec_.SetDeviceName("KAV1");
  rec_.SetCommune("Paris");
  rec_.SetSiteNote("Rue \xE9toile"); // Windows-1252 stays as it is
  rec_.SetSavedAt("01/12/26  10:15");
  CopyField(rec_.configName, sizeof rec_.configName, "rue.qel", 63);
  // 21/12/2026 is a Monday: main program 23:30 for 5 h in a new configuration.
  RunRange(2026, 12, 21, 2026, 12, 21);
  // The export has nine "label : value" header lines, two empty lines, the tab-separated titles,
  // then one line per night ending with an empty status cell. Its night column puts two spaces
  // before the second date, where the grid puts one. 04:30 is 23:30 plus 5 h.
  const std::string expected = "Configuration : rue.qel\r\n"
                               "Enregistr\xE9"
                               "e le : 01/12/26  10:15\r\n"
                               "Simulation du : 21/12/26\r\n"
                               "Au : 21/12/26\r\n"
                               "Identification du coffret : C-12\r\n"
                               "Nom kavro : KAV1\r\n"
                               "Remarque : Rue \xE9toile\r\n"
                               "Commune : Paris\r\n"
                               "Fichier de configuration : rue.qel\r\n"
                               "\r\n\r\n"
                               "Nuit\tAllumage\tD\xE9"
                               "but r\xE9"
                               "duit\tFin r\xE9"
                               "duit\tExtinction\tProgramme\tStatut"
                               "\r\n"
                               "Du 21/12 au  22/12/26\t16:55\t23:30\t04:30\t08:43\tCycle 1\t\r\n";
  EXPECT_EQ(qeltest::ReadBytes(path_), expected);
}

TEST_F(SimulationTest, GridRowsAndColours) {
  // The 16:00 interval starts before the 16:55 switch-on, so the status becomes Incohérence.
  SetProgram(rec_.deviceCycles[0].mainProgram, 0, 960, 60, 0); // 16:00, before switch-on
  RunRange(2026, 12, 21, 2026, 12, 22);
  ASSERT_EQ(result_.Rows().size(), 2u);
  const SimulationRow& first = result_.Rows()[0];
  EXPECT_EQ(first.cells[0], "Du 21/12 au 22/12/26");
  EXPECT_EQ(first.cells[1], "16:55");
  EXPECT_EQ(first.cells[5], "Cycle 1");
  EXPECT_EQ(first.cells[6], "Incohérence"); // UTF-8 for the widgets
  // Rows alternate between two backgrounds, starting with the first.
  EXPECT_EQ(first.background, Colorref(192, 190, 189));
  EXPECT_EQ(result_.Rows()[1].background, Colorref(203, 201, 198));
  EXPECT_EQ(kSimulationStatusTextColour, 0x0000FFu);
}

TEST_F(SimulationTest, RangeAcrossDaylightSavingCountsEveryDayOnce) {
  const Simulation sim = RunRange(2026, 3, 1, 2026, 4, 1);
  // 1 March to 1 April inclusive is 32 nights. Each day must be its own local midnight, even
  // though the spring change makes one day 23 hours long.
  ASSERT_EQ(sim.Nights().size(), 32u);
  for (size_t i = 0; i < sim.Nights().size(); ++i)
    EXPECT_EQ(sim.Nights()[i].day, MakeLocalTime(2026, 3, 1 + static_cast<int>(i)));
  EXPECT_EQ(result_.Rows().back().cells[0], "Du 01/04 au 02/04/26");
}

TEST_F(SimulationTest, FollowingDayAfterTheAutumnChange) {
  // 30/10/2005 is a 25-hour day. It must still be followed by 31/10, with no date repeated.
  RunRange(2005, 10, 30, 2005, 10, 31);
  EXPECT_EQ(result_.Rows()[0].cells[0], "Du 30/10 au 31/10/05");
  EXPECT_EQ(result_.Rows()[1].cells[0], "Du 31/10 au 01/11/05");
  const auto lines = FileLines();
  // With two nights, the line before last is the first night.
  EXPECT_EQ(lines[lines.size() - 2].substr(0, 21), "Du 30/10 au  31/10/05");
}

TEST_F(SimulationTest, YearlyAndOneOffPeriods) {
  // A yearly period applies in every year of the range, even years before its own date. A one-off
  // period applies only on its date. An inactive period applies nowhere.
  AddPeriod(0, 5, MakeLocalTime(2030, 12, 25), true);      // yearly, dated later
  AddPeriod(1, 6, MakeLocalTime(2020, 7, 14), false);      // one-off, outside
  AddPeriod(2, 7, MakeLocalTime(2027, 1, 1), true, false); // inactive
  AddPeriod(3, 2, MakeLocalTime(2027, 5, 1, 0, 0), false); // one-off, inside
  const std::time_t start = MakeLocalTime(2026, 1, 1);
  const std::time_t end = MakeLocalTime(2028, 12, 31);
  // Both ends are included, so the day count is the gap plus one.
  const int n = CalendarDaysBetween(start, end) + 1;
  const std::vector<int32_t> days = BuildSpecialProgramDays(rec_, start, end, n);
  std::vector<std::pair<int, int>> marked; // (day index, program)
  for (int i = 0; i < n; ++i)
    if (days[static_cast<size_t>(i)]) marked.push_back({i, days[static_cast<size_t>(i)]});
  const auto index = [&](int y, int m, int d) {
    return CalendarDaysBetween(start, MakeLocalTime(y, m, d));
  };
  const std::vector<std::pair<int, int>> expected = {{index(2026, 12, 25), 5},
                                                     {index(2027, 5, 1), 2},
                                                     {index(2027, 12, 25), 5},
                                                     {index(2028, 12, 25), 5}};
  // Only days with a nonzero program are kept, in day order.
  EXPECT_EQ(marked, expected);
}

TEST_F(SimulationTest, LaterPeriodOverridesAndLeapDayOnlyInLeapYears) {
  AddPeriod(0, 1, MakeLocalTime(2026, 6, 1), false);
  // Two periods share a date, and the higher slot's program 4 must win over program 1.
  AddPeriod(1, 4, MakeLocalTime(2026, 6, 1), false);
  // A yearly 29 February may only mark 2028, the single leap year from 2026 to 2028.
  AddPeriod(2, 3, MakeLocalTime(2024, 2, 29), true);
  const std::time_t start = MakeLocalTime(2026, 1, 1);
  const std::time_t end = MakeLocalTime(2028, 12, 31);
  const int n = CalendarDaysBetween(start, end) + 1;
  const auto days = BuildSpecialProgramDays(rec_, start, end, n);
  EXPECT_EQ(days[static_cast<size_t>(CalendarDaysBetween(start, MakeLocalTime(2026, 6, 1)))], 4);
  int leap = 0;
  for (int v : days)
    leap += v == 3;
  EXPECT_EQ(leap, 1);
  EXPECT_EQ(days[static_cast<size_t>(CalendarDaysBetween(start, MakeLocalTime(2028, 2, 29)))], 3);
}

TEST_F(SimulationTest, FridayNightSwitchesOffByTheWeekendProgram) {
  SetProgram(rec_.deviceCycles[0].mainProgram, 0, 1380, 300, 0);
  // Friday night ends on Saturday morning, so switch-off takes the weekend program's 25-minute
  // offset. Switch-on keeps the main program's, so the -30 has no effect.
  SetProgram(rec_.deviceCycles[0].weekendProgram, -30, 1380, 360, 25);
  const Simulation sim = RunRange(2026, 12, 18, 2026, 12, 18); // Friday
  const DaySchedule& night = sim.Nights()[0];
  EXPECT_EQ(night.programName, "Cycle 1");
  // The day schedule of the same Friday keeps the main program's offset.
  const std::time_t friday = MakeLocalTime(2026, 12, 18);
  const int32_t none[1] = {0};
  const auto months = BuildMonthCycles(rec_);
  DaySchedule day;
  // An array of zeros means no special program for that day.
  day.ComputeDay(rec_, friday, 0, none, months.data());
  EXPECT_EQ(night.switchOff, day.switchOff + 25 * 60);
  EXPECT_EQ(night.switchOn, day.switchOn);
}

TEST_F(SimulationTest, SpecialProgramsEveningAndMorning) {
  for (int k = 1; k <= 8; ++k)
    SetProgram(rec_.specialPrograms[k - 1], 0, 1380, 360, 10 * k);
  SetProgram(rec_.deviceCycles[0].mainProgram, 0, 1380, 300, 0);
  AddPeriod(0, 3, MakeLocalTime(2026, 12, 21), false);
  AddPeriod(1, 8, MakeLocalTime(2026, 12, 22), false);
  const Simulation sim = RunRange(2026, 12, 20, 2026, 12, 22);
  const int32_t none[3] = {0, 0, 0};
  const auto months = BuildMonthCycles(rec_);
  DaySchedule plain;
  plain.ComputeDay(rec_, MakeLocalTime(2026, 12, 21), 0, none, months.data());
  // Night 1 is 21/12, the evening of the program 3 period.
  const DaySchedule& three = sim.Nights()[1];
  EXPECT_EQ(three.programName, "Programme 3");
  EXPECT_EQ(three.switchOff, plain.switchOff + 40 * 60); // program 4's offset
  const DaySchedule& eight = sim.Nights()[2];
  EXPECT_EQ(eight.programName, "Cycle 1"); // 8 follows the month's cycle
}

TEST_F(SimulationTest, TotalsCountOnlyTheOverlapOfTheNightInterval) {
  // 21/12/2026 switches on at 16:55; a night interval 16:00..18:00 adds
  // only 16:55..18:00 to the night total.
  SetProgram(rec_.deviceCycles[0].mainProgram, 0, 960, 120, 0);
  const Simulation sim = RunRange(2026, 12, 21, 2026, 12, 21);
  const DaySchedule& n = sim.Nights()[0];
  EXPECT_EQ(n.status, kIncoherenceAnsi);
  // 16:55 to 18:00 is 65 minutes.
  EXPECT_EQ(sim.NightSeconds(), 65 * 60);
  EXPECT_EQ(sim.LitSeconds(), n.switchOff - n.switchOn);
  // Totals are shown in whole hours, rounded down: 3900 s gives 1.
  EXPECT_EQ(result_.nightHoursText, "1");
  EXPECT_EQ(result_.litHoursText,
            StrPrintf("%d", static_cast<int>((n.switchOff - n.switchOn) / 3600)));
}

TEST_F(SimulationTest, NightIntervalOutsideTheLitTimeCountsNothing) {
  // The whole interval falls before the 16:55 switch-on.
  SetProgram(rec_.deviceCycles[0].mainProgram, 0, 900, 30, 0); // 15:00..15:30
  const Simulation sim = RunRange(2026, 12, 21, 2026, 12, 21);
  EXPECT_EQ(sim.NightSeconds(), 0);
  EXPECT_EQ(result_.nightHoursText, "0");
}

TEST_F(SimulationTest, SecondRunReplacesRowsAndFile) {
  RunRange(2026, 12, 1, 2026, 12, 10);
  RunRange(2026, 12, 21, 2026, 12, 22);
  EXPECT_EQ(result_.Rows().size(), 2u);
  EXPECT_EQ(result_.Rows()[0].cells[0], "Du 21/12 au 22/12/26");
  // 14 lines: the 12 lines before the nights plus 2 nights. A record without a configuration name
  // shows <NC>.
  EXPECT_EQ(FileLines().size(), 14u);
  EXPECT_EQ(FileLines()[0], "Configuration : <NC>");
}

TEST_F(SimulationTest, EndBeforeStartDoesNothing) {
  Simulation sim(rec_);
  EXPECT_EQ(
      sim.Run(MakeLocalTime(2026, 12, 2), MakeLocalTime(2026, 12, 1, 23, 59), path_, &result_),
      SimulationOutcome::EmptyRange);
  // An empty range stops before the export, so no file is created.
  EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(SimulationTest, MissingFolderReportsAndLeavesTheResultAlone) {
  RunRange(2026, 12, 21, 2026, 12, 21);
  qeltest::RecordingUi ui;
  Simulation sim(rec_);
  EXPECT_EQ(sim.Run(MakeLocalTime(2026, 1, 1), MakeLocalTime(2026, 1, 31),
                    dir_.file("absent/simulation.txt"), &result_),
            SimulationOutcome::ExportFailed);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].find("absent/simulation.txt"), std::string::npos);
  EXPECT_EQ(result_.Rows().size(), 1u);
  EXPECT_EQ(result_.firstDate, "21/12/26");
}

TEST_F(SimulationTest, WithoutAResultPageTheFileHoldsItsHeaderOnly) {
  Simulation sim(rec_);
  EXPECT_EQ(sim.Run(MakeLocalTime(2026, 1, 1), MakeLocalTime(2026, 1, 31), path_, nullptr),
            SimulationOutcome::Done);
  // 12 lines: nine header lines, two empty lines and the titles, with no line for any night.
  EXPECT_EQ(FileLines().size(), 12u);
}

TEST_F(SimulationTest, ResultHeaderFromTheRecord) {
  CopyField(rec_.configName, sizeof rec_.configName, "\xE9t\xE9.qel", 63);
  // Refresh converts the record's Windows-1252 name to the UTF-8 title. A device name that is not
  // set shows as <NC>.
  result_.Refresh(rec_);
  EXPECT_EQ(result_.title, "Résultats de la simulation : été.qel");
  EXPECT_EQ(result_.deviceName, "<NC>");
}

} // namespace
} // namespace qel
