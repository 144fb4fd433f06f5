/*
 * Drives a shown CMainFrame from GuiFixture through page switching, history, menus, file commands,
 * drops, the home page and the connection menu, then checks what the frame, the document and
 * RecordingUi hold. EditingPage is registered for a page number with RegisterStandIn before that
 * page is first shown. It lets a test decide whether edits are pending and whether applying them
 * succeeds, and it counts applies and discards. Each question the frame asks takes the next answer
 * queued in ui; with the queue empty, RecordingUi answers Ok or Yes. Frame() builds the window
 * only on its first call, so data files and environment it reads at start must be prepared before
 * that call.
 */
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStackedWidget>
#include <QUrl>
#include <filesystem>

#include "GuiFixture.h"
#include "GuiText.h"
#include "app/CommunesFile.h"
#include "config/ConfigFiles.h"
#include "pages/CHomeConfView.h"
#include "pages/Page.h"
#include "pages/PageRegistry.h"

using namespace qelgui;
using qeltest::GuiFixture;

namespace {

// Stand-in for a page still to come, with edits that may be unapplied.
class EditingPage : public Page {
public:
  EditingPage(CMainFrame& f, int n) : Page(f, n) {}
  bool HasUnappliedEdits() const override { return dirty; }
  // Every call is counted, and the page stays dirty exactly when applyOk is false. A refused apply
  // returns false with edits still pending, which the frame treats as a reason to stay.
  bool ApplyEdits() override {
    ++applied;
    dirty = !applyOk;
    return applyOk;
  }
  // Clears dirty whatever it was and counts the call, so a test can tell a No answer (discard)
  // from a Yes answer (apply).
  void DiscardEdits() override {
    ++discarded;
    dirty = false;
  }
  // dirty starts false, so leaving the page asks nothing until a test sets it.
  bool dirty = false, applyOk = true;
  int applied = 0, discarded = 0;
};

// Replaces whatever factory is registered for that page number. Nothing in this file undoes it, so
// the replacement outlasts the test.
void RegisterStandIn(int page) {
  RegisterPage(page, [page](CMainFrame& f) -> Page* { return new EditingPage(f, page); });
}

// Titles of the menu bar's top-level actions in bar order, so at(1) is the second menu.
QStringList MenuTitles(QMainWindow& w) {
  QStringList t;
  for (QAction* a : w.menuBar()->actions())
    t << a->text();
  return t;
}

using History = std::vector<uint16_t>;

} // namespace

using FrameGui = GuiFixture;

TEST_F(FrameGui, PageSwitchHistoryAndMenus) {
  CMainFrame& f = Frame();
  // The menu titles are compared through Tr of resource ids, so the checks follow whatever text
  // those ids load.
  const QString usersMenu = Tr(qel::res::kMenuUsers), pagesMenu = Tr(qel::res::kMenuPages);
  EXPECT_EQ(f.CurrentPage(), 1);
  // At start the history holds page 1 alone: neither Back nor Forward.
  EXPECT_FALSE(f.FindPage(1)->findChild<QWidget*>("cmd2430")->isEnabled());
  EXPECT_FALSE(f.FindPage(1)->findChild<QWidget*>("cmd2431")->isEnabled());
  EXPECT_TRUE(MenuTitles(f).contains(usersMenu));
  // The second menu of the bar must be the connection menu.
  EXPECT_EQ(MenuTitles(f).at(1), Tr(qel::res::kMenuConnection));

  // Buttons to pages this build lacks are greyed, not silently inert.
  EXPECT_FALSE(f.FindPage(1)->findChild<QWidget*>("cmd1003")->isEnabled() && !IsPageBuilt(2));
  EXPECT_TRUE(f.ShowPage(8, true));
  Page* home = f.FindPage(8);
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->isVisible());
  // cmd2004 is enabled exactly when page 6 is built. LocationGui::Open reaches page 6 through this
  // button.
  EXPECT_EQ(home->findChild<QWidget*>("cmd2004")->isEnabled(), IsPageBuilt(6));
  EXPECT_TRUE(home->findChild<QWidget*>("cmd2010")->isEnabled());
  // Showing page 8 hides page 1 and swaps the Users menu for the Pages menu.
  EXPECT_FALSE(f.FindPage(1)->isVisible());
  EXPECT_TRUE(MenuTitles(f).contains(pagesMenu));
  EXPECT_FALSE(MenuTitles(f).contains(usersMenu));

  // Visible page again, 15, out of range, not built: nothing at all.
  int notBuilt = 0; // a page this build lacks, if any is left
  // Takes the first page from 2 to 21, other than 15, that IsPageBuilt rejects. If every page is
  // built it stays 0, which the list below already holds, so 0 is then just checked twice.
  for (int page = 2; page <= 21 && !notBuilt; ++page)
    if (page != 15 && !IsPageBuilt(page)) notBuilt = page;
  // Every one of these calls must return false and leave the history as it was: page 8 is already
  // current, 0 and 22 lie outside 1..21.
  for (int page : {8, 15, 0, 22, notBuilt})
    EXPECT_FALSE(f.ShowPage(page, true)) << page;
  EXPECT_EQ(f.History().Entries(), History({1, 8}));

  // Both pages get an EditingPage with dirty false, so leaving them asks nothing.
  RegisterStandIn(10);
  RegisterStandIn(6);
  // The history becomes {1, 8, 10}; two Backs bring the index to 0, page 1.
  f.ShowPage(10, true);
  f.Back();
  f.Back();
  EXPECT_EQ(f.CurrentPage(), 1);
  // At the start of a longer history only Forward is possible, and page 1 brings the Users menu
  // back.
  EXPECT_TRUE(f.IsAtHistoryStart());
  EXPECT_FALSE(f.IsAtHistoryEnd());
  EXPECT_FALSE(f.FindPage(1)->findChild<QWidget*>("cmd2430")->isEnabled());
  EXPECT_TRUE(f.FindPage(1)->findChild<QWidget*>("cmd2431")->isEnabled());
  EXPECT_TRUE(MenuTitles(f).contains(usersMenu));
  // Showing a page from index 0 drops the entries after it: {1, 8, 10} followed by 6 gives {1, 6}.
  f.ShowPage(6, true);
  EXPECT_EQ(f.History().Entries(), History({1, 6}));
  // Pages are kept, never rebuilt.
  f.ShowPage(8, true);
  // Page 8 was built on its first show; showing it again returns the same object.
  EXPECT_EQ(f.FindPage(8), home);
}

