// The connection menu and its dialogs over a link that is created but not
// started: their checks, their messages and the link fields they set.
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <thread>

#include "CommandLine.h"
#include "GuiFixture.h"
#include "GuiText.h"
#include "dialogs/CDlgNumeroModem.h"
#include "dialogs/CDlgParamIP.h"
#include "dialogs/CDlgParamModem.h"
#include "link/CDlgChoixConnexion.h"
#include "link/CDlgListeEquipements.h"
#include "link/Liaison.h"
#include "link/QtLinkWindows.h"

using namespace qelgui;

namespace {

// Fixture whose CLiaison is built over the fixture's record and created but not started, so the
// dialogs and menu commands under test only change its fields; ctx.liaison points them at it.
class ConnectionGui : public qeltest::GuiFixture {
protected:
  // The link is built in the initializer from record and Options(); Create() must run before it is
  // handed to the context.
  ConnectionGui() : link(record, Options()) {
    link.Create();
    ctx.liaison = &link;
  }
  // Both link files are placed in the test's temporary folder, so no test reads or writes a
  // previous-connection or group file outside it.
  qel::LinkOptions Options() {
    qel::LinkOptions o;
    o.prevConnPath = dir.file("prevConn.dat");
    o.groupsPath = dir.file("info_grp.dat");
    return o;
  }
  // Reloads params from the link before handing out its modem block, so edits start from what is
  // stored; they reach the link only through Store().
  qel::ModemBlock& StoredModem() {
    params = link.GetConnParams();
    return params.modem;
  }
  void Store() { link.SetConnParams(params); }

  // Declared before params and initialized first; params is a working copy shared by StoredModem
  // and Store.
  qel::CLiaison link;
  qel::ConnParams params{};
};

} // namespace

TEST_F(ConnectionGui, IpDialogRefusesAMalformedAddressAndConnectsByIpOnOk) {
  struct Case {
    const char* text;
    // 300 is out of a byte's range, three parts are too few, an empty entry is refused;
    // surrounding spaces are accepted and give 10.0.0.7.
    bool accepted;
  } cases[] = {{"192.168.1.300", false}, {"10.0.0", false}, {"", false}, {" 10.0.0.7 ", true}};
  for (const Case& c : cases) {
    // Each case starts from a serial request on group 4, so an accepted OK shows as the kind
    // turning IP and the group -1, and a refusal as the kind staying serial.
    link.requestedKind = qel::kKindSerial;
    link.currentGroup = 4;
    ui.messages.clear();
    CDlgParamIP dlg(link);
    dlg.AddressEdit()->setText(QString::fromLatin1(c.text));
    // accept() runs the dialog's check; result() then tells whether it closed as accepted.
    dlg.accept();
    EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted) << c.text;
    if (c.accepted) {
      EXPECT_TRUE(ui.messages.empty());
      const qel::ConnParams p = link.GetConnParams();
      EXPECT_EQ(std::vector<int>(p.ip, p.ip + 4), (std::vector<int>{10, 0, 0, 7}));
      EXPECT_EQ(link.requestedKind.load(), qel::kKindIP);
      EXPECT_EQ(link.currentGroup.load(), -1);
      EXPECT_EQ(link.lost.load(), 1);
      EXPECT_EQ(link.cancelSearch.load(), 1);
    } else {
      EXPECT_TRUE(ui.Said(qel::res::kIpAddressBad)) << c.text;
      EXPECT_EQ(link.requestedKind.load(), qel::kKindSerial);
    }
  }
}

