// The technician's whole job through the windows of the real application,
// against the cabinet simulator (three cabinets on 127.0.0.1): accounts,
// a new configuration located and saved, a cabinet connected from the
// device list, the configuration sent and read back, the cabinet's clock,
// the logbook downloaded and viewed, the voltage page driving the cabinet,
// the simulation of the year against `qelctl simulate`, the configuration
// report in PDF, and the files left on disk. Each session of the application is a process of its
// own, as when the user starts it again; a failure names its step.
#include <QAction>
#include <QApplication>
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
#include <QProcess>
#include <QPushButton>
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
#include <sstream>

#include "CMainFrame.h"
#include "E2eDriver.h"
#include "SimProcess.h"
#include "TempDir.h"
#include "app/Demonstration.h"
#include "config/Document.h"
#include "dialogs/AccountDialogs.h"
#include "link/CDlgListeEquipements.h"
#include "link/ConnParams.h"
#include "link/Liaison.h"
#include "link/RecentGroups.h"
#include "pages/CSimulResultView.h"
#include "pages/CSimulationView.h"
#include "users/UserList.h"

using e2e::Session;
using qelgui::CMainFrame;

namespace {

CMainFrame* Frame() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<CMainFrame*>(w); f && f->isVisible()) return f;
  return nullptr;
}

// A menu command as the user chooses it (from the event loop: it may open
// a modal window).
void Choose(int command) {
  QMetaObject::invokeMethod(Frame()->Command(command), "trigger", Qt::QueuedConnection);
}

template <typename T> T* On(int page, const char* name) {
  CMainFrame* f = Frame();
  QWidget* p = f ? f->FindPage(page) : nullptr;
  return p ? p->findChild<T*>(QLatin1String(name)) : nullptr;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int CurrentYear() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm.tm_year + 1900;
}

// Login dialog (after the accounts message on a first start).
void LogIn(Session& s, const char* step, const QString& user, const QString& password,
           bool firstStart) {
  if (firstStart)
    s.Add(std::string(step) + " : message des comptes absents", [&s] {
      std::string text;
      if (!e2e::ModalOf<QMessageBox>()) return false;
      const bool ok = e2e::AnswerMessage(QStringLiteral("password.txt"), QMessageBox::Ok, &text);
      s.Check(ok, "message inattendu : " + text);
      return true;
    });
  s.Add(std::string(step) + " : identification de " + user.toStdString(), [=, &s] {
    auto* login = e2e::ModalOf<qelgui::LoginDialog>();
    if (!login) return false;
    s.Check(e2e::Type(login, "name", user) && e2e::Type(login, "password", password),
            "champs d'identification introuvables");
    auto* ok = login->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QMetaObject::invokeMethod(ok, "click", Qt::QueuedConnection);
    return true;
  });
  s.Add(std::string(step) + " : fenêtre principale",
        [] { return Frame() && Frame()->CurrentPage() == 1 && !e2e::Modal(); });
}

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
    return {"--ip", "127.0.0.1:" + std::to_string(sim.port())};
  }

  qeltest::TempDir dir;
  std::string data = dir.file("data");
  std::string work = dir.file("travail");
  qeltest::SimProcess sim{ConfiguredCabinets(dir)};
};

} // namespace