TEST_F(FrameGui, UnappliedEditsAskBeforeLeaving) {
  RegisterStandIn(12);
  CMainFrame& f = Frame();
  // The history is now {1, 12} at index 1.
  f.ShowPage(12, true);
  auto* page = static_cast<EditingPage*>(f.FindPage(12));
  page->dirty = true;

  // Cancel to the leave question: ShowPage returns false, page 12 stays current and nothing is
  // applied.
  ui.answers = {qel::MessageAnswer::Cancel};
  EXPECT_FALSE(f.ShowPage(8, true));
  EXPECT_EQ(f.CurrentPage(), 12);
  EXPECT_TRUE(ui.Said(qel::res::kLeavePageQuestion));

  // Yes calls ApplyEdits once; it returns false and the page stays dirty, so Back leaves the index
  // at 1.
  page->applyOk = false; // yes, but the edits are refused: stay
  ui.answers = {qel::MessageAnswer::Yes};
  f.Back();
  EXPECT_EQ(f.CurrentPage(), 12);
  EXPECT_EQ(f.History().Index(), 1);

  // No calls DiscardEdits and Back goes on to page 1. applied stays at 1, from the Yes step,
  // because No never applies.
  ui.answers = {qel::MessageAnswer::No};
  f.Back();
  EXPECT_EQ(f.CurrentPage(), 1);
  EXPECT_EQ(page->discarded, 1);
  EXPECT_EQ(page->applied, 1);
}

TEST_F(FrameGui, FileNewFromTheSimulationPageReturnsHome) {
  RegisterStandIn(13);
  CMainFrame& f = Frame();
  // The history is {1, 13} before New.
  f.ShowPage(13, true);
  doc.Record().SetCabinetId("VIEUX");
  // New resets the record to "<NC>" and shows page 8 as a new history entry: {1, 13, 8}.
  EXPECT_TRUE(f.FileNew());
  EXPECT_EQ(f.CurrentPage(), 8);
  EXPECT_EQ(f.History().Entries(), History({1, 13, 8}));
  EXPECT_EQ(doc.Record().CabinetId(), "<NC>");
  // From the home page itself, New stays there.
  EXPECT_TRUE(f.FileNew());
  EXPECT_EQ(f.CurrentPage(), 8);
}