TEST_F(ConnectionGui, ModemDialogReportsStoredValuesItCannotShow) {
  qel::ModemBlock& m = StoredModem();
  // COM 12, 600 baud, parity X, 5 data bits and 3 stop bits are outside what the dialog lists:
  // opening it gives one message per field in that order, and flow 0 gives no message but leaves
  // its group unchecked.
  m.com = 12;
  m.baud = 600;
  m.parity = 'X';
  m.dataBits = 5;
  m.stopBits = 3;
  m.flowControl = 0;
  Store();
  CDlgParamModem dlg(link);
  EXPECT_EQ(ui.messages,
            (std::vector<std::string>{"Erreur de COM (Paramètres Modem)",
                                      "Erreur de Vitesse (Paramètres Modem)", "Erreur de Parité",
                                      "Erreur de taille des data", "Erreur de Stop Bit"}));
  EXPECT_EQ(dlg.PortBox()->currentIndex(), -1);
  EXPECT_TRUE(dlg.BaudBox()->currentText().isEmpty());
  EXPECT_EQ(dlg.ParityGroup()->checkedId(), -1);
  EXPECT_EQ(dlg.FlowGroup()->checkedId(), -1);

  // OK refuses what it could not store, with the same texts.
  ui.messages.clear();
  dlg.accept();
  // OK stops at the first field it cannot store, so only the COM text is said while the port box
  // is unset.
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Erreur de COM (Paramètres Modem)"});
  // Index 2 is stored as COM 3; below, data-bits index 0 stores 7 and stop-bits index 1 stores 2.
  dlg.PortBox()->setCurrentIndex(2);
  // Text that is not a number is refused as a bad speed and the dialog stays unaccepted.
  dlg.BaudBox()->setEditText(QStringLiteral("neuf mille"));
  dlg.accept();
  EXPECT_EQ(ui.messages.back(), "Erreur de Vitesse (Paramètres Modem)");
  EXPECT_NE(dlg.result(), QDialog::Accepted);

  dlg.BaudBox()->setEditText(QStringLiteral("9600"));
  // Parity buttons are keyed by the parity letter and flow buttons by the stored flow value.
  dlg.ParityGroup()->button('O')->setChecked(true);
  dlg.DataBitsBox()->setCurrentIndex(0);
  dlg.StopBitsBox()->setCurrentIndex(1);
  dlg.FlowGroup()->button(3)->setChecked(true);
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  const qel::ModemBlock stored = link.GetConnParams().modem;
  EXPECT_EQ(stored.com, 3);
  EXPECT_EQ(stored.baud, 9600u);
  EXPECT_EQ(stored.parity, 'O');
  EXPECT_EQ(stored.dataBits, 7);
  EXPECT_EQ(stored.stopBits, 2);
  EXPECT_EQ(stored.flowControl, 3);
}

TEST_F(ConnectionGui, ModemDialogShowsDefaultsWithoutMessages) {
  // A fresh link's modem block opens with no error message.
  CDlgParamModem dlg(link);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(dlg.PortBox()->currentText(), QStringLiteral("COM1"));
  EXPECT_EQ(dlg.BaudBox()->currentText(), QStringLiteral("19200"));
  EXPECT_EQ(dlg.ParityGroup()->checkedId(), 'E');
  EXPECT_EQ(dlg.FlowGroup()->checkedId(), 1);
  EXPECT_EQ(dlg.ModemList()->count(), 0); // no driver list before a connection
}

TEST_F(ConnectionGui, DialRefusesABadNumberAndFallsBackToSerialWithoutAnswer) {
  CDlgNumeroModem dlg(link);
  link.requestedKind = qel::kKindIP;
  // The comma makes Dial refuse the number before touching the link.
  dlg.NumberEdit()->setText(QStringLiteral("04,76"));
  dlg.Dial();
  EXPECT_TRUE(ui.Said(qel::res::kLinkBadPhoneNumber));
  EXPECT_EQ(link.requestedKind.load(), qel::kKindIP); // nothing changed

  // The link stopping ends the wait at once: no line, back to serial, the
  // dialog stays with its field.
  link.stopRequest = 1;
  // With stopRequest set, Dial's wait ends at once: the number is still stored in the modem block,
  // the kind drops to serial and the no-answer label shows.
  dlg.NumberEdit()->setText(QStringLiteral("0476123456"));
  dlg.Dial();
  // Cleared straight away so the cancel step below sees a running link.
  link.stopRequest = 0;
  EXPECT_EQ(link.requestedKind.load(), qel::kKindSerial);
  EXPECT_EQ(StoredModem().phone, std::string("0476123456"));
  EXPECT_NE(dlg.result(), QDialog::Accepted);
  EXPECT_FALSE(dlg.NumberEdit()->isHidden());
  EXPECT_FALSE(dlg.findChild<QLabel*>("noAnswer")->isHidden());

  // Cancel: back to serial with nothing selected.
  link.requestedKind = qel::kKindModem;
  link.selectedSlave = 5;
  link.commOK = 1;
  dlg.NumberEdit()->setText(QStringLiteral("999"));
  // reject() returns the link to serial with slave 0, commOK 0 and retryBudget -1, and the field
  // goes back to the last dialled number instead of the typed 999.
  dlg.reject();
  EXPECT_EQ(link.requestedKind.load(), qel::kKindSerial);
  EXPECT_EQ(link.selectedSlave.load(), 0);
  EXPECT_EQ(link.commOK.load(), 0);
  EXPECT_EQ(link.retryBudget.load(), -1);
  EXPECT_EQ(dlg.NumberEdit()->text(), QStringLiteral("0476123456"));
}

