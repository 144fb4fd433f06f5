// The simulation pages over the demonstration configuration, against what
// `qelctl simulate` computes and writes for the same range.
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <filesystem>

#include "GuiFixture.h"
#include "GuiText.h"
#include "app/Demonstration.h"
#include "energy/SimulationCsv.h"
#include "energy/SimulationExport.h"
#include "pages/CSimulResultView.h"
#include "pages/CSimulationView.h"
#include "pages/PageRegistry.h"
#include "pages/SimulationChartView.h"

using namespace qelgui;
using qeltest::GuiFixture;

namespace {

// Only lines ended by CRLF are returned; text after the last CRLF is dropped, so "a\r\nb" gives
// {"a"}.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < bytes.size();) {
    const size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Empty fields are kept: "a;;b" gives {"a", "", "b"} and an empty line gives one empty field.
std::vector<std::string> Split(const std::string& line, char sep) {
  std::vector<std::string> parts;
  size_t at = 0;
  for (size_t next; (next = line.find(sep, at)) != std::string::npos; at = next + 1)
    parts.push_back(line.substr(at, next - at));
  parts.push_back(line.substr(at));
  return parts;
}

struct CliRun {
  int exitCode = -1;
  std::map<std::string, std::string> values; // "Heures d'allumage" -> "4052"
};

// Waits up to 60 s; on a timeout exitCode stays -1 and values stays empty. Each output line
// holding " : " past its first character becomes a trimmed key and value, and a later line with
// the same key overwrites the earlier one.
CliRun RunQelctl(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(QEL_QELCTL_BINARY), args);
  CliRun run;
  if (!p.waitForFinished(60000)) return run;
  run.exitCode = p.exitCode();
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
    const qsizetype colon = line.indexOf(QLatin1String(" : "));
    if (colon > 0)
      run.values[line.left(colon).trimmed().toStdString()] =
          line.mid(colon + 3).trimmed().toStdString();
  }
  return run;
}

class SimulationGui : public GuiFixture {
protected:
  // The demonstration configuration is saved to qelPath so that qelctl reads the same file the GUI
  // simulates.
  SimulationGui() {
    // Another test may have put a stand-in in their place.
    RegisterPage(13, [](CMainFrame& f) -> Page* { return new CSimulationView(f); });
    RegisterPage(14, [](CMainFrame& f) -> Page* { return new CSimulResultView(f); });
    qel::MakeDemonstrationConfiguration(doc.Record());
    EXPECT_TRUE(doc.OnSaveDocument(qelPath));
    doc.UpdateAllViews();
  }

  // The button named cmd2009 on home page 8 is expected to lead to page 13.
  CSimulationView& ShowSimulation() {
    CMainFrame& f = Frame();
    f.ShowPage(8, true);
    f.FindPage(8)->findChild<QPushButton*>("cmd2009")->click();
    EXPECT_EQ(f.CurrentPage(), 13);
    return *dynamic_cast<CSimulationView*>(f.FindPage(13));
  }
  CSimulResultView* Results() { return dynamic_cast<CSimulResultView*>(Frame().FindPage(14)); }
  static void SetRange(CSimulationView& page, QDate from, QDate to) {
    page.StartPicker()->setDate(from);
    page.EndPicker()->setDate(to);
  }
  std::string ExportPath() const { return dir.file(qel::kSimulationExportPath); }

  qeltest::ScopedTz tz{"Europe/Paris"};
  std::string qelPath = dir.file("Demonstration.qel");
};

} // namespace

