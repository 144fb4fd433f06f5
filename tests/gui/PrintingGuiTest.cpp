/*
 * Prints to PDF files so the output can be checked on disk. The configuration report is first
 * written to its text file and then printed over several pages. A tab-separated text file is
 * printed as a table, and empty or missing files are refused with one message each. The screenshot
 * run saves a picture of each listed page and dialog, and with an unreadable file it falls back to
 * the demonstration configuration without showing a box.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>

#include "GuiFixture.h"
#include "Printing.h"
#include "Screenshots.h"
#include "views/ConfigurationReport.h"

using namespace qelgui;
using qeltest::GuiFixture;

namespace {

// High-resolution printer whose output goes to a PDF file at `path` instead of to a device.
std::unique_ptr<QPrinter> PdfPrinter(const std::string& path) {
  auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
  p->setOutputFormat(QPrinter::PdfFormat);
  p->setOutputFileName(QString::fromStdString(path));
  return p;
}

// Pages of a PDF written by Qt ("/Type /Page" objects).
int PdfPages(const std::string& path) {
  const std::string pdf = qeltest::ReadBytes(path);
  int n = 0;
  // The three searches accept only a newline, a return or a space after "/Type /Page", so the
  // "/Type /Pages" tree node is never counted; ++at restarts the search past each match.
  for (size_t at = 0; (at = pdf.find("/Type /Page\n", at)) != std::string::npos; ++at)
    ++n;
  for (size_t at = 0; (at = pdf.find("/Type /Page\r", at)) != std::string::npos; ++at)
    ++n;
  for (size_t at = 0; (at = pdf.find("/Type /Page ", at)) != std::string::npos; ++at)
    ++n;
  return n;
}

} // namespace

using PrintingGui = GuiFixture;

TEST_F(PrintingGui, ReportIsWrittenThenPrinted) {
  qeltest::ScopedTz tz("Europe/Paris");
  CMainFrame& f = Frame();
  doc.Record().SetCabinetId("ARMOIRE 3");
  auto printer = PdfPrinter(dir.file("report.pdf"));
  ASSERT_TRUE(f.PrintReport(*printer));
  const std::string report = qeltest::ReadBytes(dir.file(qel::kReportFileName));
  EXPECT_EQ(report, qel::ConfigurationReportText(doc.Record()));
  // rfind with start 0 can match only at offset 0, so this is a starts-with test.
  EXPECT_EQ(report.rfind("\t\t\t\n\nECLAIRAGE PUBLIC SYSTEME QEL\n", 0), 0u);
  EXPECT_NE(report.find("ARMOIRE 3"), std::string::npos);
  EXPECT_GE(PdfPages(dir.file("report.pdf")), 2); // the report spans pages
}

TEST_F(PrintingGui, TextFileTableUsesItsFirstLineColumns) {
  CMainFrame& f = Frame();
  std::string text = "Date\tHeure\tTension\r\n";
  // 200 rows under a three-column header: rows where i % 3 is zero have two fields ("0\t10:00"),
  // the others four ("1\t10:00\t230\textra"), so rows are both shorter and longer than the header.
  for (int i = 0; i < 200; ++i)
    text += std::to_string(i) + "\t10:00" + (i % 3 ? "\t230\textra" : "") + "\r\n";
  qeltest::WriteBytes(dir.file("releve.txt"), text);
  auto printer = PdfPrinter(dir.file("releve.pdf"));
  ASSERT_TRUE(f.PrintTextFile(QString::fromStdString(dir.file("releve.txt")), *printer));
  EXPECT_TRUE(ui.Said(qel::res::kPrintDone));
  EXPECT_GE(PdfPages(dir.file("releve.pdf")), 2);

  // Cleared so that the count below covers only the two refused files.
  ui.messages.clear();
  qeltest::WriteBytes(dir.file("vide.txt"), "");
  EXPECT_FALSE(f.PrintTextFile(QString::fromStdString(dir.file("vide.txt")), *printer));
  EXPECT_FALSE(f.PrintTextFile(QString::fromStdString(dir.file("absent.txt")), *printer));
  EXPECT_EQ(ui.messages.size(), 2u);
  EXPECT_FALSE(ui.Said(qel::res::kPrintDone));
}

TEST_F(PrintingGui, ScreenshotsOfEveryPageAndDialog) {
  const QString out = QString::fromStdString(dir.file("shots"));
  ASSERT_EQ(RunScreenshots(out, QString()), 0);
  qel::SetDataFolder(dir.path().string());
  const QStringList files = QDir(out).entryList({QStringLiteral("*.png")}, QDir::Files);
  for (const char* name :
       {"page-01.png", "page-08.png", "dialog-login.png", "dialog-add-user.png",
        "dialog-delete-user.png", "dialog-change-password.png", "dialog-about.png",
        "dialog-connection-choice.png", "dialog-device-list.png", "dialog-ip-address.png",
        "dialog-modem-parameters.png", "dialog-modem-dial.png", "dialog-serial-port.png"})
    EXPECT_TRUE(files.contains(QLatin1String(name))) << name;
}

// Pictures are taken with nobody to answer a box: an unreadable file is said
// on stderr (no box) and the demonstration configuration stands in.
TEST_F(PrintingGui, ScreenshotsOfAnUnreadableFileUseTheDemonstration) {
  qeltest::WriteBytes(dir.file("abime.qel"), "pas une configuration");
  const QString out = QString::fromStdString(dir.file("shots"));
  QString commune;
  ASSERT_EQ(RunScreenshots(out, QString::fromStdString(dir.file("abime.qel")),
                           [&](const QString& name, QWidget& screen) {
                             if (name == QLatin1String("page-06"))
                               if (auto* l = screen.findChild<QLabel*>(QStringLiteral("commune")))
                                 commune = l->text();
                           }),
            0);
  qel::SetDataFolder(dir.path().string());
  // The streamed message is built only when the check fails, so front() is never read on an empty
  // list.
  EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
  // A filled commune label on page-06 shows that the demonstration configuration was loaded.
  EXPECT_FALSE(commune.isEmpty());
  EXPECT_TRUE(QFile::exists(out + QStringLiteral("/page-06.png")));
}