TEST_F(ConnectionGui, DirectConnectionTakesSlaves1To247Only) {
  struct Case {
    const char* text;
    int slave; // 0: refused
  } cases[] = {{"0", 0}, {"248", 0}, {"abc", 0}, {"1", 1}, {"247", 247}};
  // A fresh, shown dialog per case, since an accepted entry hides it.
  for (const Case& c : cases) {
    ui.messages.clear();
    ui.captions.clear();
    // Reset so a refusal shows as selectedSlave staying 0, and an acceptance as both slave fields
    // taking the typed number.
    link.selectedSlave = 0;
    link.pendingSlave = -1;
    auto* dlg = new CDlgListeEquipements(link);
    dlg->show();
    dlg->SlaveField()->setText(QString::fromLatin1(c.text));
    // 0 and 248 lie just outside 1..247 and letters are no number; each gets the same message and
    // caption and the dialog stays visible.
    dlg->DirectButton()->click();
    if (c.slave == 0) {
      EXPECT_EQ(ui.messages,
                std::vector<std::string>{"Veuillez entrer un numero d'esclave entre 1 et 247"});
      EXPECT_EQ(ui.captions, std::vector<std::string>{"Erreur connexion directe"});
      EXPECT_TRUE(dlg->isVisible()) << c.text;
      EXPECT_EQ(link.selectedSlave.load(), 0);
    } else {
      EXPECT_TRUE(ui.messages.empty());
      EXPECT_FALSE(dlg->isVisible()) << c.text;
      EXPECT_EQ(link.selectedSlave.load(), c.slave);
      EXPECT_EQ(link.pendingSlave.load(), c.slave);
      EXPECT_EQ(link.cancelSearch.load(), 1);
    }
    // Whatever the outcome, pumpMessages must be back at 0 once the dialog is deleted.
    delete dlg;
    EXPECT_EQ(link.pumpMessages.load(), 0);
  }
}

TEST_F(ConnectionGui, ChoiceAskedFromThePollThreadIsAnsweredOnTheGuiThread) {
  QtLinkWindows windows;
  struct Case {
    int button; // 0 connect, 1 show the list, 2 stop, -1 the link stops
    int answer;
  } cases[] = {{1, qel::kChoiceShowList},
               {2, qel::kChoiceStop},
               {0, qel::kChoiceConnect},
               {-1, qel::kChoiceStop}};
  for (const Case& c : cases) {
    // The window runs its own event loop: it is answered from a timer.
    std::thread stopper;
    bool acted = false;
    QTimer clicker;
    QObject::connect(&clicker, &QTimer::timeout, [&] {
      CDlgChoixConnexion* choice = windows.Choice();
      if (!choice || acted) return;
      acted = true;
      if (c.button < 0) {
        // As Stop does it, from the thread that stops the link.
        stopper = std::thread([&] {
          link.stopRequest = 1;
          windows.EndConnectionChoice();
        });
        return;
      }
      QPushButton* buttons[] = {choice->ConnectButton(), choice->ShowListButton(),
                                choice->StopButton()};
      buttons[c.button]->click();
    });
    clicker.start(20);
    std::atomic<int> answer{0};
    // answer stays 0 until AskConnection returns; answered is true once the poll thread has stored
    // a nonzero choice.
    std::thread poll([&] { answer = windows.AskConnection(link); });
    const bool answered = qeltest::WaitFor([&] { return answer.load() != 0; });
    // Timer stopped and both threads joined before the case ends, since their lambdas capture this
    // case's locals by reference.
    clicker.stop();
    poll.join();
    if (stopper.joinable()) stopper.join();
    // Reset so the next case's AskConnection is not ended at once.
    link.stopRequest = 0;
    ASSERT_TRUE(answered);
    EXPECT_EQ(answer.load(), c.answer);
    // The choice window must be gone before the next case asks again.
    EXPECT_TRUE(qeltest::WaitFor([&] { return windows.Choice() == nullptr; }));
  }
}

