// The simulation pages on the offscreen platform: from the run command of
// page 13 to page 14 shown with its 13,515 nights (2000..2036), grid,
// totals and chart; then scrolling that grid.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateEdit>
#include <QScrollBar>
#include <QTableView>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "CMainFrame.h"
#include "app/Demonstration.h"
#include "pages/CSimulResultView.h"
#include "pages/CSimulationView.h"
#include "platform/DataFolder.h"
#include "users/CUser.h"

namespace {

std::string ScratchFolder() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "qelguibench-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) std::abort();
  return tmpl;
}

// One frame over the demonstration configuration, kept for every benchmark.
struct Bench {
  // The order matters: time zone, data folder, supervisor login, then the demonstration
  // configuration goes into the record before the frame that shows it is built. The home page and
  // then the simulation page are shown before the range 2000-01-01..2036-12-31 is set on the
  // page's pickers.
  Bench() {
    setenv("TZ", "Europe/Paris", 1);
    tzset();
    qel::SetDataFolder(folder);
    users.Load(false);
    users.Login(qel::kSupervisorName, qel::kDefaultRecoveryPassword);
    qel::MakeDemonstrationConfiguration(doc.Record());
    frame = std::make_unique<qelgui::CMainFrame>(ctx);
    frame->show();
    frame->ShowPage(qel::kHomePage, true);
    frame->ShowPage(qelgui::kSimulationPage, true);
    // The cast result is used without a check, so the simulation page must exist once it has been
    // shown.
    page = dynamic_cast<qelgui::CSimulationView*>(frame->FindPage(qelgui::kSimulationPage));
    page->StartPicker()->setDate(QDate(2000, 1, 1));
    page->EndPicker()->setDate(QDate(2036, 12, 31));
    QApplication::processEvents();
  }
  ~Bench() {
    // The frame is destroyed before its data folder is deleted.
    frame.reset();
    std::filesystem::remove_all(folder);
  }
  // Members initialize in declaration order, and that order is needed here: users takes the
  // folder, doc takes record, and ctx takes doc and users. Moving folder below users would build
  // the password path from an empty string.
  std::string folder = ScratchFolder();
  qel::UserList users{folder + "/password.txt"};
  qel::ConfigRecord record{};
  qel::CEclairagePublicDoc doc{record};
  qelgui::AppContext ctx{doc, users};
  std::unique_ptr<qelgui::CMainFrame> frame;
  qelgui::CSimulationView* page = nullptr;
};

Bench& Shared() {
  // This is built on first use, so inside a benchmark, after main has made the QApplication that
  // its widgets need. Both benchmarks share this one frame.
  static Bench bench;
  return bench;
}

qelgui::CSimulResultView* Results(Bench& b) {
  return dynamic_cast<qelgui::CSimulResultView*>(b.frame->FindPage(qelgui::kSimResultPage));
}

// Only the run and the layout and paint of page 14 are timed. Going back to page 13, so the next
// iteration can run again, is excluded by pausing.
void BM_RunTo37YearsOfResultsShown(benchmark::State& state) {
  Bench& b = Shared();
  for (auto _ : state) {
    if (!b.page->RunSimulation()) state.SkipWithError("simulation failed");
    QApplication::processEvents(); // page 14 laid out and painted
    state.PauseTiming();
    b.frame->ShowPage(qelgui::kSimulationPage, true);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  // The counter is the row count the results grid holds after the last run.
  state.counters["nuits"] = Results(b)->Grid()->model()->rowCount();
}
BENCHMARK(BM_RunTo37YearsOfResultsShown)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ScrollThe37YearGrid(benchmark::State& state) {
  Bench& b = Shared();
  // The simulation runs here only when the grid is still empty, for example when this benchmark is
  // selected alone.
  if (Results(b)->Grid()->model()->rowCount() == 0) b.page->RunSimulation();
  b.frame->ShowPage(qelgui::kSimResultPage, true);
  QApplication::processEvents();
  QTableView* grid = Results(b)->Grid();
  QScrollBar* bar = grid->verticalScrollBar();
  int step = 0;
  for (auto _ : state) {
    // A jump anywhere in the grid, then the rows drawn there.
    bar->setValue(static_cast<int>((step++ * 7919L) % (bar->maximum() + 1)));
    // repaint draws immediately instead of queueing an update, so the drawing of the new rows
    // falls inside the timed iteration.
    grid->viewport()->repaint();
  }
}
BENCHMARK(BM_ScrollThe37YearGrid)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
  // The offscreen platform is used only when no platform is named in the environment. The
  // QApplication exists before any benchmark builds widgets.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