TEST_F(FrameGui, SaveThenOpenThroughTheDocument) {
  CMainFrame& f = Frame();
  const std::string qel = dir.file("Site Nord.qel");
  doc.Record().SetCabinetId("ARMOIRE 7");
  // A modified document puts " * " between the file name and the application name in the title.
  doc.SetModifiedFlag(true);
  f.UpdateTitle();
  EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral(" * - Éclairage public QEL")))
      << f.windowTitle().toStdString();

  // A name given without extension yields both Site Nord.qel and Site Nord.qid. The title then
  // shows the .qel name with no " * ", and that path heads the recent-file list.
  ASSERT_TRUE(f.FileSaveAs(QString::fromStdString(dir.file("Site Nord"))));
  EXPECT_TRUE(std::filesystem::exists(qel));
  EXPECT_TRUE(std::filesystem::exists(dir.file("Site Nord.qid")));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Site Nord.qel - Éclairage public QEL"));
  EXPECT_EQ(f.RecentFileList().value(0), QString::fromStdString(qel));

  EXPECT_TRUE(f.FileNew());
  EXPECT_EQ(doc.Record().CabinetId(), "<NC>");
  ASSERT_TRUE(f.OpenDocumentFile(QString::fromStdString(qel)));
  EXPECT_EQ(doc.Record().CabinetId(), "ARMOIRE 7");
  // A freshly opened file is not modified.
  EXPECT_FALSE(doc.IsModified());

  // A modified configuration is offered for saving first; cancel keeps all.
  doc.Record().SetCabinetId("CHANGE");
  doc.SetModifiedFlag(true);
  // Cancel to the save offer makes FileNew return false, and the record keeps "CHANGE".
  ui.answers = {qel::MessageAnswer::Cancel};
  EXPECT_FALSE(f.FileNew());
  EXPECT_EQ(doc.Record().CabinetId(), "CHANGE");
  doc.SetModifiedFlag(false);

  // A failed save says why; a failed open keeps the record.
  ui.messages.clear();
  // The folder "absent" does not exist, so the save fails. rfind at position 0 checks only that
  // the last message begins with the given text.
  EXPECT_FALSE(f.FileSaveAs(QString::fromStdString(dir.file("absent/x.qel"))));
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().rfind("La configuration n'a pas été enregistrée", 0), 0u);
  // Opening a missing file returns false and leaves the record as it was.
  EXPECT_FALSE(f.OpenDocumentFile(QString::fromStdString(dir.file("absent.qel"))));
  EXPECT_EQ(doc.Record().CabinetId(), "CHANGE");
}

