// The location page on an offscreen application: from the last keystroke
// in the search box to the result list holding every municipality found
// (goal: under 20 ms for any prefix of one letter or more).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <cstdlib>

#include "CMainFrame.h"
#include "pages/CLocalisationView.h"
#include "platform/DataFolder.h"
#include "users/CUser.h"

namespace {

qelgui::CMainFrame* gFrame = nullptr;

qelgui::CLocalisationView& Page() {
  return *static_cast<qelgui::CLocalisationView*>(gFrame->FindPage(6));
}

// Sets the search text as the last keystroke does and waits for the list.
void TypeAndWait(const QString& text) {
  qelgui::CLocalisationView& page = Page();
  const int before = page.FilledPasses();
  page.findChild<QLineEdit*>(QStringLiteral("search"))->setText(text);
  while (page.FilledPasses() == before || page.FilledText() != text)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

const char* const kKeys[] = {"s", "b", "sa", "saint", "saint-e", "besan", "saint-etienne", "zz"};

void BM_KeystrokeToListFilled(benchmark::State& state) {
  const QString key = QString::fromLatin1(kKeys[state.range(0)]);
  auto* list = Page().findChild<QListView*>(QStringLiteral("results"));
  for (auto _ : state) {
    state.PauseTiming();
    TypeAndWait(QStringLiteral("zzz")); // an empty list before each measure
    state.ResumeTiming();
    TypeAndWait(key);
  }
  state.SetLabel(key.toStdString());
  state.counters["entries"] = list->model()->rowCount();
}
BENCHMARK(BM_KeystrokeToListFilled)
    ->DenseRange(0, std::size(kKeys) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir data;
  setenv("QEL_SETTINGS_FILE", (data.path() + "/QEL.conf").toLocal8Bit().constData(), 1);
  QApplication app(argc, argv);
  qel::SetDataFolder(data.path().toStdString());
  qel::UserList users(qel::DataPath("password.txt"));
  users.Load(false);
  users.Login(qel::kSupervisorName, qel::kDefaultRecoveryPassword);
  qel::CEclairagePublicDoc doc;
  doc.OnNewDocument();
  qelgui::AppContext ctx{doc, users};
  qelgui::CMainFrame frame(ctx);
  frame.show();
  frame.ShowPage(6, true);
  gFrame = &frame;

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
