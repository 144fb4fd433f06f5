// The technician's whole job through the windows of the real application,
// against the cabinet simulator (three cabinets on 127.0.0.1): accounts,
// a new configuration located, its cycles, special date and contactor range
// edited, saved; a cabinet connected from the device list, the
// configuration sent and read back, the cabinet's clock, the logbook
// downloaded and viewed, the voltage page driving the cabinet; the
// simulation of the year against `qelctl simulate`, the lamp set,
// consumption and prices against `qelctl consumption`; the configuration
// report in PDF, and the files left on disk. Each session of the
// application is a process of its own, as when the user starts it again; a
// failure names its step.
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

#include "CMainFrame.h"
#include "E2eDriver.h"
#include "SimProcess.h"
#include "TempDir.h"
#include "UserActions.h"
#include "app/Demonstration.h"
#include "config/Document.h"
#include "dialogs/AccountDialogs.h"
#include "dialogs/CDlgAffectationCycles.h"
#include "dialogs/CDlgDatesSpeciales.h"
#include "dialogs/CDlgLampe.h"
#include "dialogs/CDlgPlagesContacteur.h"
#include "dialogs/CDlgPrixLampe.h"
#include "link/CDlgListeEquipements.h"
#include "link/ConnParams.h"
#include "link/Liaison.h"
#include "link/RecentGroups.h"
#include "pages/CCalculCons.h"
#include "pages/CPeriodeCExtView.h"
#include "pages/CPeriodeQELView.h"
#include "pages/CSimulResultView.h"
#include "pages/CSimulationView.h"
#include "pages/InfoFoyers.h"
#include "schedule/LocalTime.h"
#include "users/UserList.h"
#include "widgets/ProgramEditorWidget.h"

using e2e::Choose;
using e2e::Click;
using e2e::ClickRow;
using e2e::Frame;
using e2e::On;
using e2e::PressOk;
using e2e::Qelctl;
using e2e::Reach;
using e2e::Session;
using e2e::Tick;
using e2e::TypeOver;
using qelgui::CMainFrame;

namespace {

// Reads the whole file as bytes. A missing file yields an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The year in local time, so the dates typed into the application fall in the same year it uses.
int CurrentYear() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm.tm_year + 1900;
}

// Login dialog (after the accounts message on a first start).
void LogIn(Session& s, const char* step, const QString& user, const QString& password,
           bool firstStart) {
  // On a first start a message about password.txt comes before the login dialog. Any message box
  // ends the step, and a wrong text becomes a failure without stopping the session.
  if (firstStart)
    s.Add(std::string(step) + " : message des comptes absents", [&s] {
      std::string text;
      if (!e2e::ModalOf<QMessageBox>()) return false;
      const bool ok = e2e::AnswerMessage(QStringLiteral("password.txt"), QMessageBox::Ok, &text);
      s.Check(ok, "message inattendu : " + text);
      return true;
    });
  // user and password are captured by copy because the step runs long after LogIn returns. The
  // session is captured by reference because it outlives Run.
  s.Add(std::string(step) + " : identification de " + user.toStdString(), [=, &s] {
    auto* login = e2e::ModalOf<qelgui::LoginDialog>();
    if (!login) return false;
    s.Check(e2e::Type(login, "name", user) && e2e::Type(login, "password", password),
            "champs d'identification introuvables");
    // The OK button is clicked through the queue, because accepting the dialog ends its modal
    // loop.
    auto* ok = login->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QMetaObject::invokeMethod(ok, "click", Qt::QueuedConnection);
    return true;
  });
  // Done once the main window shows page 1 with no modal window left.
  s.Add(std::string(step) + " : fenêtre principale",
        [] { return Frame() && Frame()->CurrentPage() == 1 && !e2e::Modal(); });
}

// answerSave adds a Yes to the "configuration modified" question. The closing step is an AddEnd
// one, because the event loop may stop before it is polled.
void Quit(Session& s, const char* step, bool answerSave) {
  s.Do(std::string(step) + " : Fichier, Quitter", [] { Choose(qelgui::cmd::kAppExit); });
  if (answerSave)
    s.Add(std::string(step) + " : enregistrer la configuration modifiée",
          [] { return e2e::AnswerMessage(QStringLiteral("modifiée"), QMessageBox::Yes); });
  s.AddEnd(std::string(step) + " : fermeture", [] { return Frame() == nullptr; });
}

// Three cabinets configured with the demonstration configuration (a cabinet
// never configured is not remembered among the recent connections).
std::vector<std::string> ConfiguredCabinets(const qeltest::TempDir& dir) {
  // Builds the demonstration configuration in a new document and saves it. The simulator then
  // starts three slaves (1, 2 and 3) with that file and five days of logbook.
  qel::ConfigRecord r{};
  qel::CEclairagePublicDoc d(r);
  d.OnNewDocument();
  qel::MakeDemonstrationConfiguration(r);
  const std::string path = dir.file("cabinets.qel");
  EXPECT_TRUE(d.OnSaveDocument(path));
  return {"--slaves", "1,2,3", "--config", path, "--logbook-days", "5"};
}

class JobE2e : public ::testing::Test {
protected:
  // The environment is set in the test process, and every forked session inherits it.
  // QT_QPA_PLATFORM is only a default: an offscreen setting already present is kept.
  JobE2e() {
    setenv("QEL_DATA_DIR", data.c_str(), 1);
    setenv("QEL_SETTINGS_FILE", dir.file("QEL.conf").c_str(), 1);
    setenv("TZ", "Europe/Paris", 1);
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A silent slave number answers nothing: no need to wait long on loopback.
    std::ofstream(dir.file("QEL.conf")) << "[Ligne]\nDelaiTCP=300\n";
    std::filesystem::create_directories(work);
  }
  std::vector<std::string> Ip() const {
    // The arguments that point each session at the simulator's loopback port.
    return {"--ip", "127.0.0.1:" + std::to_string(sim.port())};
  }