TEST_F(FrameGui, DroppedConfigurationOpens) {
  qel::ConfigRecord other{};
  // A second document over its own record writes depose.qel, so the frame's document can receive
  // it by drop.
  qel::CEclairagePublicDoc otherDoc(other);
  otherDoc.OnNewDocument();
  other.SetCabinetId("DEPOSE");
  ASSERT_TRUE(otherDoc.OnSaveDocument(dir.file("depose.qel")));

  CMainFrame& f = Frame();
  auto drop = [&](const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // The event carries one local URL and goes straight to the frame's event(); processEvents then
    // runs anything queued by the drop.
    QDropEvent e(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject&>(f).event(&e); // as the drag manager delivers it
    QApplication::processEvents();
  };
  // notes.txt is never written; a .txt path must still draw the kDropOnlyQel message.
  drop(QString::fromStdString(dir.file("notes.txt")));
  EXPECT_TRUE(ui.Said(qel::res::kDropOnlyQel));
  drop(QString::fromStdString(dir.file("depose.qel")));
  EXPECT_EQ(doc.Record().CabinetId(), "DEPOSE");
}

TEST_F(FrameGui, HomePageSummaryAndDeviceState) {
  // Written before Frame() because the frame loads lamp types at start: this content gives two
  // types, the second shown as "Iodures".
  qeltest::WriteBytes(dir.file("typeslampe.txt"), "Sodium HP\n0\nx\nIodures\n1\n70\nx\n");
  CMainFrame& f = Frame();
  ASSERT_EQ(f.Lamps().Count(), 2u);
  f.ShowPage(8, true);
  auto* home = static_cast<CHomeConfView*>(f.FindPage(8));
  auto text = [&](const char* name) { return home->Field(QLatin1String(name))->text(); };
  // These are the home page's texts for a record fresh from OnNewDocument.
  EXPECT_EQ(text("cycleCount"), QStringLiteral("1"));
  EXPECT_EQ(text("specialCount"), QStringLiteral("0"));
  EXPECT_EQ(text("contactorCount"), QStringLiteral("0"));
  EXPECT_EQ(text("externalContactor"), QStringLiteral("<NC>"));
  EXPECT_EQ(text("modeText"), QStringLiteral("EP Nuit"));
  EXPECT_EQ(text("totalPower"), QStringLiteral("6000 W"));
  EXPECT_EQ(text("latitude"), QStringLiteral("00°00'00\" N"));
  EXPECT_EQ(home->LampList()->count(), 0);

  // Setting entry 5 of contactorPeriods counts as one contactor after UpdateAllViews, shows the
  // external contactor as present and sets bit 0 of optionFlags.
  qel::ContactorPeriod& p = doc.Record().contactorPeriods[5];
  p.program = 2;
  p.activeDate = p.startDate = 1750000000;
  // Mask 0x2 selects bit 1 only, the second type of the file, so the list holds just "Iodures" at
  // row 0.
  doc.Record().lampTypeMask = 0x2;
  doc.UpdateAllViews();
  EXPECT_EQ(text("contactorCount"), QStringLiteral("1"));
  EXPECT_EQ(text("externalContactor"), Tr(qel::res::kItemPresent));
  EXPECT_EQ(doc.Record().optionFlags & 1, 1);
  ASSERT_EQ(home->LampList()->count(), 1);
  EXPECT_EQ(home->LampList()->item(0)->text(), QStringLiteral("Iodures"));
  EXPECT_EQ(home->LampList()->currentRow(), 0);

  // The device-state display runs only while the page is visible.
  EXPECT_TRUE(home->StateTimerActive());
  // RefreshDeviceState is called directly instead of waiting for the timer; it maps deviceState 0
  // and 1 to the off and on texts of state0.
  doc.deviceState = 0;
  home->RefreshDeviceState();
  EXPECT_EQ(home->findChild<QLabel*>("state0")->text(), Tr(qel::res::kHomeStateOff1));
  doc.deviceState = 1;
  home->RefreshDeviceState();
  EXPECT_EQ(home->findChild<QLabel*>("state0")->text(), Tr(qel::res::kHomeStateOn1));
  // Back returns to page 1; hiding page 8 stops its timer.
  f.Back();
  EXPECT_FALSE(home->StateTimerActive());
}

TEST_F(FrameGui, MissingDataFilesAreTolerated) {
  // Neither the data folder nor the shipped files hold the two files.
  qputenv("QEL_SEED_DIR", QByteArray::fromStdString(dir.file("nothing-shipped")));
  // With no source list, the stale copy in the data folder is deleted at start. The frame then has
  // no lamp types and no communes path, and shows no message.
  qeltest::WriteBytes(dir.file(qel::kCommunesCopyName), "stale copy");
  CMainFrame& f = Frame();
  qunsetenv("QEL_SEED_DIR");
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.Lamps().Count(), 0u);
  EXPECT_TRUE(f.CommunesPath().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.file(qel::kCommunesCopyName)));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FrameGui, CommunesCopyLivesAsLongAsTheFrame) {
  // The encoded source in the data folder yields a plain copy at CommunesPath whose bytes match
  // the text; frame.reset() deletes the copy.
  qeltest::WriteBytes(dir.file(qel::kCommunesSourceName), qel::EncodeCommunesBytes("a\tb\r\n"));
  const std::string copy = Frame().CommunesPath();
  EXPECT_EQ(qeltest::ReadBytes(copy), "a\tb\r\n");
  frame.reset();
  EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST_F(FrameGui, ConnectionMenuListsModemsAfterItsFixedItems) {
  CMainFrame& f = Frame();
  // Number of items before the modems, counted on the menu as built at start.
  const int fixed = static_cast<int>(f.ConnectionMenu()->actions().size());
  std::vector<std::string> modems;
  for (int i = 0; i < 12; ++i)
    modems.push_back("Modem " + std::to_string(i));
  // Twelve modems with index 2 checked. Item data is 5100 plus the index, so items 0..10 map to
  // 5100..5110 and are enabled, while item 11 (5111) is disabled.
  f.RebuildConnectionMenu(modems, 2);
  QList<QAction*> items = f.ConnectionMenu()->actions();
  ASSERT_EQ(items.size(), fixed + 12);
  // Modems follow the recent connections' commands 5000..5009.
  EXPECT_EQ(items[fixed]->data().toInt(), 5100);
  EXPECT_TRUE(items[fixed + 2]->isChecked());
  EXPECT_TRUE(items[fixed + 10]->isEnabled());  // 5110
  EXPECT_FALSE(items[fixed + 11]->isEnabled()); // no command 5111
  // Rebuilding replaces the earlier modem items, so one name leaves fixed + 1 items.
  f.RebuildConnectionMenu({"Seul"}, -1);
  EXPECT_EQ(f.ConnectionMenu()->actions().size(), fixed + 1);
}