TEST_F(ConnectionGui, MenuResetsToTheSerialLine) {
  CMainFrame& f = Frame();
  link.currentGroup = 2;
  link.currentKind = qel::kKindIP;
  link.requestedKind = qel::kKindIP;
  link.selectedSlave = 3;
  link.commOK = 1;
  link.searchDone = 1;
  // Command 32804 brings the link back to the serial line: group -1, current kind 0, serial
  // requested, no slave, comm and search flags cleared, lost set and retryBudget -1.
  ASSERT_NE(f.Command(32804), nullptr);
  f.Command(32804)->trigger();
  EXPECT_EQ(link.currentGroup.load(), -1);
  EXPECT_EQ(link.currentKind.load(), 0);
  EXPECT_EQ(link.requestedKind.load(), qel::kKindSerial);
  EXPECT_EQ(link.selectedSlave.load(), 0);
  EXPECT_EQ(link.commOK.load(), 0);
  EXPECT_EQ(link.searchDone.load(), 0);
  EXPECT_EQ(link.lost.load(), 1);
  EXPECT_EQ(link.retryBudget.load(), -1);
  // No connection recorded yet.
  f.RebuildRecentConnections();
  EXPECT_EQ(f.Command(5000), nullptr);
}

TEST_F(ConnectionGui, ModemEntryOfTheMenuChoosesTheModem) {
  CMainFrame& f = Frame();
  // Names in order, -1 selecting none; the second name, Modem PCI, is expected at command 5101.
  f.RebuildConnectionMenu({"Modem USB", "Modem PCI"}, -1);
  ASSERT_NE(f.Command(5101), nullptr);
  EXPECT_EQ(f.Command(5101)->text(), QStringLiteral("Modem PCI"));
  // Triggering stores the name in the modem block and checks the entry.
  f.Command(5101)->trigger();
  EXPECT_EQ(std::string(link.GetConnParams().modem.modemName), "Modem PCI");
  EXPECT_TRUE(f.Command(5101)->isChecked());
}

TEST(CommandLineGui, IpOptionAndFile) {
  struct Case {
    QStringList args;
    bool ok;
    int port;
    const char* file;
  } cases[] = {
      {{"--ip", "127.0.0.1:1502", "demo.qel"}, true, 1502, "demo.qel"},
      {{"demo.qel", "--ip", "10.1.2.3"}, true, 0, "demo.qel"},
      {{"--ip", "10.1.2.3:0"}, false, 0, ""},
      {{"--ip", "10.1.2.3:65536"}, false, 0, ""},
      {{"--ip", "armoire:502"}, false, 0, ""},
      {{"--ip"}, false, 0, ""},
      {{"a.qel", "b.qel"}, false, 0, ""},
      {{"--port", "502"}, false, 0, ""},
  };
  for (const Case& c : cases) {
    // The program name is prepended as the first argument; a refusal shows as a non-empty error.
    const CommandLine cmd = ParseCommandLine(QStringList{QStringLiteral("qel")} + c.args);
    const std::string what = c.args.join(' ').toStdString();
    EXPECT_EQ(cmd.error.isEmpty(), c.ok) << what;
    if (!c.ok) continue;
    ASSERT_TRUE(cmd.ip.has_value()) << what;
    // An address without a port gives port 0, while an explicit :0 or 65536 is refused.
    EXPECT_EQ(cmd.ip->port, c.port) << what;
    EXPECT_EQ(cmd.file, QString::fromLatin1(c.file)) << what;
  }
}