  // The members are built in this order, so dir exists before data, work and the simulator, which
  // all take paths from it.
  qeltest::TempDir dir;
  std::string data = dir.file("data");
  std::string work = dir.file("travail");
  qeltest::SimProcess sim{ConfiguredCabinets(dir)};
};

} // namespace

TEST_F(JobE2e, WholeJobThroughTheWindows) {
  // A port of 0 or less means the simulator never started, and nothing else could pass.
  ASSERT_GT(sim.port(), 0) << "simulateur non démarré";
  const QString qelPath = QString::fromStdString(work + "/Chantier.qel");
  const QString csvPath = QString::fromStdString(work + "/nuits.csv");
  const QString pdfPath = QString::fromStdString(work + "/Configuration.pdf");
  const QString logPath = QString::fromStdString(work + "/journal.txt");
  const QString eventsPath = QString::fromStdString(work + "/journal_Evt.txt");
  const int year = CurrentYear();

  // 1. First start: the supervisor adds a level-2 account.
  {
    // Each Run is a separate child process, so this account is read back from disk by the next
    // session.
    Session s;
    LogIn(s, "1", QStringLiteral("Superviseur"), QStringLiteral("WJ"), true);
    s.Do("1 : Utilisateurs, Ajouter un utilisateur", [] { Choose(qelgui::cmd::kAddUser); });
    s.Add("1 : compte de niveau 2", [&s] {
      auto* dlg = e2e::ModalOf<qelgui::AddUserDialog>();
      if (!dlg) return false;
      s.Check(e2e::Type(dlg, "name", QStringLiteral("Dupont")) &&
                  e2e::Type(dlg, "password", QStringLiteral("dupont")),
              "champs du compte introuvables");
      auto* level = dlg->findChild<QComboBox*>(QStringLiteral("level"));
      level->setFocus();
      // Home selects the combo's first entry, which the code takes as the level-2 Opérateur
      // account.
      QTest::keyClick(level, Qt::Key_Home); // Opérateur, level 2
      QMetaObject::invokeMethod(dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                                "click", Qt::QueuedConnection);
      return true;
    });
    // Done once the add-user dialog has closed.
    s.Add("1 : compte ajouté", [] { return !e2e::Modal(); });
    Quit(s, "1", false);
    const std::string failures = s.Run(Ip());
    ASSERT_TRUE(failures.empty()) << failures;
  }
  // 1. The level-2 account once: fewer rights.
  {
    Session s;
    LogIn(s, "1 (niveau 2)", QStringLiteral("Dupont"), QStringLiteral("dupont"), false);
    s.Add("1 (niveau 2) : droits", [&s] {
      auto* config = On<QPushButton>(1, "cmd1002");
      auto* user = On<QLabel>(1, "user");
      if (!config || !user) return false;
      // A level-2 user must see the Configuration button and the add-user command disabled, and
      // the status label must name both the user and the level.
      s.Check(!config->isEnabled(), "le bouton Configuration est actif au niveau 2");
      s.Check(!Frame()->Command(qelgui::cmd::kAddUser)->isEnabled(),
              "l'ajout d'utilisateur est permis au niveau 2");
      s.Check(user->text().contains(QStringLiteral("Dupont")) &&
                  user->text().contains(QStringLiteral("Opérateur")),
              "utilisateur affiché : " + user->text().toStdString());
      return true;
    });
    Quit(s, "1 (niveau 2)", false);
    const std::string failures = s.Run(Ip());
    ASSERT_TRUE(failures.empty()) << failures;
  }

  // 2 to 8 as the supervisor.
  Session s;
  LogIn(s, "2", QStringLiteral("Superviseur"), QStringLiteral("WJ"), false);
  s.Do("2 : Fichier, Nouveau", [] { Choose(qelgui::cmd::kFileNew); });
  s.Add("2 : Configuration puis Localisation", [] {
    // "&& false" presses the button but keeps the step pending, so it is polled again on the next
    // page: page 1 leads through cmd1002 to page 8, then cmd2004 to page 6. Reaching page 6 ends
    // the step.
    if (Frame()->CurrentPage() == 1) return e2e::Press(Frame()->FindPage(1), "cmd1002") && false;
    if (Frame()->CurrentPage() == 8) return e2e::Press(Frame()->FindPage(8), "cmd2004") && false;
    return Frame()->CurrentPage() == 6;
  });
  s.Add("2 : recherche « saint-etienne »", [] {
    auto* search = On<QLineEdit>(6, "search");
    if (!search) return false;
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("saint-etienne"));
    return true;
  });
  s.Add("2 : Saint-Étienne (42 - Loire) choisie", [&s] {
    auto* results = On<QListView>(6, "results");
    // Returns false until the results list holds this exact entry, so the step waits for the
    // search to fill in.
    const QModelIndexList found =
        results->model()->match(results->model()->index(0, 0), Qt::DisplayRole,
                                QStringLiteral("SAINT-ÉTIENNE (42 - LOIRE)"), 1, Qt::MatchExactly);
    if (found.isEmpty()) return false;
    results->scrollTo(found.front());
    // Scrolled first so that the row's rectangle is inside the viewport before the mouse click.
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                      results->visualRect(found.front()).center());
    return true;
  });
  s.Add("2 : identification, lampes, puissances, Appliquer", [&s] {
    QWidget* page = Frame()->FindPage(6);
    s.Check(On<QLabel>(6, "commune") && On<QLabel>(6, "commune")->text() == "Saint-Étienne",
            "commune affichée");
    s.Check(e2e::Type(page, "cabinetId", QStringLiteral("ARMOIRE-42")) &&
                e2e::Type(page, "deviceName", QStringLiteral("KAVRO42")) &&
                e2e::Type(page, "address", QStringLiteral("2")),
            "identification");
    auto* available = On<QListWidget>(6, "availableLamps");
    // The first two available lamp types are added, which the final check reads back as
    // lampTypeMask 0x3.
    for (int row : {0, 1}) {
      available->setCurrentRow(row);
      QTest::mouseClick(On<QPushButton>(6, "addLamp"), Qt::LeftButton);
    }
    s.Check(On<QListWidget>(6, "installedLamps")->count() == 2, "deux types de lampes installés");
    for (const char* unit : {"unit1", "unit2"}) {
      auto* combo = On<QComboBox>(6, unit);
      combo->setFocus();
      // End picks the last entry of each unit combo.
      QTest::keyClick(combo, Qt::Key_End);
    }
    QTest::mouseClick(On<QPushButton>(6, "apply"), Qt::LeftButton);
    return true;
  });

  // 3. Day programs of cycles 1 and 2 typed and applied on the cycles page.
  s.Do("3 : Pages, Accueil de la configuration", [] { Choose(qelgui::cmd::kShowHome); });
  s.Add("3 : Cycles", [] { return Reach(10, 8, "cmd2005"); });
  // key is the program button's index, sign the radio button's object name, and arrows the number
  // of up-arrow presses on the magnitude.
  struct ProgramEdit {
    int key;
    const char* caption;
    const char* sign; // the switch-on or switch-off sign chosen
    const char* magnitude;
    int arrows; // presses of the up arrow on that magnitude
    const char* nightStart;
    const char* nightEnd;
  };
  // The final checks show the effect. Five arrows on cycle 1 give onOffset 20, and 00h30 to 05h30
  // is stored as nightStart 1470 (24*60+30) with 300 minutes. Cycle 2 keeps offOffset -15, and
  // 23h00 to 04h00 is also 300 minutes.
  for (const ProgramEdit& e :
       {ProgramEdit{0, "Cycle 1", "onSign2", "onMagnitude", 5, "00h30mn", "05h30mn"},
        ProgramEdit{2, "Cycle 2", "offSign0", "offMagnitude", 0, "23h00mn", "04h00mn"}}) {
    // e is captured by copy because the loop variable is gone before the step runs.
    s.Add(std::string("3 : programme de ") + e.caption + " saisi et appliqué", [e, &s] {
      auto* editor = On<qelgui::ProgramEditorWidget>(10, "programEditor");
      if (!editor) return false;
      Click(editor->ProgramButton(e.key));
      s.Check(editor->CaptionLabel()->text() ==
                  QStringLiteral("Programme sélectionné : %1").arg(QLatin1String(e.caption)),
              "programme choisi : " + editor->CaptionLabel()->text().toStdString());
      Click(editor->findChild<QRadioButton*>(QLatin1String(e.sign)));
      auto* magnitude = editor->findChild<QAbstractSpinBox*>(QLatin1String(e.magnitude));
      magnitude->setFocus();
      for (int i = 0; i < e.arrows; ++i)
        QTest::keyClick(magnitude, Qt::Key_Up);
      for (const auto& [field, text] :
           {std::pair{"nightStart", e.nightStart}, std::pair{"nightEnd", e.nightEnd}}) {
        const QString typed = QLatin1String(text);
        // Each night bound is typed over, then its displayed text is read back; a different text
        // is a failure.
        const QString shown =
            TypeOver(editor->findChild<QAbstractSpinBox*>(QLatin1String(field)), typed, true);
        s.Check(shown == typed, std::string(field) + " affiché : " + shown.toStdString());
      }
      auto* apply = editor->findChild<QPushButton*>(QStringLiteral("apply"));
      // Apply must have become enabled by the edits before it is clicked.
      s.Check(apply->isEnabled(), "Appliquer inactif après les saisies");
      Click(apply);
      return true;
    });
  }

  // 3. Cycle 2 in use for December and January, a special date and a
  // contactor range, through the periods pages' dialogs.
  s.Do("3 : Pages, Accueil de la configuration", [] { Choose(qelgui::cmd::kShowHome); });
  s.Add("3 : Périodes", [] { return Reach(12, 8, "cmd2007"); });
  s.Do("3 : bouton du cycle 2", [] {
    auto* page = qobject_cast<qelgui::CPeriodeQELView*>(Frame()->FindPage(12));
    // Index 1 is cycle 2's button. The click is queued because it opens a modal dialog.
    QMetaObject::invokeMethod(page->CycleButton(1), "click", Qt::QueuedConnection);
  });
  s.Add("3 : décembre et janvier au cycle 2", [&s] {
    auto* d = e2e::ModalOf<qelgui::CDlgAffectationCycles>();
    if (!d) return false;
    // Cycle 2 is marked in use. Then January (0) and December (11) are unticked from cycle 1
    // before being ticked on cycle 2, whose box is only expected to be enabled once the month is
    // free.
    Click(d->InUseBox(1));
    for (int month : {0, 11}) {
      Click(d->MonthBox(0, month)); // freed from cycle 1
      s.Check(d->MonthBox(1, month)->isEnabled(), "mois libéré non proposé au cycle 2");
      Click(d->MonthBox(1, month));
    }
    return PressOk(d);
  });
  s.Add("3 : affectation enregistrée", [&s] {
    s.Waiting("janvier au cycle 2 dans la configuration");
    // Passes only when the closed dialog has written January to cycle 2 in the document. Otherwise
    // the waiting note explains the time-out.
    return !e2e::Modal() && Frame()->Context().doc.Record().deviceCycles[1].months[0] == 1;
  });
  s.Do("3 : bouton du programme spécial 1", [] {
    auto* page = qobject_cast<qelgui::CPeriodeQELView*>(Frame()->FindPage(12));
    QMetaObject::invokeMethod(page->SpecialButton(1), "click", Qt::QueuedConnection);
  });
  s.Add("3 : date spéciale du 14 juillet", [=, &s] {
    auto* d = e2e::ModalOf<qelgui::CDlgDatesSpeciales>();
    if (!d) return false;
    // July 14 of the current year, later expected as MakeLocalTime(year, 7, 14) in the saved file.
    d->DatePicker()->setDate(QDate(year, 7, 14));
    Click(d->AddButton());
    s.Check(d->List()->count() == 1, "date non ajoutée à la liste");
    s.Check(Tick(d->ActiveBox()), "date non activée");
    TypeOver(d->NameEdit(), QStringLiteral("Fête nationale"));
    return PressOk(d);
  });
  s.Add("3 : date spéciale enregistrée", [&s] {
    auto* page = qobject_cast<qelgui::CPeriodeQELView*>(Frame()->FindPage(12));
    s.Waiting("bouton du programme spécial : " + page->SpecialButton(1)->text().toStdString());
    // The special program's button takes the typed name once the dialog is accepted.
    return !e2e::Modal() && page->SpecialButton(1)->text() == QStringLiteral("Fête nationale");
  });
  s.Do("3 : Pages, Accueil de la configuration", [] { Choose(qelgui::cmd::kShowHome); });
  s.Add("3 : Périodes du contacteur", [] { return Reach(11, 8, "cmd2008"); });
  s.Do("3 : bouton du programme de contacteur 1", [] {
    auto* page = qobject_cast<qelgui::CPeriodeCExtView*>(Frame()->FindPage(11));
    QMetaObject::invokeMethod(page->ProgramButton(1), "click", Qt::QueuedConnection);
  });
  s.Add("3 : plage du contacteur en juin", [=, &s] {
    auto* d = e2e::ModalOf<qelgui::CDlgPlagesContacteur>();
    if (!d) return false;
    // The whole of June as one range, added and activated.
    d->StartPicker()->setDate(QDate(year, 6, 1));
    d->EndPicker()->setDate(QDate(year, 6, 30));
    Click(d->AddButton());
    s.Check(Tick(d->ActiveBox()), "plage non activée");
    return PressOk(d);
  });
  s.Add("3 : plage enregistrée", [&s] {
    s.Waiting("plage du programme 1 dans la configuration");
    // The first contactor period must now use program 1.
    return !e2e::Modal() && Frame()->Context().doc.Record().contactorPeriods[0].program == 1;
  });

  // 3. Saved as a new pair.
  s.Do("3 : Fichier, Enregistrer sous", [] { Choose(qelgui::cmd::kFileSaveAs); });
  // Polled until the save dialog is open and has taken the path.
  s.Add("3 : nom du fichier", [=] { return e2e::AnswerFileDialog(qelPath); });
  s.Add("3 : configuration enregistrée", [=] { return !e2e::Modal() && QFile::exists(qelPath); });

  // 4. Cabinet 2 from the device list.
  s.Do("4 : Connexion, Liste des équipements", [] { Choose(qelgui::cmd::kShowDeviceList); });
  s.Add(
      "4 : trois coffrets trouvés, le deuxième choisi",
      [] {
        // The device list is looked for among the top-level widgets, not as the modal window. The
        // step waits until the three simulator slaves are listed, then selects the second row
        // (slave 2), with 90 seconds allowed.
        qelgui::CDlgListeEquipements* list = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* l = qobject_cast<qelgui::CDlgListeEquipements*>(w); l && l->isVisible())
            list = l;
        if (!list || list->List()->count() != 3) return false;
        QListWidget* view = list->List();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualItemRect(view->item(1)).center());
        // The connect button is pressed by its own text, whatever that text is.
        return e2e::Press(list, list->ConnectButton()->text());
      },
      90);
  s.Add(
      "4 : coffret 2 en service",
      [] {
        // Connected only when both the status label and the link's selected slave say cabinet 2.
        auto* status = On<QLabel>(1, "status0");
        return status && status->text() == QStringLiteral("Coffret en service") &&
               qel::AppLink().GetSelectedSlave() == 2;
      },
      60);

  // 4. Sent from the download page, read back into a new document.
  s.Do("4 : Pages, Vue principale", [] { Choose(qelgui::cmd::kShowMainView); });
  s.Add("4 : Téléchargement", [] {
    // Same pending-press navigation, from page 1 to the download page 5.
    if (Frame()->CurrentPage() == 1) return e2e::Press(Frame()->FindPage(1), "cmd1004") && false;
    return Frame()->CurrentPage() == 5;
  });
  s.Add("4 : Envoyer la configuration au coffret",
        [] { return e2e::Press(Frame()->FindPage(5), "cmd1028"); });
  s.Add(
      "4 : envoi confirmé",
      [&s] {
        std::string text;
        if (!e2e::ModalOf<QMessageBox>()) return false;
        // Any message box ends the step, and one without "envoyée au coffret" becomes a failure
        // showing its text.
        s.Check(e2e::AnswerMessage(QStringLiteral("envoyée au coffret"), QMessageBox::Ok, &text),
                "message : " + text);
        return true;
      },
      60);
  // A new document, so that reading from the cabinet replaces it.
  s.Do("4 : Fichier, Nouveau", [] { Choose(qelgui::cmd::kFileNew); });
  s.Add("4 : Lire la configuration du coffret",
        [] { return !e2e::Modal() && e2e::Press(Frame()->FindPage(5), "cmd1029"); });
  // Asked only when the PC's configuration holds unsaved changes.
  s.Add("4 : la configuration du PC sera écrasée : Oui", [] {
    if (!e2e::ModalOf<QMessageBox>()) return false;
    e2e::AnswerMessage(QStringLiteral("écrasée"), QMessageBox::Yes);
    return true;
  });
  s.Add(
      "4 : lecture confirmée",
      [] { return e2e::AnswerMessage(QStringLiteral("chargée sur le PC"), QMessageBox::Ok); }, 60);
  s.Add("4 : relue identique à la paire enregistrée", [=, &s] {
    qel::ConfigRecord saved{};
    qel::CEclairagePublicDoc savedDoc(saved);
    s.Check(savedDoc.OnOpenDocument(qelPath.toStdString()), "paire enregistrée illisible");
    qel::ConfigRecord read = Frame()->Context().doc.Record();
    // Set by a save: the file's name and the save time.
    std::memcpy(read.configName, saved.configName, sizeof read.configName);
    std::memcpy(read.savedAt, saved.savedAt, sizeof read.savedAt);
    // The whole record is compared byte by byte, and up to about 200 characters of differing
    // offsets are listed.
    const auto* a = reinterpret_cast<const uint8_t*>(&read);
    const auto* b = reinterpret_cast<const uint8_t*>(&saved);
    std::string differ;
    for (size_t i = 0; i < sizeof read; ++i)
      if (a[i] != b[i] && differ.size() < 200) differ += std::to_string(i) + " ";
    s.Check(differ.empty(), "octets différents : " + differ);
    return true;
  });
  // The first recent file is the pair just saved, reopened over the document read from the
  // cabinet.
  s.Do("4 : Fichier, la paire enregistrée rouverte", [] { Choose(qelgui::cmd::kFileMruFirst); });
  s.Add("4 : configuration rouverte", [=] {
    // Any question shown while reopening is answered No before the path is checked.
    if (e2e::ModalOf<QMessageBox>()) e2e::AnswerMessage(QString(), QMessageBox::No);
    return !e2e::Modal() && QString::fromStdString(Frame()->Context().doc.PathName()) == qelPath;
  });

  // 5. Cabinet clock, logbook downloaded, exported and viewed.
  s.Add("5 : Horloge et fuseau horaire",
        [] { return e2e::Press(Frame()->FindPage(5), "cmd1032"); });
  s.Add("5 : Envoyer au coffret", [] {
    // The clock window is modal and must be visible before its send button is pressed.
    QWidget* clock = e2e::Modal();
    return clock && clock->isVisible() && e2e::Press(clock, QStringLiteral("Envoyer au coffret"));
  });
  s.Add("5 : heure envoyée",
        [] { return e2e::AnswerMessage(QStringLiteral("envoyées au coffret"), QMessageBox::Ok); });
  s.Add("5 : Fermer", [] {
    QWidget* clock = e2e::Modal();
    // Fermer goes to the clock window itself, not to a message box that is still open.
    return clock && !qobject_cast<QMessageBox*>(clock) &&
           e2e::Press(clock, QStringLiteral("Fermer"));
  });
  s.Add("5 : Télécharger le journal de bord",
        [] { return !e2e::Modal() && e2e::Press(Frame()->FindPage(5), "cmd1030"); });
  s.Add("5 : nom du journal", [=] { return e2e::AnswerFileDialog(logPath); });
  // Any message box ends the export, with up to 120 seconds for the download.
  s.Add(
      "5 : journal exporté",
      [=] {
        if (!e2e::ModalOf<QMessageBox>()) return false;
        e2e::AnswerMessage(QString(), QMessageBox::Ok);
        return true;
      },
      120);
  s.Add("5 : Consulter le journal", [=, &s] {
    // The download writes two files, journal.txt and journal_Evt.txt, next to each other.
    s.Check(QFile::exists(logPath) && QFile::exists(eventsPath), "fichiers du journal absents");
    return !e2e::Modal() && e2e::Press(Frame()->FindPage(5), "viewLogbook");
  });
  s.Add("5 : journal affiché", [&s] {
    auto* viewer = qobject_cast<QDialog*>(e2e::Modal());
    if (!viewer) return false;
    // The largest row count among the viewer's tables. The simulator keeps five days of logbook,
    // so at least five rows are expected.
    const auto tables = viewer->findChildren<QTableView*>();
    int rows = 0;
    for (QTableView* t : tables)
      if (t->model()) rows = std::max(rows, t->model()->rowCount());
    s.Check(rows >= 5, "relevés journaliers affichés : " + std::to_string(rows) + " lignes");
    QMetaObject::invokeMethod(viewer, "reject", Qt::QueuedConnection);
    return true;
  });

  // 6. Voltage page: a reduced voltage one volt up, level 1 forced.
  s.Do("6 : Pages, Vue principale", [] { Choose(qelgui::cmd::kShowMainView); });
  s.Add("6 : Paramétrage du coffret puis Essai des tensions", [] {
    const int page = Frame()->CurrentPage();
    // From page 1 through page 2 to the voltage page 7.
    if (page == 1) return e2e::Press(Frame()->FindPage(1), "cmd1003") && false;
    if (page == 2) return e2e::Press(Frame()->FindPage(2), "cmd1221") && false;
    return page == 7;
  });
  s.Add("6 : tension réduite 1 relevée d'un volt, Appliquer", [&s] {
    // The page's first tool button is taken as reduced voltage 1's up arrow. The final check
    // expects one volt above a fresh document's default.
    auto* up = Frame()->FindPage(7)->findChildren<QToolButton*>().value(0);
    if (!up) return false;
    QTest::mouseClick(up, Qt::LeftButton);
    auto* apply = On<QPushButton>(7, "cmd2323");
    s.Check(apply && apply->isEnabled(), "Appliquer inactif après la flèche");
    if (apply) QTest::mouseClick(apply, Qt::LeftButton);
    return true;
  });
  s.Add("6 : niveau 1 forcé", [] { return e2e::Press(Frame()->FindPage(7), "cmd2317"); });
  s.Add("6 : message du forçage", [] { return e2e::AnswerMessage(QString(), QMessageBox::Ok); });
  s.Add(
      "6 : le simulateur suit (niveau 1)",
      [] {
        // 0xEE & 3 is 2, so a copy that writes nothing cannot pass as level 1.
        uint8_t level = 0xEE;
        qel::AppLink().CopyLiveBytes(11, 1, &level);
        return (level & 3) == 1;
      },
      20);

  // 7. Simulation of the current year, checked against qelctl.
  // 7. Saved first: qelctl reads the same configuration from the file.
  s.Do("7 : Fichier, Enregistrer", [] { Choose(qelgui::cmd::kFileSave); });
  // The file must be saved before qelctl reads it from disk.
  s.Add("7 : configuration enregistrée",
        [] { return !e2e::Modal() && !Frame()->Context().doc.IsModified(); });
  s.Do("7 : Pages, Accueil de la configuration", [] { Choose(qelgui::cmd::kShowHome); });
  s.Add("7 : Simulation", [] {
    if (Frame()->CurrentPage() == 8) return e2e::Press(Frame()->FindPage(8), "cmd2009") && false;
    return Frame()->CurrentPage() == 13;
  });
  s.Add("7 : année en cours, Lancer la simulation", [=] {
    auto* page = qobject_cast<qelgui::CSimulationView*>(Frame()->FindPage(13));
    // The whole current year, the same span given to qelctl below.
    page->StartPicker()->setDate(QDate(year, 1, 1));
    page->EndPicker()->setDate(QDate(year, 12, 31));
    return e2e::Press(page, "cmd2200");
  });
  s.Add(
      "7 : tableau et totaux comme qelctl simulate",
      [=, this, &s] {
        if (Frame()->CurrentPage() != 14) return false;
        auto* result = qobject_cast<qelgui::CSimulResultView*>(Frame()->FindPage(14));
        const QMap<QString, QString> cliValues =
            Qelctl({"simulate", qelPath, "--from", QStringLiteral("01/01/%1").arg(year), "--to",
                    QStringLiteral("31/12/%1").arg(year), "--out",
                    QString::fromStdString(dir.file("qelctl-simulation.txt"))});
        s.Check(!cliValues.isEmpty(), "qelctl simulate a échoué");
        for (const auto& [control, key] :
             {std::pair{2199, "Heures d'allumage"}, std::pair{2200, "Heures de nuit réduite"}})
          s.Check(cliValues.value(QString::fromUtf8(key)) == result->Label(control)->text(),
                  std::string(key) + " : page " + result->Label(control)->text().toStdString() +
                      ", qelctl " + cliValues.value(QString::fromUtf8(key)).toStdString());
        // One grid row per night: 365 or 366.
        const int days = QDate(year, 1, 1).daysInYear();
        s.Check(result->Grid()->model()->rowCount() == days, "nuits du tableau");
        return true;
      },
      120);
  s.Add("7 : Exporter en CSV",
        [] { return e2e::Press(Frame()->FindPage(14), QStringLiteral("Exporter en CSV...")); });
  s.Add("7 : nom du fichier CSV", [=] { return e2e::AnswerFileDialog(csvPath); });
  s.Add("7 : export confirmé",
        [] { return e2e::AnswerMessage(QStringLiteral("exporté"), QMessageBox::Ok); });

  // 7. Lamp set, consumption and prices, checked against qelctl.
  const QStringList consumptionArgs = {
      "consumption", qelPath,    "--data", QString::fromStdString(data),
      "--lamp",      "2:150:40", "--lamp", "0:250:12"};
  // Page 18's figures against qelctl's for the same lamps and prices.
  const auto sameAsQelctl = [=, &s](const char* when) {
    auto* page = qobject_cast<qelgui::CCalculCons*>(Frame()->FindPage(18));
    const QMap<QString, QString> cli = Qelctl(consumptionArgs);
    s.Check(!cli.isEmpty(), std::string("qelctl consumption a échoué ") + when);
    const auto field = [&](int control) -> QString {
      // Control 0 stands for installed power, which is read from its named label. Other controls
      // are read from a result label when there is one, otherwise from the input field.
      if (control == 0) return page->findChild<QLabel*>(QStringLiteral("installedPower"))->text();
      if (QLabel* l = page->Result(control)) return l->text().trimmed();
      return page->Input(control)->text().trimmed();
    };
    const std::pair<int, const char*> rows[] = {{0, "Puissance installée"},
                                                {1011, "Tension du réseau"},
                                                {1010, "Tension nominale"},
                                                {1012, "Tension réduite"},
                                                {1009, "Prix du kWh"},
                                                {2622, "Main-d'œuvre par lampe"},
                                                {1005, "Heures d'allumage"},
                                                {1008, "Heures de nuit réduite"},
                                                {1006, "Énergie sans régulateur"},
                                                {1007, "Énergie avec régulateur"},
                                                {2580, "Économie sur l'énergie"},
                                                {1014, "Coût de l'énergie avec régul."},
                                                {1013, "Coût de l'énergie sans régul."},
                                                {2582, "Économie de maintenance"},
                                                {2583, "Économie totale"},
                                                {2600, "Pourcentage d'économie"},
                                                {2595, "Retour sur investissement (ans)"}};
    for (const auto& [control, label] : rows) {
      QString expected = cli.value(QString::fromUtf8(label));
      // qelctl's "28 %" becomes "28": chopped drops the '%' and trimmed drops the blank.
      if (control == 2600) expected = expected.chopped(1).trimmed(); // "28 %"
      s.Check(field(control) == expected, std::string(label) + " " + when + " : page « " +
                                              field(control).toStdString() + " », qelctl « " +
                                              expected.toStdString() + " »");
    }
    return page->Result(2582)->text();
  };
  s.Do("7 : Pages, Vue principale", [] { Choose(qelgui::cmd::kShowMainView); });
  s.Add("7 : Calcul de consommation", [] { return Reach(17, 1, "cmd1005"); });
  s.Add("7 : ligne d'exemple retirée", [&s] {
    auto* page = qobject_cast<qelgui::InfoFoyers*>(Frame()->FindPage(17));
    // The page may start with one example line. It is selected and removed, and the page must end
    // up with no lines.
    if (page->Lines()->count() == 1) {
      QTest::mouseClick(page->Lines()->viewport(), Qt::LeftButton, {},
                        page->Lines()->visualItemRect(page->Lines()->item(0)).center());
      Click(page->findChild<QPushButton*>(QStringLiteral("cmd1179")));
    }
    s.Check(page->Lines()->count() == 0, "ligne d'exemple toujours là");
    return true;
  });
  struct LampLine {
    int type;
    const char* power;
    const char* count;
    int linesBefore;
  };
  // linesBefore 0, then 1, so the second lamp is added only after the first has appeared in the
  // list.
  for (const LampLine& lamp : {LampLine{2, "150 W", "40", 0}, LampLine{0, "250 W", "12", 1}}) {
    const std::string step = std::string("7 : lampes de ") + lamp.power + " x" + lamp.count;
    s.Add(step + ", Ajouter", [lamp, &s] {
      auto* page = qobject_cast<qelgui::InfoFoyers*>(Frame()->FindPage(17));
      // The previous line listed (its dialog may be gone before the line is).
      s.Waiting("lignes de lampes : " + std::to_string(page->Lines()->count()));
      if (e2e::Modal() || page->Lines()->count() != lamp.linesBefore) return false;
      QListWidget* types = page->Types();
      QTest::mouseClick(types->viewport(), Qt::LeftButton, {},
                        types->visualItemRect(types->item(lamp.type)).center());
      // Add is pressed only after the clicked type has become the current row.
      return types->currentRow() == lamp.type && e2e::Press(page, QStringLiteral("cmd2577"));
    });
    s.Add(step + ", puissance et nombre", [lamp, &s] {
      auto* d = e2e::ModalOf<qelgui::CDlgLampe>();
      if (!d) return false;
      s.Check(ClickRow(d->Powers(), QLatin1String(lamp.power)), "puissance absente");
      s.Check(TypeOver(d->CountBox(), QLatin1String(lamp.count)) == QLatin1String(lamp.count),
              "nombre de lampes");
      return PressOk(d);
    });
  }
  s.Add("7 : deux lignes, Calculer", [&s] {
    auto* page = qobject_cast<qelgui::InfoFoyers*>(Frame()->FindPage(17));
    s.Waiting("lignes de lampes : " + std::to_string(page->Lines()->count()));
    return !e2e::Modal() && page->Lines()->count() == 2 &&
           e2e::Press(page, QStringLiteral("cmd2570"));
  });
  // Shared because each [=] step holds its own copy of the pointer. The value written by one step
  // is what the later step compares against.
  auto maintenanceBefore = std::make_shared<QString>();
  s.Add("7 : consommation comme qelctl consumption", [=] {
    if (Frame()->CurrentPage() != 18) return false;
    *maintenanceBefore = sameAsQelctl("avant les prix");
    return true;
  });
  s.Add("7 : Prix des lampes",
        [] { return e2e::Press(Frame()->FindPage(18), QStringLiteral("cmd2621")); });
  s.Add("7 : prix des lampes de 150 W et 250 W", [&s] {
    auto* d = e2e::ModalOf<qelgui::CDlgPrixLampe>();
    if (!d) return false;
    // Lines of PrixLampe.txt: 3 is mercury 250 W, 13 sodium 150 W.
    for (const auto& [line, price] : {std::pair{3, "11,10"}, std::pair{13, "21,30"}})
      s.Check(TypeOver(d->PriceEdit(line), QLatin1String(price)) == QLatin1String(price),
              std::string("prix ") + price);
    return PressOk(d);
  });
  s.Add("7 : prix enregistrés", [=, this, &s] {
    if (e2e::Modal()) return false;
    // The dialog writes prices to PrixLampe.txt as whole lines of power followed by price.
    const std::string prices = ReadFile(data + "/PrixLampe.txt");
    s.Check(prices.find("\n250 11,10\n") != std::string::npos &&
                prices.find("\n150 21,30\n") != std::string::npos,
            "PrixLampe.txt : " + prices);
    return true;
  });
  s.Do("7 : Précédent", [] { Choose(qelgui::cmd::kBack); });
  // Back on page 17, the calculation runs again with the new prices.
  s.Add("7 : Calculer avec les nouveaux prix", [] {
    return Frame()->CurrentPage() == 17 && e2e::Press(Frame()->FindPage(17), "cmd2570");
  });
  s.Add("7 : consommation aux nouveaux prix comme qelctl", [=, &s] {
    if (Frame()->CurrentPage() != 18) return false;
    const QString after = sameAsQelctl("après les prix");
    // New lamp prices must change the maintenance saving.
    s.Check(after != *maintenanceBefore,
            "économie de maintenance inchangée : " + after.toStdString());
    return true;
  });

  // 8. The configuration report in PDF, then quit (the pair was saved).
  s.Do("8 : Fichier, Imprimer la configuration en PDF",
       [] { Choose(qelgui::cmd::kPrintReportPdf); });
  s.Add("8 : nom du PDF", [=] { return e2e::AnswerFileDialog(pdfPath); });
  s.Add("8 : PDF écrit", [=] {
    // Any message box is acknowledged, then the PDF must exist and be non-empty.
    if (e2e::ModalOf<QMessageBox>()) e2e::AnswerMessage(QString(), QMessageBox::Ok);
    return !e2e::Modal() && QFileInfo(pdfPath).size() > 0;
  });
  Quit(s, "8", false);
  const std::string failures = s.Run(Ip());
  ASSERT_TRUE(failures.empty()) << failures;

  // 8. What is left on disk.
  qel::ConfigRecord saved{};
  // After the last session, the pair is opened from disk to check what was actually saved.
  qel::CEclairagePublicDoc doc(saved);
  ASSERT_TRUE(doc.OnOpenDocument(qelPath.toStdString()))
      << "8 : la paire .qel/.qid ne se relit pas";
  EXPECT_EQ(saved.Commune(), "Saint-\xC9tienne") << "8 : commune enregistrée";
  EXPECT_EQ(saved.Departement(), "42 - Loire") << "8 : département enregistré";
  EXPECT_EQ(saved.lampTypeMask, 0x3) << "8 : lampes enregistrées";
  const qel::DayProgram& cycle1 = saved.deviceCycles[0].mainProgram;
  EXPECT_EQ(cycle1.onOffset, 20) << "3 : programme du cycle 1";
  // 00h30 is stored past midnight: 24*60+30 = 1470 minutes.
  EXPECT_EQ(cycle1.nightStart, 24 * 60 + 30) << "3 : programme du cycle 1";
  EXPECT_EQ(cycle1.nightDuration, 300) << "3 : programme du cycle 1";
  const qel::DayProgram& cycle2 = saved.deviceCycles[1].mainProgram;
  // A negative switch-off offset of 15 minutes.
  EXPECT_EQ(cycle2.offOffset, -15) << "3 : programme du cycle 2";
  EXPECT_EQ(cycle2.nightStart, 23 * 60) << "3 : programme du cycle 2";
  EXPECT_EQ(cycle2.nightDuration, 300) << "3 : programme du cycle 2";
  EXPECT_EQ(saved.deviceCycles[1].inUse, 1) << "3 : cycle 2 en service";
  for (int month : {0, 11}) {
    EXPECT_EQ(saved.deviceCycles[0].months[month], 0) << "3 : mois du cycle 1 " << month;
    EXPECT_EQ(saved.deviceCycles[1].months[month], 1) << "3 : mois du cycle 2 " << month;
  }
  EXPECT_EQ(saved.devicePeriods[0].program, 1) << "3 : date spéciale";
  // The special date is stored as the local time of July 14 of the current year.
  EXPECT_EQ(saved.devicePeriods[0].date, static_cast<uint32_t>(qel::MakeLocalTime(year, 7, 14)))
      << "3 : date spéciale";
  EXPECT_NE(saved.devicePeriods[0].activeDate, 0u) << "3 : date spéciale active";
  EXPECT_EQ(saved.contactorPeriods[0].program, 1) << "3 : plage du contacteur";
  EXPECT_NE(saved.contactorPeriods[0].activeDate, 0u) << "3 : plage du contacteur active";
  qel::ConfigRecord fresh{};
  qel::CEclairagePublicDoc freshDoc(fresh);
  freshDoc.OnNewDocument();
  // Exactly one volt above a fresh document's reduced voltage 1.
  EXPECT_EQ(saved.reducedVoltage1, fresh.reducedVoltage1 + 1) << "6 : tension réduite enregistrée";
  // The application's simulation export must equal, byte for byte, the file qelctl wrote with
  // --out.
  EXPECT_EQ(ReadFile(data + "/Journal de bord - Simulation/simulation.txt"),
            ReadFile(dir.file("qelctl-simulation.txt")))
      << "7 : export de la simulation différent de celui de qelctl";
  const std::string csv = ReadFile(csvPath.toStdString());
  // One line per night plus one more.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), QDate(year, 1, 1).daysInYear() + 1)
      << "7 : lignes du CSV";
  // rfind with position 0 is 0 only when the file starts with %PDF.
  EXPECT_EQ(ReadFile(pdfPath.toStdString()).rfind("%PDF", 0), 0u) << "8 : PDF";
  qel::ConnParams params;
  EXPECT_TRUE(qel::LoadConnParams(data + "/prevConn.dat", params)) << "8 : prevConn.dat";
  // The recent-groups file has a fixed size, and it must hold at least one remembered connection.
  EXPECT_EQ(std::filesystem::file_size(data + "/info_grp.dat"), qel::kGroupFileSize)
      << "8 : info_grp.dat";
  qel::RecentGroups groups(data + "/info_grp.dat");
  EXPECT_TRUE(groups.LoadGroups());
  EXPECT_GE(groups.GetGroupCount(), 1) << "8 : connexion récente retenue";
  qel::UserList users(data + "/password.txt");
  users.Load(false);
  // Login returns the account's level, 2 for the account added in the first session.
  EXPECT_EQ(users.Login("Dupont", "dupont"), 2u) << "1 : compte de niveau 2 enregistré";
}
