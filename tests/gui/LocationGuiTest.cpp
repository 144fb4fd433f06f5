// The location page (page 6) on a real offscreen application: the
// municipality search while typing, the choice and what applying writes,
// the address and unit power rules, the question before leaving; a
// configuration located there and sent to the cabinet simulator; the
// municipality list of qelctl.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <filesystem>

#include "GuiFixture.h"
#include "GuiText.h"
#include "SimProcess.h"
#include "config/ConfigFiles.h"
#include "dialogs/AboutDialog.h"
#include "pages/CLocalisationView.h"
#include "pages/PageRegistry.h"

using namespace qelgui;

namespace {

// Page number of the location view; the home page's cmd2004 button leads to it.
constexpr int kLocation = 6;

class LocationGui : public qeltest::GuiFixture {
protected:
  // Another test of the same run may have put a stand-in in its place.
  LocationGui() {
    // Registered in the constructor, before any Frame() call of the test, so the first show of
    // page 6 builds the real view.
    RegisterPage(kLocation, [](CMainFrame& f) -> Page* { return new CLocalisationView(f); });
  }
  // The page reached as a technician does: home page, then its button.
  CLocalisationView& Open() {
    CMainFrame& f = Frame();
    // A click on cmd2004 only counts from the home page, so go there first unless it is already
    // current.
    if (f.CurrentPage() != qel::kHomePage) f.ShowPage(qel::kHomePage, true);
    auto* button = f.FindPage(qel::kHomePage)->findChild<QPushButton*>("cmd2004");
    EXPECT_TRUE(button && button->isEnabled());
    if (button) QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(f.CurrentPage(), kLocation);
    return *static_cast<CLocalisationView*>(f.FindPage(kLocation));
  }
  // A missing child is reported with its name, and the caller receives null.
  template <typename T> T* Child(QWidget& page, const char* name) {
    T* w = page.findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QString Shown(QWidget& page, const char* name) { return Child<QLabel>(page, name)->text(); }

  // Types `text` in the search box and waits until the list holds all
  // that it finds.
  QListView* Search(CLocalisationView& page, const QString& text) {
    // selectAll makes the typed text replace the previous search instead of adding to it.
    QLineEdit* search = Child<QLineEdit>(page, "search");
    search->setFocus();
    search->selectAll();
    // Waiting for a new fill pass whose text equals the full input ensures a pass for a partial
    // text such as "bes" is not taken as the result for "besan".
    const int before = page.FilledPasses();
    QTest::keyClicks(search, text);
    EXPECT_TRUE(qeltest::WaitFor([&] {
      return page.FilledPasses() > before && page.FilledText() == text;
    })) << text.toStdString();
    return Child<QListView>(page, "results");
  }
  static int Count(QListView* list) { return list->model()->rowCount(); }
  // Display text of row `row` in column 0.
  static QString Entry(QListView* list, int row) {
    return list->model()->index(row, 0).data().toString();
  }
  void Pick(QListView* list, const QString& text) {
    // Exactly one exact display match is required. It is scrolled into view first, because a click
    // at the centre of a row outside the viewport would miss it.
    const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                       text, -1, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list->scrollTo(found.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(found.front()).center());
  }
  // Select all and Delete clear the field before typing, so an empty text leaves it empty.
  void Retype(CLocalisationView& page, const char* name, const QString& text) {
    QLineEdit* e = Child<QLineEdit>(page, name);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
  }
  void Apply(CLocalisationView& page) {
    QTest::mouseClick(Child<QPushButton>(page, "apply"), Qt::LeftButton);
  }
  // The record's bytes at one moment.
  struct ConfigRecordCopy {
    // Copies sizeof r bytes starting at Bytes(); Same compares the same count byte for byte.
    explicit ConfigRecordCopy(const qel::ConfigRecord& r)
        : bytes(r.Bytes(), r.Bytes() + sizeof r) {}
    bool Same(const qel::ConfigRecord& r) const {
      return std::equal(bytes.begin(), bytes.end(), r.Bytes());
    }
    std::vector<uint8_t> bytes;
  };
  // Seconds of arc of a record coordinate.
  static int Seconds(int d, int m, int s) { return d * 3600 + m * 60 + s; }
};

} // namespace

TEST_F(LocationGui, BesanconChosenAppliedAndShownOnTheHomePage) {
  CLocalisationView& page = Open();
  QListView* results = Search(page, QStringLiteral("besan"));
  EXPECT_EQ(Entry(results, 0), QStringLiteral("BESANÇON (25 - DOUBS)"));
  Pick(results, QStringLiteral("BESANÇON (25 - DOUBS)"));
  EXPECT_EQ(Shown(page, "commune"), QStringLiteral("Besançon"));
  EXPECT_EQ(Shown(page, "departement"), QStringLiteral("25 - Doubs"));
  EXPECT_TRUE(page.HasUnappliedEdits());
  // Picking only changes the page; the record stays empty until Apply.
  EXPECT_EQ(record.Commune(), ""); // not before applying

  Apply(page);
  EXPECT_FALSE(page.HasUnappliedEdits());
  EXPECT_TRUE(doc.IsModified());
  // The record holds the name with ç as a single byte, compared here as raw bytes.
  EXPECT_EQ(record.Commune(), "Besan\xE7on");
  EXPECT_EQ(record.Departement(), "25 - Doubs");
  EXPECT_EQ(record.latSouth, 0);
  // A tolerance of one second of arc absorbs rounding. latSouth 0 and a non-zero lonEast are shown
  // as N and E on the home page.
  EXPECT_NEAR(Seconds(record.latDeg, record.latMin, record.latSec), Seconds(47, 14, 16), 1);
  EXPECT_NE(record.lonEast, 0);
  EXPECT_NEAR(Seconds(record.lonDeg, record.lonMin, record.lonSec), Seconds(6, 1, 27), 1);
  // Applying empties the search.
  EXPECT_TRUE(Child<QLineEdit>(page, "search")->text().isEmpty());
  EXPECT_EQ(Count(results), 0);

  Frame().ShowPage(qel::kHomePage, true);
  QWidget& home = *Frame().FindPage(qel::kHomePage);
  EXPECT_EQ(Shown(home, "commune"), QStringLiteral("Besançon"));
  EXPECT_EQ(Shown(home, "departement"), QStringLiteral("25 - Doubs"));
  EXPECT_EQ(Shown(home, "latitude"), QStringLiteral("47°14'16\" N"));
  // Longitude degrees are padded to two digits: 6 shows as "06".
  EXPECT_EQ(Shown(home, "longitude"), QStringLiteral("06°01'27\" E"));
}

TEST_F(LocationGui, SearchIgnoresCaseAndAccentsAndEmptyTextEmptiesTheList) {
  CLocalisationView& page = Open();
  QListView* lower = Search(page, QStringLiteral("saint-etienne"));
  const QString first = Entry(lower, 0);
  const int count = Count(lower);
  EXPECT_EQ(first, QStringLiteral("SAINT-ÉTIENNE (42 - LOIRE)"));
  QListView* upper = Search(page, QStringLiteral("SAINT-ÉTIENNE"));
  // Lower case without accents and upper case with accents give the same count and first entry.
  EXPECT_EQ(Count(upper), count);
  EXPECT_EQ(Entry(upper, 0), first);

  // Leaving the search box for the list takes its first entry.
  upper->setFocus();
  EXPECT_EQ(Shown(page, "commune"), QStringLiteral("Saint-Étienne"));
  EXPECT_EQ(Shown(page, "latitude"), QStringLiteral("45°26'25\" N"));

  QLineEdit* search = Child<QLineEdit>(page, "search");
  search->setFocus();
  search->selectAll();
  QTest::keyClick(search, Qt::Key_Delete);
  // The list empties after the next fill pass, not at once, hence the wait.
  EXPECT_TRUE(qeltest::WaitFor([&] { return Count(upper) == 0; }));
  // One letter lists thousands of names; the rows are as wide as the widest.
  QListView* b = Search(page, QStringLiteral("b"));
  EXPECT_GT(Count(b), 2000);
  const QFontMetrics metrics(b->font());
  int widest = 0;
  for (int row = 0; row < Count(b); ++row)
    widest = std::max(widest, metrics.horizontalAdvance(Entry(b, row)));
  // Row 0 must be at least as wide as the widest name, so no entry is clipped.
  EXPECT_GE(b->visualRect(b->model()->index(0, 0)).width(), widest);
}

TEST_F(LocationGui, AddressTexts) {
  CLocalisationView& page = Open();
  // Text and stored value: 0 → 1, 247 → 247, 248 → 1, empty → 1.
  const std::pair<const char*, uint16_t> cases[] = {{"0", 1}, {"247", 247}, {"248", 1}, {"", 1}};
  for (const auto& [text, stored] : cases) {
    // Setting 99 before each round shows the stored value comes from this Apply and not from the
    // round before.
    record.slaveAddress = 99;
    Retype(page, "address", QString::fromLatin1(text));
    Apply(page);
    EXPECT_EQ(record.slaveAddress, stored) << text;
    // The page shows what was stored.
    EXPECT_EQ(Child<QLineEdit>(page, "address")->text(), QString::number(stored)) << text;
  }
}

TEST_F(LocationGui, UnitPowerChoices) {
  CLocalisationView& page = Open();
  QComboBox* unit1 = Child<QComboBox>(page, "unit1");
  QComboBox* unit2 = Child<QComboBox>(page, "unit2");
  EXPECT_EQ(unit1->count(), 2);
  // unit2 offers 0, 3000 and 6000 W; unit1 offers only 3000 and 6000 W.
  EXPECT_EQ(unit2->count(), 3);
  // Walk units 2 and 3 through their choices with the keyboard.
  for (const char* name : {"unit2", "unit3"}) {
    QComboBox* unit = Child<QComboBox>(page, name);
    // "unit2" gives index 1, "unit3" gives index 2 of unitPowerW.
    const int u = name[4] - '1';
    unit->setFocus();
    QTest::keyClick(unit, Qt::Key_Home);
    // Home selects the first choice; each Down moves one choice further, so successive Applies
    // store 0, 3000 and 6000.
    for (const uint16_t watts : {0, 3000, 6000}) {
      Apply(page);
      EXPECT_EQ(record.unitPowerW[u], watts) << name;
      unit->setFocus();
      QTest::keyClick(unit, Qt::Key_Down);
    }
  }
  unit1->setFocus();
  // End selects unit1's last choice (6000), Home its first (3000).
  QTest::keyClick(unit1, Qt::Key_End);
  Apply(page);
  EXPECT_EQ(record.unitPowerW[0], 6000);
  unit1->setFocus();
  QTest::keyClick(unit1, Qt::Key_Home);
  Apply(page);
  EXPECT_EQ(record.unitPowerW[0], 3000);
}

TEST_F(LocationGui, LampListButtons) {
  CLocalisationView& page = Open();
  QListWidget* available = Child<QListWidget>(page, "availableLamps");
  QListWidget* installed = Child<QListWidget>(page, "installedLamps");
  QPushButton* add = Child<QPushButton>(page, "addLamp");
  QPushButton* remove = Child<QPushButton>(page, "removeLamp");
  ASSERT_GE(available->count(), 2) << "typeslampe.txt";
  EXPECT_EQ(installed->count(), 0);
  EXPECT_TRUE(add->isEnabled());
  EXPECT_FALSE(remove->isEnabled());
  // Add installs the current available row, row 0 at first, and disables itself while that type is
  // installed.
  QTest::mouseClick(add, Qt::LeftButton);
  ASSERT_EQ(installed->count(), 1);
  EXPECT_EQ(installed->item(0)->text(), available->item(0)->text());
  EXPECT_FALSE(add->isEnabled()); // that type is installed already
  EXPECT_TRUE(remove->isEnabled());
  available->setCurrentRow(1);
  EXPECT_TRUE(add->isEnabled());
  // A double click: the view needs the press of the first click.
  const QPoint second = available->visualItemRect(available->item(1)).center();
  QTest::mouseClick(available->viewport(), Qt::LeftButton, {}, second);
  // The single click gives the view the press that its double click needs; the double click
  // installs row 1.
  QTest::mouseDClick(available->viewport(), Qt::LeftButton, {}, second);
  EXPECT_EQ(installed->count(), 2);
  Apply(page);
  // The first two types set bits 0 and 1: 0x1 | 0x2 = 0x3.
  EXPECT_EQ(record.lampTypeMask, 0x3);
  // Applying shows the record again, its first installed type selected.
  EXPECT_EQ(installed->currentRow(), 0);
  // Remove takes the current installed row 0, the first type, leaving only bit 1: 0x2.
  QTest::mouseClick(remove, Qt::LeftButton);
  EXPECT_EQ(installed->count(), 1);
  Apply(page);
  EXPECT_EQ(record.lampTypeMask, 0x2);
}

TEST_F(LocationGui, LeavingWithEditsAsks) {
  CLocalisationView& page = Open();
  const std::string note = record.SiteNote();
  Retype(page, "siteNote", QStringLiteral("Rue des Lilas"));
  ASSERT_TRUE(page.HasUnappliedEdits());
  QPushButton* home = Child<QPushButton>(page, "home");

  // Cancel: the page stays with its edits, nothing written.
  ui.answers = {qel::MessageAnswer::Cancel};
  QTest::mouseClick(home, Qt::LeftButton);
  // The page stays with its edits and the record is unchanged.
  EXPECT_TRUE(ui.Said(qel::res::kLeavePageQuestion));
  EXPECT_EQ(Frame().CurrentPage(), kLocation);
  EXPECT_EQ(Child<QLineEdit>(page, "siteNote")->text(), QStringLiteral("Rue des Lilas"));
  EXPECT_EQ(record.SiteNote(), note);

  // No: leaves without writing; back on the page, the record is shown.
  ui.answers = {qel::MessageAnswer::No};
  QTest::mouseClick(home, Qt::LeftButton);
  EXPECT_EQ(Frame().CurrentPage(), qel::kHomePage);
  EXPECT_EQ(record.SiteNote(), note);
  EXPECT_FALSE(doc.IsModified());
  // Returning to the page shows the record's note again, not the typed text.
  Frame().Back();
  EXPECT_EQ(Frame().CurrentPage(), kLocation);
  EXPECT_EQ(Child<QLineEdit>(page, "siteNote")->text(), FromAnsi(note));

  // Yes: applies, then leaves (here by the history).
  Retype(page, "siteNote", QStringLiteral("Rue des Lilas"));
  ui.answers = {qel::MessageAnswer::Yes};
  const size_t asked = ui.messages.size();
  Frame().Forward();
  // Exactly one question, then the edits are applied before the page is left.
  EXPECT_EQ(ui.messages.size(), asked + 1);
  EXPECT_EQ(Frame().CurrentPage(), qel::kHomePage);
  EXPECT_EQ(record.SiteNote(), "Rue des Lilas");
  EXPECT_TRUE(doc.IsModified());

  // Without edits nothing is asked.
  Frame().Back();
  Frame().Forward();
  EXPECT_EQ(ui.messages.size(), asked + 1);
}

TEST_F(LocationGui, ReloadDiscardsTheEdits) {
  CLocalisationView& page = Open();
  const ConfigRecordCopy before(record);
  Pick(Search(page, QStringLiteral("brest")), QStringLiteral("BREST (29 - FINISTÈRE)"));
  Retype(page, "cabinetId", QStringLiteral("Armoire 7"));
  ASSERT_EQ(Shown(page, "commune"), QStringLiteral("Brest"));
  QTest::mouseClick(Child<QPushButton>(page, "reload"), Qt::LeftButton);
  EXPECT_FALSE(page.HasUnappliedEdits());
  EXPECT_EQ(Shown(page, "commune"), FromAnsi(record.Commune()));
  EXPECT_EQ(Child<QLineEdit>(page, "cabinetId")->text(), FromAnsi(record.CabinetId()));
  // Reload rereads the record without writing, so its bytes match those copied before the edits.
  EXPECT_TRUE(before.Same(record));
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(LocationGui, AboutBoxCreditsTheMunicipalitySources) {
  AboutDialog about(&Frame());
  auto* credit = about.findChild<QLabel*>("communesCredit");
  ASSERT_NE(credit, nullptr);
  // The credit label must contain each listed source and licence string.
  for (const char* source : {"INSEE", "IGN – ADMIN EXPRESS COG", "Licence Ouverte",
                             "GeoNames (geonames.org)", "CC BY 4.0", "MIT"})
    EXPECT_TRUE(credit->text().contains(QString::fromUtf8(source))) << source;
}

// ---- a new configuration located here, sent to a cabinet ----

namespace {

struct ProgramRun {
  // -1 when the program timed out or did not exit normally.
  int status = -1;
  QString out, err;
};

ProgramRun Qelctl(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(QELCTL_BINARY), args);
  ProgramRun r;
  // After 120 s the process is killed and reaped, and the result keeps status -1 with empty
  // output.
  if (!p.waitForFinished(120000)) {
    p.kill();
    p.waitForFinished();
    return r;
  }
  r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

} // namespace

TEST_F(LocationGui, NewConfigurationLocatedHereIsAcceptedByTheCabinet) {
  CMainFrame& f = Frame();
  // File New through the command starts the configuration from scratch before the location page
  // sets it.
  f.Command(cmd::kFileNew)->trigger();
  CLocalisationView& page = Open();
  Pick(Search(page, QStringLiteral("besan")), QStringLiteral("BESANÇON (25 - DOUBS)"));
  Apply(page);
  const QString path = QString::fromStdString(dir.file("Besancon.qel"));
  ASSERT_TRUE(f.FileSaveAs(path));

  // A simulator with one slave; the configuration goes to slave 1 and is read back from it.
  qeltest::SimProcess sim({"--slaves", "1"});
  ASSERT_GT(sim.port(), 0);
  const QString tcp = QStringLiteral("127.0.0.1:%1").arg(sim.port());
  const ProgramRun sent = Qelctl({"send-config", path, "--tcp", tcp, "--slave", "1"});
  ASSERT_EQ(sent.status, 0) << sent.err.toStdString();

  // Read back under the same file name (the name is part of the record).
  std::filesystem::create_directory(dir.path() / "back");
  const QString back = QString::fromStdString((dir.path() / "back" / "Besancon.qel").string());
  const ProgramRun read = Qelctl({"read-config", "-o", back, "--tcp", tcp, "--slave", "1"});
  ASSERT_EQ(read.status, 0) << read.err.toStdString();

  qel::ConfigRecord saved{}, readBack{};
  std::string error;
  ASSERT_TRUE(qel::LoadConfigFiles(path.toStdString(), saved, &error)) << error;
  ASSERT_TRUE(qel::LoadConfigFiles(back.toStdString(), readBack, &error)) << error;
  EXPECT_EQ(readBack.Commune(), "Besan\xE7on");
  // The read-back file carries its own save time; every other byte is the same.
  std::memcpy(readBack.savedAt, saved.savedAt, sizeof saved.savedAt);
  EXPECT_EQ(0, std::memcmp(saved.Bytes(), readBack.Bytes(), qel::kConfigRecordSize));
}

TEST(QelctlCommune, ListsTheMatchesAsThePageDoes) {
  // A data folder without the list: the shipped one is read.
  qeltest::TempDir data;
  // The lambda appends --data with an empty temporary folder to each argument list.
  auto Qelctl = [&](QStringList args) {
    return ::Qelctl(args << QStringLiteral("--data")
                         << QString::fromStdString(data.path().string()));
  };
  const ProgramRun r = Qelctl({"commune", "saint-etienne"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // Each match is one line: name, latitude and longitude separated by tabs.
  EXPECT_TRUE(
      r.out.startsWith(QStringLiteral("SAINT-ÉTIENNE (42 - LOIRE)\t45°26'25\" N\t04°23'14\" E\n")))
      << r.out.left(200).toStdString();
  const ProgramRun upper = Qelctl({"commune", "SAINT-ÉTIENNE"});
  EXPECT_EQ(upper.out, r.out);
  const ProgramRun pacific = Qelctl({"commune", "papeete"});
  EXPECT_EQ(pacific.out,
            QStringLiteral("PAPEETE (987 - POLYNÉSIE FRANÇAISE)\t17°32'05\" S\t149°34'06\" O\n"));
  const ProgramRun none = Qelctl({"commune", "zzz"});
  // No match gives status 1, nothing on stdout and the searched text on stderr; no search text at
  // all gives status 2.
  EXPECT_EQ(none.status, 1);
  EXPECT_TRUE(none.out.isEmpty());
  EXPECT_TRUE(none.err.contains(QStringLiteral("zzz")));
  EXPECT_EQ(Qelctl({"commune"}).status, 2);
  EXPECT_GT(Qelctl({"commune", "b"}).out.count(QLatin1Char('\n')), 2000);
}