TEST_F(SimulationGui, YearRunMatchesTheCommandLine) {
  CSimulationView& page = ShowSimulation();
  SetRange(page, QDate(2026, 1, 1), QDate(2026, 12, 31));
  // The spy is attached before the click so every progress value is recorded; the checks below
  // need them never to decrease and to end at 100.
  QSignalSpy progress(page.Progress(), &QProgressBar::valueChanged);
  page.findChild<QPushButton*>("cmd2200")->click();

  CMainFrame& f = Frame();
  EXPECT_EQ(f.CurrentPage(), 14);
  ASSERT_FALSE(progress.isEmpty());
  EXPECT_EQ(progress.last().at(0).toInt(), 100);
  EXPECT_EQ(page.Progress()->value(), 100);
  for (int i = 1; i < progress.size(); ++i)
    EXPECT_LE(progress.at(i - 1).at(0).toInt(), progress.at(i).at(0).toInt());

  const std::string cliFile = dir.file("qelctl-simulation.txt");
  // Same file and same dates as the GUI run, so both outputs must match byte for byte.
  const CliRun cli = RunQelctl({"simulate", QString::fromStdString(qelPath), "--from", "01/01/2026",
                                "--to", "31/12/2026", "--out", QString::fromStdString(cliFile)});
  ASSERT_EQ(cli.exitCode, 0);

  // The export file, byte for byte.
  const std::string exported = qeltest::ReadBytes(ExportPath());
  ASSERT_FALSE(exported.empty());
  EXPECT_EQ(exported, qeltest::ReadBytes(cliFile));

  // Totals and rows: each grid row is its night's file line (the file puts
  // a space between the night's two dates).
  CSimulResultView* result = Results();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->Label(2199)->text().toStdString(), cli.values.at("Heures d'allumage"));
  EXPECT_EQ(result->Label(2200)->text().toStdString(), cli.values.at("Heures de nuit réduite"));
  const QAbstractItemModel* grid = result->Grid()->model();
  const std::vector<std::string> lines = CrLfLines(exported);
  // The export has 12 header lines, then one line per night; 1 January to 31 December 2026 gives
  // 365 nights.
  constexpr size_t kHeaderLines = 12;
  ASSERT_EQ(lines.size(), kHeaderLines + 365);
  ASSERT_EQ(grid->rowCount(), 365);
  for (int r = 0; r < grid->rowCount(); ++r) {
    std::vector<std::string> cells = Split(lines[kHeaderLines + static_cast<size_t>(r)], '\t');
    ASSERT_EQ(cells.size(), 7u);
    // The file puts two spaces after "au"; removing the fourth character of "au  " turns "Du 01/01
    // au  02/01/26" into the grid's "Du 01/01 au 02/01/26".
    cells[0].erase(cells[0].find("au  ") + 3, 1);
    for (int c = 0; c < 7; ++c)
      ASSERT_EQ(ToAnsi(grid->index(r, c).data().toString()), cells[static_cast<size_t>(c)])
          << "row " << r << " column " << c;
  }
  EXPECT_EQ(grid->index(0, 0).data().toString(), QStringLiteral("Du 01/01 au 02/01/26"));

  // Header of the page.
  EXPECT_EQ(result->findChild<QGroupBox*>("group2414")->title(),
            QStringLiteral("Résultats de la simulation : ") + FromAnsi(doc.Record().ConfigName()));
  EXPECT_EQ(result->Label(2416)->text(), QStringLiteral("01/01/26"));
  EXPECT_EQ(result->Label(2198)->text(), QStringLiteral("31/12/26"));
  EXPECT_EQ(result->Label(2417)->text(), QStringLiteral("ARMOIRE-12"));
  EXPECT_EQ(result->Label(2419)->text(), QStringLiteral("Besançon"));
  EXPECT_EQ(result->Label(2420)->text(), QStringLiteral("KAVRO12"));
  EXPECT_EQ(result->Chart()->PointCount(), 365);
}

