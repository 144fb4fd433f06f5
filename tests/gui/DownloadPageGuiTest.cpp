// The download page against the cabinet simulator on 127.0.0.1: the
// configuration read and sent, reads and sends cut short, the logbook
// downloaded, exported (as qelctl exports it), looked at and cleared, and
// the cabinet clock dialog.
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "GuiText.h"
#include "SimLinkApp.h"
#include "config/ConfigFiles.h"
#include "dialogs/CabinetClockDialog.h"
#include "dialogs/LogbookViewerDialog.h"
#include "link/Liaison.h"
#include "pages/CDlgTelechargement.h"
#include "pages/CEclairagePublicView.h"
#include "transfer/DocumentTransfer.h"
#include "transfer/DownloadPageRules.h"

using namespace qelgui;

namespace {

using qeltest::WaitLong;

// The demonstration configuration (it has a location), in the test's folder.
constexpr const char* kDemoName = "demo.qel";

std::vector<std::string> SimArgs(const std::string& demo, std::vector<std::string> more) {
  std::vector<std::string> args{"--slaves", "2", "--config", demo, "--logbook-days", "60"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The lines of an export file with the header's path and transfer date
// left out (they differ between two downloads).
std::string Comparable(const std::string& bytes) {
  std::string out;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find('\n', start);
    const std::string line = bytes.substr(start, end == std::string::npos ? end : end - start);
    if (line.rfind("Fichier ", 0) != 0 && line.rfind("Date de transfert", 0) != 0)
      out += line + "\n";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

class DownloadPageGui : public qeltest::SimLinkApp {
protected:
  explicit DownloadPageGui(std::vector<std::string> simFaults = {})
      : SimLinkApp([&](const qeltest::TempDir& d) {
          return SimArgs(qeltest::DemonstrationFile(d, kDemoName), std::move(simFaults));
        }) {}

  // The application connected to cabinet 2 over IP, page 5 shown.
  CDlgTelechargement* ConnectAndShowPage() {
    if (!StartIpLink(2)) return nullptr; // no search: cabinet 2 at once
    ShowMainWindow();
    if (!WaitLong([&] { return link->IsCommOK() && link->GetSelectedSlave() == 2; }))
      return nullptr;
    // Through the main view's button, as the technician goes there.
    auto* main = static_cast<CEclairagePublicView*>(frame->FindPage(1));
    main->Button(1004)->click();
    EXPECT_EQ(frame->CurrentPage(), 5);
    return static_cast<CDlgTelechargement*>(frame->FindPage(5));
  }

  // The logbook downloaded from the page into `daily` (its events beside
  // it); true once the download has ended within `seconds`.
  bool DownloadLogbook(CDlgTelechargement* page, const std::string& daily, int seconds = 60) {
    page->SetFileChooser(
        [daily](QWidget*, const QString&) { return QString::fromStdString(daily); });
    page->Button(1030)->click();
    return WaitLong([&] { return !page->LogbookRunning(); }, seconds);
  }

  qel::ConfigRecord DemoRecord() {
    qel::ConfigRecord r{};
    std::string error;
    EXPECT_TRUE(qel::LoadConfigFiles(demo, r, &error)) << error;
    return r;
  }

  static bool SameBytes(const qel::ConfigRecord& a, const qel::ConfigRecord& b) {
    return std::memcmp(a.Bytes(), b.Bytes(), qel::kConfigRecordSize) == 0;
  }

  const std::string demo = dir.file(kDemoName);
};

// The page against a cabinet that the simulator's arguments `kFaults` upset.
template <const auto& kFaults> class DownloadPageWith : public DownloadPageGui {
protected:
  DownloadPageWith()
      : DownloadPageGui(std::vector<std::string>(std::begin(kFaults), std::end(kFaults))) {}
};

// Every read of the configuration (registers 2100 and up) loses its answer.
constexpr const char* kCutRead[] = {"--fault-on", "3:2100-4451", "--drop", "100"};
using DownloadPageCutRead = DownloadPageWith<kCutRead>;

// The cabinet hangs up after every third request: a configuration read
// (21 requests) cannot end within its retries.
constexpr const char* kClosedRead[] = {"--close-after", "3"};
using DownloadPageClosedRead = DownloadPageWith<kClosedRead>;

// Every write of the configuration loses its answer.
constexpr const char* kCutSend[] = {"--fault-on", "16:2000-4451", "--drop", "100"};
using DownloadPageCutSend = DownloadPageWith<kCutSend>;

// Every logbook file record is refused.
constexpr const char* kBadLogbook[] = {"--fault-on", "20", "--exception", "4"};
using DownloadPageBadLogbook = DownloadPageWith<kBadLogbook>;

// A cabinet whose logbook is empty.
constexpr const char* kEmptyLogbook[] = {"--logbook-registers", "0"};
using DownloadPageEmptyLogbook = DownloadPageWith<kEmptyLogbook>;

// A logbook with a day dated 0 and a day announcing 21 events.
constexpr const char* kCorruptLogbook[] = {"--corrupt-logbook"};
using DownloadPageCorruptLogbook = DownloadPageWith<kCorruptLogbook>;

} // namespace

TEST_F(DownloadPageGui, ReadsTheCabinetsConfigurationThenSendsAChange) {
  ASSERT_GT(sim.port(), 0) << "simulateur non démarré";
  CDlgTelechargement* page = ConnectAndShowPage();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->TimersActive());
  // The panel shows the live cabinet at the next tick.
  ASSERT_TRUE(WaitLong(
      [&] { return page->findChild<QLabel*>("cabinetState")->text() != Tr(qel::res::kLiveNoLink); },
      10));
  // The cabinet clock as the main view's worker last read it.
  EXPECT_TRUE(WaitLong([&] { return !doc.ClockText().empty(); }, 10));
  page->RefreshClock();
  EXPECT_TRUE(page->findChild<QLabel*>("deviceClock")->text().contains(FromUtf8(doc.ClockText())))
      << page->findChild<QLabel*>("deviceClock")->text().toStdString();
  if (const char* shots = std::getenv("QEL_TEST_SHOTS"))
    frame->grab().save(QStringLiteral("%1/page-05-connected.png").arg(shots));

  // A new configuration has no location: no question, the read replaces it.
  page->Button(1029)->click();
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_TRUE(ui.messages.back() == qel::LoadString(qel::res::kDlReadDoneInService) ||
              ui.messages.back() == qel::LoadString(qel::res::kDlReadDoneWaiting))
      << ui.messages.back();
  EXPECT_TRUE(SameBytes(record, DemoRecord()));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(doc.PathName().empty());
  EXPECT_FALSE(page->Flags().busy || page->Flags().reading);
  EXPECT_EQ(page->Progress()->value(), 0);

  // A field changed and sent: the cabinet holds it.
  record.SetSiteNote("Poste rue des Lilas");
  const qel::ConfigRecord sent = record;
  page->Button(1028)->click();
  EXPECT_EQ(ui.messages.back(), qel::LoadString(qel::res::kDlSendDone));

  // Read back over the current configuration (it has a location): asked
  // first; No keeps it, Yes reads.
  record.SetSiteNote("Autre chose");
  ui.answers.push_back(qel::MessageAnswer::No);
  page->Button(1029)->click();
  EXPECT_EQ(ui.messages.back(), qel::LoadString(qel::res::kDlReadQuestion));
  EXPECT_EQ(record.SiteNote(), "Autre chose");
  page->Button(1029)->click();
  EXPECT_TRUE(SameBytes(record, sent));
  EXPECT_EQ(record.SiteNote(), "Poste rue des Lilas");
}

// Closing the window while the configuration is being sent: refused until
// the send has ended (it cannot be taken back half-way).
TEST_F(DownloadPageGui, TheWindowStaysOpenWhileASendRuns) {
  ASSERT_GT(sim.port(), 0) << "simulateur non démarré";
  CDlgTelechargement* page = ConnectAndShowPage();
  ASSERT_NE(page, nullptr);
  record = DemoRecord();
  bool closed = true;
  QString said;
  // Runs from the event loop the send keeps turning for its progress.
  QTimer::singleShot(0, [&] {
    closed = frame->close();
    said = page->StepText()->text();
  });
  page->Button(1028)->click();
  EXPECT_FALSE(closed);
  EXPECT_EQ(said, Tr(qel::res::kDlWaitForEnd));
  EXPECT_EQ(ui.messages.back(), qel::LoadString(qel::res::kDlSendDone));
  EXPECT_TRUE(frame->isVisible());
  // Once it has ended, the page may be left again.
  EXPECT_TRUE(page->CanLeave());
}

TEST_F(DownloadPageGui, WithoutTheLinkEveryTransferSaysSoAndTheFlagsClear) {
  ASSERT_GT(sim.port(), 0);
  auto& f = Frame();
  ASSERT_TRUE(f.ShowPage(5, true));
  auto* page = static_cast<CDlgTelechargement*>(f.FindPage(5));
  for (int command : {1029, 1028, 1031}) {
    ui.messages.clear();
    page->Button(command)->click();
    ASSERT_EQ(ui.messages.size(), 1u) << command;
    EXPECT_EQ(ui.messages[0], qel::LoadString(qel::res::kDlNoLink));
    EXPECT_FALSE(page->Flags().busy || page->Flags().reading || page->Flags().sending);
  }
  ui.messages.clear();
  page->Button(1030)->click();
  EXPECT_EQ(ui.messages, std::vector<std::string>{qel::LoadString(qel::res::kLogNoLink)});
  EXPECT_FALSE(page->LogbookRunning());
  // The panel falls back to the common text.
  EXPECT_EQ(page->findChild<QLabel*>("deviceClock")->text(), Tr(qel::res::kLpClockNone));
  // Leaving for the main page stops the timers.
  page->Button(1236)->click();
  EXPECT_EQ(f.CurrentPage(), 1);
  EXPECT_FALSE(page->TimersActive());
  // The clock dialog sends nothing without the link, and stays open.
  {
    CabinetClockDialog dlg(doc, nullptr, page);
    EXPECT_EQ(dlg.Status()->text(), Tr(qel::res::kClockNoLink));
    EXPECT_FALSE(dlg.Send());
    EXPECT_EQ(ui.messages.back(), qel::LoadString(qel::res::kClkNoLink));
  }
  // The page menu leads back to it.
  f.Command(cmd::kShowDownload)->trigger();
  EXPECT_EQ(f.CurrentPage(), 5);
  EXPECT_TRUE(page->TimersActive());
}

TEST_F(DownloadPageCutRead, ACutReadSaysSoAndKeepsTheDocumentAndItsFile) {
  ASSERT_GT(sim.port(), 0);
  ASSERT_TRUE(doc.OnOpenDocument(demo));
  record.SetSiteNote("Modifiee sans enregistrer");
  doc.SetModifiedFlag(true);
  const qel::ConfigRecord before = record;
  const std::string qelBytes = qeltest::ReadBytes(demo);
  CDlgTelechargement* page = ConnectAndShowPage();
  ASSERT_NE(page, nullptr);
  page->Button(1029)->click(); // Yes to the question
  EXPECT_EQ(ui.messages.back(), "Erreur lors du transfert de la configuration");
  EXPECT_TRUE(SameBytes(record, before));
  EXPECT_EQ(doc.PathName(), demo);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(qeltest::ReadBytes(demo), qelBytes);
  EXPECT_EQ(page->StepText()->text(), Tr(qel::res::kDlReadFailedStatus));
  EXPECT_FALSE(page->Flags().busy || page->Flags().reading);
}

TEST_F(DownloadPageClosedRead, AReadCutByTheCabinetHangingUpKeepsTheDocument) {
  ASSERT_GT(sim.port(), 0);
  ASSERT_TRUE(doc.OnOpenDocument(demo));
  record.SetSiteNote("A garder");
  const qel::ConfigRecord before = record;
  CDlgTelechargement* page = ConnectAndShowPage();
  ASSERT_NE(page, nullptr);
  page->Button(1029)->click();
  EXPECT_EQ(ui.messages.back(), "Erreur lors du transfert de la configuration");
  EXPECT_TRUE(SameBytes(record, before));
  EXPECT_EQ(doc.PathName(), demo);
}

TEST_F(DownloadPageGui, ACancelledReadKeepsTheDocument) {
  ASSERT_GT(sim.port(), 0);
  ASSERT_TRUE(doc.OnOpenDocument(demo));
  record.SetSiteNote("A garder");
  const qel::ConfigRecord before = record;
  CDlgTelechargement* page = ConnectAndShowPage();
  ASSERT_NE(page, nullptr);
  // Cancel pressed as soon as the read offers it.
  QTimer presser;
  QObject::connect(&presser, &QTimer::timeout, page, [&] {
    QPushButton* cancel = page->findChild<QPushButton*>("cancel");
    if (!cancel->isEnabled()) return;
    cancel->click();
    presser.stop();
  });
  presser.start(5);
  page->Button(1029)->click();
  EXPECT_EQ(ui.messages.back(), qel::LoadString(qel::res::kDlReadCancelled));
  EXPECT_TRUE(SameBytes(record, before));
  EXPECT_EQ(doc.PathName(), demo);
}

TEST_F(DownloadPageCutSend, ACutSendSaysSoAndKeepsTheDocument) {
  ASSERT_GT(sim.port(), 0);
  ASSERT_TRUE(doc.OnOpenDocument(demo));
  const qel::ConfigRecord before = record;
  CDlgTelechargement* page = ConnectAndShowPage();
  ASSERT_NE(page, nullptr);
  page->Button(1028)->click();
  EXPECT_EQ(ui.messages.back(), qel::LoadString(qel::res::kDlSendFailed));
  EXPECT_TRUE(SameBytes(record, before));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(page->StepText()->text(), Tr(qel::res::kDlSendFailedStatus));
}

namespace {

// qelctl's logbook of the same cabinet, for comparison.
int RunQelctlLogbook(int port, const std::string& out, const std::string& config) {
  const std::string cmd = std::string(QELCTL_BINARY) + " logbook -o '" + out + "' --config '" +
                          config + "' --tcp 127.0.0.1:" + std::to_string(port) +
                          " --slave 2 >/dev/null 2>&1";
  return std::system(cmd.c_str());
}

} // namespace

TEST_F(DownloadPageGui, DownloadsSixtyDaysAsQelctlExportsThemThenClears) {
  ASSERT_GT(sim.port(), 0);
  ASSERT_TRUE(doc.OnOpenDocument(demo)); // the headers show the same site
  std::filesystem::create_directories(dir.file("gui"));
  std::filesystem::create_directories(dir.file("ctl"));
  ASSERT_EQ(RunQelctlLogbook(sim.port(), dir.file("ctl/jdb.txt"), demo), 0);

  CDlgTelechargement* page = ConnectAndShowPage();
  ASSERT_NE(page, nullptr);
  int asked = 0;
  page->SetFileChooser([&](QWidget*, const QString&) {
    ++asked;
    return QString::fromStdString(dir.file("gui/jdb.txt"));
  });
  page->Button(1030)->click();
  EXPECT_TRUE(page->LogbookRunning());
  // A second press while it runs does nothing; the transfers are refused.
  page->OnDownloadLogbook();
  page->OnReadConfig();
  page->OnMainPage();
  EXPECT_EQ(frame->CurrentPage(), 5);
  ASSERT_TRUE(WaitLong([&] { return !page->LogbookRunning(); }));
  EXPECT_EQ(asked, 1);
  const std::string daily = dir.file("gui/jdb.txt");
  const std::string events = dir.file("gui/jdb_Evt.txt");
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back(),
            qel::StrPrintf("%s %s %s %s %s", qel::LoadString(qel::res::kLogDoneFirst),
                           daily.c_str(), qel::LoadString(qel::res::kLogDoneMiddle), events.c_str(),
                           qel::LoadString(qel::res::kLogDoneLast)));
  EXPECT_FALSE(page->LastDownloadCorrupt());
  EXPECT_EQ(Comparable(qeltest::ReadBytes(daily)),
            Comparable(qeltest::ReadBytes(dir.file("ctl/jdb.txt"))));
  EXPECT_EQ(Comparable(qeltest::ReadBytes(events)),
            Comparable(qeltest::ReadBytes(dir.file("ctl/jdb_Evt.txt"))));

  // Looked at in the application: 60 days, their events, the chart.
  {
    LogbookViewerDialog viewer(doc, true, qel::GetDeviceVersion(*link), page);
    EXPECT_EQ(viewer.DaysView()->model()->rowCount(), 60);
    EXPECT_EQ(viewer.DaysView()->model()->columnCount(), 26);
    EXPECT_EQ(viewer.ChartPoints(), 60);
    const std::string ev = qeltest::ReadBytes(events);
    const int eventLines = static_cast<int>(std::count(ev.begin(), ev.end(), '\n'));
    EXPECT_GT(viewer.EventsView()->model()->rowCount(), 0);
    // Header block (title, 5 lines, 2 coordinates, blanks) and titles aside.
    EXPECT_EQ(viewer.EventsView()->model()->rowCount(), eventLines - 13);
    if (const char* shots = std::getenv("QEL_TEST_SHOTS")) {
      viewer.show();
      for (int t = 0; t < 3; ++t) {
        viewer.Tabs()->setCurrentIndex(t);
        QApplication::processEvents();
        viewer.grab().save(QStringLiteral("%1/viewer-%2.png").arg(shots).arg(t));
      }
    }
  }

  // Cleared after the confirmation; Cancel keeps it.
  ui.answers.push_back(qel::MessageAnswer::Cancel);
  page->Button(1031)->click();
  EXPECT_EQ(ui.messages.back(), qel::LoadString(qel::res::kDlClearQuestion));
  EXPECT_GT(link->ReadLogPointer(), 0u);
  page->Button(1031)->click();
  EXPECT_EQ(ui.messages.back(), qel::LoadString(qel::res::kDlClearQuestion));
  EXPECT_EQ(page->StepText()->text(), Tr(qel::res::kDlClearDone));
  EXPECT_EQ(link->ReadLogPointer(), 0u);
}

TEST_F(DownloadPageBadLogbook, AFailedReadIsAFailureAndKeepsTheEarlierFiles) {
  ASSERT_GT(sim.port(), 0);
  const std::string daily = dir.file("jdb.txt");
  qeltest::WriteBytes(daily, "journal précédent\n");
  qeltest::WriteBytes(dir.file("jdb_Evt.txt"), "événements précédents\n");
  CDlgTelechargement* page = ConnectAndShowPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(DownloadLogbook(page, daily, 120));
  EXPECT_EQ(ui.messages.back(), qel::LoadString(qel::res::kDlLogbookFailed));
  EXPECT_EQ(page->StepText()->text(), Tr(qel::res::kDlLogbookFailed));
  EXPECT_EQ(qeltest::ReadBytes(daily), "journal précédent\n");
  EXPECT_EQ(qeltest::ReadBytes(dir.file("jdb_Evt.txt")), "événements précédents\n");
}

TEST_F(DownloadPageGui, ACancelledDownloadWritesNothing) {
  ASSERT_GT(sim.port(), 0);
  CDlgTelechargement* page = ConnectAndShowPage();
  ASSERT_NE(page, nullptr);
  const std::string daily = dir.file("jdb.txt");
  page->SetFileChooser([&](QWidget*, const QString&) { return QString::fromStdString(daily); });
  page->Button(1030)->click();
  page->findChild<QPushButton*>("cancel")->click(); // before the first file is asked
  ASSERT_TRUE(WaitLong([&] { return !page->LogbookRunning(); }));
  EXPECT_EQ(ui.messages.back(), qel::LoadString(qel::res::kDlLogbookCancelled));
  EXPECT_FALSE(std::filesystem::exists(daily));
  EXPECT_FALSE(std::filesystem::exists(dir.file("jdb_Evt.txt")));
}

TEST_F(DownloadPageGui, TheClockDialogSetsTheCabinetsClockAndTimeZone) {
  ASSERT_GT(sim.port(), 0);
  qeltest::ScopedTz zone("Europe/Paris");
  CDlgTelechargement* page = ConnectAndShowPage();
  ASSERT_NE(page, nullptr);
  CabinetClockDialog dlg(doc, link.get(), page);
  EXPECT_EQ(dlg.Status()->text(), Tr(qel::res::kClockLinkReady));
  dlg.DateEdit()->setDate(QDate(2031, 6, 15));
  // Hours and minutes by their arrows, within the day.
  while (dlg.HourSpin()->value() != 22)
    dlg.HourSpin()->stepBy(dlg.HourSpin()->value() < 22 ? 1 : -1);
  dlg.HourSpin()->stepBy(1);
  dlg.HourSpin()->stepBy(1); // refused at 23
  EXPECT_EQ(dlg.HourSpin()->value(), 23);
  while (dlg.MinuteSpin()->value() != 7)
    dlg.MinuteSpin()->stepBy(dlg.MinuteSpin()->value() < 7 ? 1 : -1);
  EXPECT_EQ(dlg.DateEdit()->date(), QDate(2031, 6, 15));
  ASSERT_TRUE(dlg.Send());
  EXPECT_EQ(ui.messages.back(), qel::LoadString(qel::res::kClkSent));
  // The cabinet's clock runs from what was sent.
  ASSERT_TRUE(WaitLong(
      [&] {
        return qel::DeviceClockText(*link).rfind("15/06/2031 23:07", 0) == 0 ||
               qel::DeviceClockText(*link).rfind("15/06/2031 23:08", 0) == 0;
      },
      10))
      << qel::DeviceClockText(*link);

  // Time zone: 14 hours is clamped to 12, the flag follows the box.
  dlg.SwitchToTimeZone();
  EXPECT_FALSE(dlg.DateEdit()->isVisible());
  dlg.ZoneHours()->setText(QStringLiteral("14"));
  dlg.ZoneFlag()->setChecked(false);
  ASSERT_TRUE(dlg.Send());
  EXPECT_EQ(ui.messages.back(), qel::LoadString(qel::res::kClkZoneSent));
  EXPECT_EQ(record.clockOffsetMinutes, 720);
  EXPECT_EQ(record.clockZoneFlag, 0);
  // The cabinet's registers: read its configuration back, and the
  // date-time sent with the zone in the status block.
  uint8_t b[8] = {};
  ASSERT_TRUE(WaitLong([&] { return link->CopyLiveBytes(24, 8, b) && b[1] == 31; }, 10));
  EXPECT_EQ(b[2], 6);
  EXPECT_EQ(b[3], 15);
  EXPECT_EQ(b[4], 23);
  EXPECT_EQ(b[5], 7);
  record.clockOffsetMinutes = 60;
  record.clockZoneFlag = 1;
  page->Button(1029)->click(); // Yes to the question
  EXPECT_EQ(record.clockOffsetMinutes, 720);
  EXPECT_EQ(record.clockZoneFlag, 0);
}

TEST_F(DownloadPageEmptyLogbook, AnEmptyLogbookGivesTheHeadersAlone) {
  ASSERT_GT(sim.port(), 0);
  const std::string daily = dir.file("vide.txt");
  CDlgTelechargement* page = ConnectAndShowPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(DownloadLogbook(page, daily));
  // Done, not failed: two files holding their headers only.
  EXPECT_EQ(ui.messages.back().rfind(qel::LoadString(qel::res::kLogDoneFirst), 0), 0u)
      << ui.messages.back();
  const std::string events = qeltest::ReadBytes(dir.file("vide_Evt.txt"));
  EXPECT_EQ(std::count(events.begin(), events.end(), '\n'), 13);
  const std::string days = qeltest::ReadBytes(daily);
  EXPECT_EQ(std::count(days.begin(), days.end(), '\n'), 15);
}

TEST_F(DownloadPageCorruptLogbook, ACorruptLogbookIsExportedThenWarnedAbout) {
  ASSERT_GT(sim.port(), 0);
  const std::string daily = dir.file("jdb.txt");
  CDlgTelechargement* page = ConnectAndShowPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(DownloadLogbook(page, daily));
  EXPECT_TRUE(page->LastDownloadCorrupt());
  ASSERT_GE(ui.messages.size(), 2u);
  EXPECT_EQ(ui.captions[ui.captions.size() - 2], "Corruption journal de bord");
  EXPECT_EQ(ui.messages.back().rfind(qel::LoadString(qel::res::kLogDoneFirst), 0), 0u);
  // The day dated 0 is exported at the floor date.
  EXPECT_NE(qeltest::ReadBytes(daily).find("25/12/99  00:00:00"), std::string::npos);
}