TEST_F(JobE2e, WholeJobThroughTheWindows) {
  ASSERT_GT(sim.port(), 0) << "simulateur non démarré";
  const QString qelPath = QString::fromStdString(work + "/Chantier.qel");
  const QString csvPath = QString::fromStdString(work + "/nuits.csv");
  const QString pdfPath = QString::fromStdString(work + "/Configuration.pdf");
  const QString logPath = QString::fromStdString(work + "/journal.txt");
  const QString eventsPath = QString::fromStdString(work + "/journal_Evt.txt");
  const int year = CurrentYear();

  // 1. First start: the supervisor adds a level-2 account.
  {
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
      QTest::keyClick(level, Qt::Key_Home); // Opérateur, level 2
      QMetaObject::invokeMethod(dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                                "click", Qt::QueuedConnection);
      return true;
    });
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
    const QModelIndexList found =
        results->model()->match(results->model()->index(0, 0), Qt::DisplayRole,
                                QStringLiteral("SAINT-ÉTIENNE (42 - LOIRE)"), 1, Qt::MatchExactly);
    if (found.isEmpty()) return false;
    results->scrollTo(found.front());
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
    for (int row : {0, 1}) {
      available->setCurrentRow(row);
      QTest::mouseClick(On<QPushButton>(6, "addLamp"), Qt::LeftButton);
    }
    s.Check(On<QListWidget>(6, "installedLamps")->count() == 2, "deux types de lampes installés");
    for (const char* unit : {"unit1", "unit2"}) {
      auto* combo = On<QComboBox>(6, unit);
      combo->setFocus();
      QTest::keyClick(combo, Qt::Key_End);
    }
    QTest::mouseClick(On<QPushButton>(6, "apply"), Qt::LeftButton);
    return true;
  });

  // 3. Cycles and periods: not yet (see the report); saved as a new pair.
  s.Do("3 : Fichier, Enregistrer sous", [] { Choose(qelgui::cmd::kFileSaveAs); });
  s.Add("3 : nom du fichier", [=] { return e2e::AnswerFileDialog(qelPath); });
  s.Add("3 : configuration enregistrée", [=] { return !e2e::Modal() && QFile::exists(qelPath); });

  // 4. Cabinet 2 from the device list.
  s.Do("4 : Connexion, Liste des équipements", [] { Choose(qelgui::cmd::kShowDeviceList); });
  s.Add(
      "4 : trois coffrets trouvés, le deuxième choisi",
      [] {
        qelgui::CDlgListeEquipements* list = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* l = qobject_cast<qelgui::CDlgListeEquipements*>(w); l && l->isVisible())
            list = l;
        if (!list || list->List()->count() != 3) return false;
        QListWidget* view = list->List();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualItemRect(view->item(1)).center());
        return e2e::Press(list, list->ConnectButton()->text());
      },
      90);
  s.Add(
      "4 : coffret 2 en service",
      [] {
        auto* status = On<QLabel>(1, "status0");
        return status && status->text() == QStringLiteral("Coffret en service") &&
               qel::AppLink().GetSelectedSlave() == 2;
      },
      60);

  // 4. Sent from the download page, read back into a new document.
  s.Do("4 : Pages, Vue principale", [] { Choose(qelgui::cmd::kShowMainView); });
  s.Add("4 : Téléchargement", [] {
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
        s.Check(e2e::AnswerMessage(QStringLiteral("envoyée au coffret"), QMessageBox::Ok, &text),
                "message : " + text);
        return true;
      },
      60);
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
    const auto* a = reinterpret_cast<const uint8_t*>(&read);
    const auto* b = reinterpret_cast<const uint8_t*>(&saved);
    std::string differ;
    for (size_t i = 0; i < sizeof read; ++i)
      if (a[i] != b[i] && differ.size() < 200) differ += std::to_string(i) + " ";
    s.Check(differ.empty(), "octets différents : " + differ);
    return true;
  });
  s.Do("4 : Fichier, la paire enregistrée rouverte", [] { Choose(qelgui::cmd::kFileMruFirst); });
  s.Add("4 : configuration rouverte", [=] {
    if (e2e::ModalOf<QMessageBox>()) e2e::AnswerMessage(QString(), QMessageBox::No);
    return !e2e::Modal() && QString::fromStdString(Frame()->Context().doc.PathName()) == qelPath;
  });

  // 5. Cabinet clock, logbook downloaded, exported and viewed.
  s.Add("5 : Horloge et fuseau horaire",
        [] { return e2e::Press(Frame()->FindPage(5), "cmd1032"); });
  s.Add("5 : Envoyer au coffret", [] {
    QWidget* clock = e2e::Modal();
    return clock && clock->isVisible() && e2e::Press(clock, QStringLiteral("Envoyer au coffret"));
  });
  s.Add("5 : heure envoyée",
        [] { return e2e::AnswerMessage(QStringLiteral("envoyées au coffret"), QMessageBox::Ok); });
  s.Add("5 : Fermer", [] {
    QWidget* clock = e2e::Modal();
    return clock && !qobject_cast<QMessageBox*>(clock) &&
           e2e::Press(clock, QStringLiteral("Fermer"));
  });
  s.Add("5 : Télécharger le journal de bord",
        [] { return !e2e::Modal() && e2e::Press(Frame()->FindPage(5), "cmd1030"); });
  s.Add("5 : nom du journal", [=] { return e2e::AnswerFileDialog(logPath); });
  s.Add(
      "5 : journal exporté",
      [=] {
        if (!e2e::ModalOf<QMessageBox>()) return false;
        e2e::AnswerMessage(QString(), QMessageBox::Ok);
        return true;
      },
      120);
  s.Add("5 : Consulter le journal", [=, &s] {
    s.Check(QFile::exists(logPath) && QFile::exists(eventsPath), "fichiers du journal absents");
    return !e2e::Modal() && e2e::Press(Frame()->FindPage(5), "viewLogbook");
  });
  s.Add("5 : journal affiché", [&s] {
    auto* viewer = qobject_cast<QDialog*>(e2e::Modal());
    if (!viewer) return false;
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
    if (page == 1) return e2e::Press(Frame()->FindPage(1), "cmd1003") && false;
    if (page == 2) return e2e::Press(Frame()->FindPage(2), "cmd1221") && false;
    return page == 7;
  });
  s.Add("6 : tension réduite 1 relevée d'un volt, Appliquer", [&s] {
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
        uint8_t level = 0xEE;
        qel::AppLink().CopyLiveBytes(11, 1, &level);
        return (level & 3) == 1;
      },
      20);

  // 7. Simulation of the current year, checked against qelctl.
  s.Do("7 : Pages, Accueil de la configuration", [] { Choose(qelgui::cmd::kShowHome); });
  s.Add("7 : Simulation", [] {
    if (Frame()->CurrentPage() == 8) return e2e::Press(Frame()->FindPage(8), "cmd2009") && false;
    return Frame()->CurrentPage() == 13;
  });
  s.Add("7 : année en cours, Lancer la simulation", [=] {
    auto* page = qobject_cast<qelgui::CSimulationView*>(Frame()->FindPage(13));
    page->StartPicker()->setDate(QDate(year, 1, 1));
    page->EndPicker()->setDate(QDate(year, 12, 31));
    return e2e::Press(page, "cmd2200");
  });
  s.Add(
      "7 : tableau et totaux comme qelctl simulate",
      [=, this, &s] {
        if (Frame()->CurrentPage() != 14) return false;
        auto* result = qobject_cast<qelgui::CSimulResultView*>(Frame()->FindPage(14));
        QProcess cli;
        cli.start(QStringLiteral(QEL_QELCTL_BINARY),
                  {"simulate", qelPath, "--from", QStringLiteral("01/01/%1").arg(year), "--to",
                   QStringLiteral("31/12/%1").arg(year), "--out",
                   QString::fromStdString(dir.file("qelctl-simulation.txt"))});
        s.Check(cli.waitForFinished(60000) && cli.exitCode() == 0, "qelctl simulate a échoué");
        // "Heures d'allumage          : 4405" -> key, value
        QMap<QString, QString> cliValues;
        for (const QString& line : QString::fromUtf8(cli.readAllStandardOutput()).split('\n')) {
          const qsizetype colon = line.indexOf(QLatin1String(" : "));
          if (colon > 0) cliValues[line.left(colon).trimmed()] = line.mid(colon + 3).trimmed();
        }
        for (const auto& [control, key] :
             {std::pair{2199, "Heures d'allumage"}, std::pair{2200, "Heures de nuit réduite"}})
          s.Check(cliValues.value(QString::fromUtf8(key)) == result->Label(control)->text(),
                  std::string(key) + " : page " + result->Label(control)->text().toStdString() +
                      ", qelctl " + cliValues.value(QString::fromUtf8(key)).toStdString());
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

  // 8. The configuration report in PDF, then quit saving the pair.
  s.Do("8 : Fichier, Imprimer la configuration en PDF",
       [] { Choose(qelgui::cmd::kPrintReportPdf); });
  s.Add("8 : nom du PDF", [=] { return e2e::AnswerFileDialog(pdfPath); });
  s.Add("8 : PDF écrit", [=] {
    if (e2e::ModalOf<QMessageBox>()) e2e::AnswerMessage(QString(), QMessageBox::Ok);
    return !e2e::Modal() && QFileInfo(pdfPath).size() > 0;
  });
  Quit(s, "8", true);
  const std::string failures = s.Run(Ip());
  ASSERT_TRUE(failures.empty()) << failures;

  // 8. What is left on disk.
  qel::ConfigRecord saved{};
  qel::CEclairagePublicDoc doc(saved);
  ASSERT_TRUE(doc.OnOpenDocument(qelPath.toStdString()))
      << "8 : la paire .qel/.qid ne se relit pas";
  EXPECT_EQ(saved.Commune(), "Saint-\xC9tienne") << "8 : commune enregistrée";
  EXPECT_EQ(saved.Departement(), "42 - Loire") << "8 : département enregistré";
  EXPECT_EQ(saved.lampTypeMask, 0x3) << "8 : lampes enregistrées";
  qel::ConfigRecord fresh{};
  qel::CEclairagePublicDoc freshDoc(fresh);
  freshDoc.OnNewDocument();
  EXPECT_EQ(saved.reducedVoltage1, fresh.reducedVoltage1 + 1) << "6 : tension réduite enregistrée";
  EXPECT_EQ(ReadFile(data + "/Journal de bord - Simulation/simulation.txt"),
            ReadFile(dir.file("qelctl-simulation.txt")))
      << "7 : export de la simulation différent de celui de qelctl";
  const std::string csv = ReadFile(csvPath.toStdString());
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), QDate(year, 1, 1).daysInYear() + 1)
      << "7 : lignes du CSV";
  EXPECT_EQ(ReadFile(pdfPath.toStdString()).rfind("%PDF", 0), 0u) << "8 : PDF";
  qel::ConnParams params;
  EXPECT_TRUE(qel::LoadConnParams(data + "/prevConn.dat", params)) << "8 : prevConn.dat";
  EXPECT_EQ(std::filesystem::file_size(data + "/info_grp.dat"), qel::kGroupFileSize)
      << "8 : info_grp.dat";
  qel::RecentGroups groups(data + "/info_grp.dat");
  EXPECT_TRUE(groups.LoadGroups());
  EXPECT_GE(groups.GetGroupCount(), 1) << "8 : connexion récente retenue";
  qel::UserList users(data + "/password.txt");
  users.Load(false);
  EXPECT_EQ(users.Login("Dupont", "dupont"), 2u) << "1 : compte de niveau 2 enregistré";
}