// 20 to 26 December gives 7 rows; the background alternates with row parity, and column 6 is red
// on each row of this range.
TEST_F(SimulationGui, RowColoursAndRedStatus) {
  CSimulationView& page = ShowSimulation();
  SetRange(page, QDate(2026, 12, 20), QDate(2026, 12, 26));
  ASSERT_TRUE(page.RunSimulation());
  const QAbstractItemModel* grid = Results()->Grid()->model();
  ASSERT_EQ(grid->rowCount(), 7);
  for (int r = 0; r < grid->rowCount(); ++r) {
    const QColor expected = r % 2 == 0 ? QColor(192, 190, 189) : QColor(203, 201, 198);
    for (int c = 0; c < 7; ++c)
      EXPECT_EQ(grid->index(r, c).data(Qt::BackgroundRole).value<QColor>(), expected);
    EXPECT_EQ(grid->index(r, 6).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
  }
}

TEST_F(SimulationGui, HistoryAfterARunAndFileNewFromTheResults) {
  CSimulationView& page = ShowSimulation();
  // 1 March to 1 April counts both ends: 31 nights in March plus one, so 32 rows.
  SetRange(page, QDate(2026, 3, 1), QDate(2026, 4, 1));
  ASSERT_TRUE(page.RunSimulation());
  CMainFrame& f = Frame();
  EXPECT_EQ(Results()->Grid()->model()->rowCount(), 32);
  // The results were recorded after the simulation page: Back returns to it.
  EXPECT_EQ(f.History().Entries(), std::vector<uint16_t>({1, 8, 13, 14}));
  f.Back();
  EXPECT_EQ(f.CurrentPage(), 13);
  f.Forward();
  EXPECT_EQ(f.CurrentPage(), 14);
  // 2207 back to the simulation, 2206 to the home page.
  Results()->findChild<QPushButton*>("cmd2207")->click();
  EXPECT_EQ(f.CurrentPage(), 13);
  f.Back();
  // Back from 13 returned to 14; cmd2206 then leads to home page 8, and Back returns to the
  // results again.
  Results()->findChild<QPushButton*>("cmd2206")->click();
  EXPECT_EQ(f.CurrentPage(), 8);
  f.Back();
  ASSERT_EQ(f.CurrentPage(), 14);

  // FileNew from the results page lands on home page 8.
  EXPECT_TRUE(f.FileNew());
  EXPECT_EQ(f.CurrentPage(), 8);
}

// With the end before the start, the run button is disabled and RunSimulation fails without
// changing page, writing the export or posting a message.
TEST_F(SimulationGui, EndBeforeStartRunsNothing) {
  CSimulationView& page = ShowSimulation();
  SetRange(page, QDate(2026, 6, 2), QDate(2026, 6, 1));
  EXPECT_FALSE(page.findChild<QPushButton*>("cmd2200")->isEnabled());
  EXPECT_EQ(page.findChild<QLabel*>("rangeNote")->text(), Tr(qel::res::kSimEndBeforeStart));
  EXPECT_FALSE(page.RunSimulation());
  EXPECT_EQ(Frame().CurrentPage(), 13);
  EXPECT_FALSE(std::filesystem::exists(ExportPath()));
  EXPECT_TRUE(ui.messages.empty());
  // Start and end on the same day: one night, the bar at its end.
  SetRange(page, QDate(2026, 6, 1), QDate(2026, 6, 1));
  EXPECT_TRUE(page.findChild<QPushButton*>("cmd2200")->isEnabled());
  ASSERT_TRUE(page.RunSimulation());
  EXPECT_EQ(Results()->Grid()->model()->rowCount(), 1);
  EXPECT_EQ(page.Progress()->value(), 100);
}

// A folder in the export file's place makes the write fail. One message naming simulation.txt is
// posted, the page stays 13, and the results page keeps the January run's 10 rows and start date.
TEST_F(SimulationGui, ExportFileThatCannotBeCreatedKeepsTheLastResults) {
  CSimulationView& page = ShowSimulation();
  SetRange(page, QDate(2026, 1, 1), QDate(2026, 1, 10));
  ASSERT_TRUE(page.RunSimulation());
  Frame().Back();
  ASSERT_EQ(Frame().CurrentPage(), 13);
  // The file's place is taken by a folder.
  std::filesystem::remove(ExportPath());
  std::filesystem::create_directory(ExportPath());
  SetRange(page, QDate(2026, 2, 1), QDate(2026, 2, 3));
  EXPECT_FALSE(page.RunSimulation());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].find("simulation.txt"), std::string::npos);
  EXPECT_EQ(Frame().CurrentPage(), 13);
  EXPECT_EQ(Results()->Grid()->model()->rowCount(), 10);
  EXPECT_EQ(Results()->Label(2416)->text(), QStringLiteral("01/01/26"));
}

TEST_F(SimulationGui, MissingExportsFolderIsMadeAgain) {
  // The run recreates the removed folder: 12 header lines plus 2 nights.
  std::filesystem::remove_all(dir.path() / qel::kSimulationExportFolder);
  CSimulationView& page = ShowSimulation();
  SetRange(page, QDate(2026, 1, 1), QDate(2026, 1, 2));
  EXPECT_TRUE(page.RunSimulation());
  EXPECT_EQ(CrLfLines(qeltest::ReadBytes(ExportPath())).size(), 12u + 2);
}

TEST_F(SimulationGui, GridExportedAsCsv) {
  CSimulationView& page = ShowSimulation();
  Frame().ShowPage(14, true);
  EXPECT_FALSE(Results()->findChild<QPushButton*>("exportCsv")->isEnabled());
  Frame().Back();
  SetRange(page, QDate(2026, 12, 23), QDate(2026, 12, 27));
  ASSERT_TRUE(page.RunSimulation());
  EXPECT_TRUE(Results()->findChild<QPushButton*>("exportCsv")->isEnabled());
  const std::string csv = dir.file("grille.csv");
  ASSERT_TRUE(Results()->ExportCsv(QString::fromStdString(csv)));
  const std::vector<std::string> lines = CrLfLines(qeltest::ReadBytes(csv));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].substr(0, 14), "Nuit;Allumage;");
  EXPECT_EQ(Split(lines[2], ';')[0], "Du 24/12 au 25/12/26");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].find(csv), std::string::npos);

  EXPECT_FALSE(Results()->ExportCsv(QString::fromStdString(dir.file("absent/grille.csv"))));
  EXPECT_EQ(ui.messages.size(), 2u);
}
