// The lamp-set, method, consumption and readings pages in a real frame:
// the figures page 18 shows are those of the core's calculation for the
// same inputs, whichever page handed it the installed power.
#include <QApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "GuiFixture.h"
#include "GuiText.h"
#include "dialogs/CDlgLampe.h"
#include "dialogs/CDlgPrixLampe.h"
#include "energy/Consumption.h"
#include "energy/ConsumptionReport.h"
#include "energy/LampPrices.h"
#include "energy/LampSet.h"
#include "pages/CCalculCons.h"
#include "pages/CChoixMethodeCalcul.h"
#include "pages/CRelevCompteur.h"
#include "pages/CRelevParamElec.h"
#include "pages/InfoFoyers.h"
#include "schedule/LocalTime.h"
#include "text/Format.h"
#include "widgets/ConsumptionChart.h"

using namespace qelgui;
using qeltest::WaitFor;

namespace {

// Each test runs under the Paris time zone and the French locale, held by the two members below;
// they are built with the fixture, before SetUp runs, so SetUp can check locale_ and skip the test
// when that locale cannot be set.
class EnergyGui : public qeltest::GuiFixture {
protected:
  void SetUp() override {
    if (!locale_.ok()) GTEST_SKIP() << "fr_FR.UTF-8 locale missing";
    // Copies the lamp types and lamp prices files into this test's own folder, so a test that
    // rewrites prices changes only its copy and the files that follow rely on a known start.
    for (const char* name : {qel::kLampTypesFile, qel::kLampPricesFile})
      std::filesystem::copy_file(std::string(QEL_SOURCE_DIR "/data/") + name, dir.file(name));
    // Resets the once-per-run example line, so the lamp-set page lists it again in every test; the
    // first test starts from that single line.
    qel::LampSet::ResetExampleLine();
  }
  // Shows a page through the frame and returns it as P; it uses expectations rather than
  // assertions because gtest's ASSERT macros can only be used in functions returning void.
  template <typename P> P& Show(int page) {
    EXPECT_TRUE(Frame().ShowPage(page, true));
    auto* p = dynamic_cast<P*>(Frame().FindPage(page));
    EXPECT_NE(p, nullptr);
    return *p;
  }
  // Fails when the named button is missing or disabled, because clicking a disabled Qt button does
  // nothing and would otherwise let the test go on silently.
  void Click(QWidget& page, const char* name) {
    auto* b = page.findChild<QPushButton*>(QLatin1String(name));
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isEnabled()) << name;
    b->click();
  }
  // Checks that the previous action moved the frame onto the consumption page before handing that
  // page back.
  CCalculCons& Consumption() {
    EXPECT_EQ(Frame().CurrentPage(), kConsumptionPage);
    return *dynamic_cast<CCalculCons*>(Frame().FindPage(kConsumptionPage));
  }
  // Every result text and the chart of page 18 against a calculation.
  void ExpectShows(CCalculCons& page, const qel::ConsumptionCalculation& c) {
    // The core builds each result control's expected text, so any change to the core's formatting
    // is checked here as well.
    for (const qel::ResultRow& r : qel::ConsumptionResultRows(c))
      EXPECT_EQ(page.Result(r.control)->text().toStdString(), r.text) << r.control;
    // The page writes these three inputs from the calculation, and they must match the
    // calculation's own texts.
    EXPECT_EQ(page.Input(1010)->text().toStdString(), c.nominalVoltageText);
    EXPECT_EQ(page.Input(1012)->text().toStdString(), c.nightVoltageText);
    EXPECT_EQ(page.Input(2622)->text().toStdString(), c.labourPriceText);
    // The chart holds exactly three bars: energy without, energy with, and their difference, which
    // is the saving.
    const std::vector<double> bars = page.Chart()->Values();
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0], static_cast<double>(c.energyWithout));
    EXPECT_EQ(bars[1], static_cast<double>(c.energyWith));
    EXPECT_EQ(bars[2], static_cast<double>(c.energyWithout - c.energyWith));
  }
  std::string Prices() { return dir.file(qel::kLampPricesFile); }

  qeltest::ScopedTz tz_{"Europe/Paris"};
  qeltest::ScopedLocale locale_{"fr_FR.UTF-8"};
};

// Answers the next modal dialog of type D with `act` once it is shown.
template <typename D, typename F> void WhenModal(F act) {
  // The zero timer runs once the event loop turns, which happens inside the modal loop opened by
  // the click that follows; WaitFor then polls until that dialog is the active modal widget.
  QTimer::singleShot(0, [act] {
    D* dlg = nullptr;
    WaitFor([&] { return (dlg = qobject_cast<D*>(QApplication::activeModalWidget())) != nullptr; });
    ASSERT_NE(dlg, nullptr);
    act(*dlg);
  });
}

TEST_F(EnergyGui, TwoLampLinesGiveTheCoresFigures) {
  auto& lamps = Show<InfoFoyers>(kLampSetPage);
  ASSERT_GE(lamps.Types()->count(), 3);
  EXPECT_EQ(lamps.Types()->currentRow(), 0);
  ASSERT_EQ(lamps.Lines()->count(), 1); // the example line
  EXPECT_EQ(lamps.Lines()->item(0)->text().toStdString(), qel::kExampleLampLine);
  EXPECT_EQ(lamps.TotalPower()->text(), QStringLiteral("5916 W"));
  lamps.Lines()->setCurrentRow(0);
  // cmd1179 removes the selected line, so the list empties and the total falls to 0 W.
  Click(lamps, "cmd1179");
  EXPECT_EQ(lamps.Lines()->count(), 0);
  EXPECT_EQ(lamps.TotalPower()->text(), QStringLiteral("0 W"));

  // High-pressure sodium through the lamp dialog: 150 W, up-down to 40.
  lamps.Types()->setCurrentRow(2);
  WhenModal<CDlgLampe>([](CDlgLampe& dlg) {
    // The dialog offers seven powers from 50 W; row 3 is the 150 W entry named above.
    ASSERT_EQ(dlg.Powers()->count(), 7);
    EXPECT_EQ(dlg.Powers()->item(0)->text(), QStringLiteral("50 W"));
    dlg.Powers()->setCurrentRow(3);
    // Setting 41 and stepping down to 40 also checks that the spin box's step changes the count
    // the dialog returns.
    dlg.CountBox()->setValue(41);
    dlg.CountBox()->stepDown();
    dlg.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  // This click opens the lamp dialog, and the queued answer above fills it in and accepts it.
  Click(lamps, "cmd2577");
  // Mercury, 250 W x 12.
  lamps.AddLamp(0, 250, 12);
  ASSERT_EQ(lamps.Lines()->count(), 2);
  EXPECT_EQ(lamps.Lines()->item(0)->text().toStdString(),
            "Lampe à vapeur de sodium à haute pression : 150 W (x40)");
  EXPECT_EQ(lamps.Lines()->item(1)->text().toStdString(),
            "Lampe à vapeur de mercure : 250 W (x12)");
  // The total sums a per-lamp power above the nominal one: 40 × 171 + 12 × 266 = 6840 + 3192 =
  // 10032 W.
  EXPECT_EQ(lamps.TotalPower()->text(), QStringLiteral("%1 W").arg(40 * 171 + 12 * 266));

  // cmd2570 calculates from the lamp set and moves to the consumption page.
  Click(lamps, "cmd2570");
  CCalculCons& page = Consumption();

  // The core on the same inputs.
  qel::LampSet core;
  ASSERT_TRUE(core.LoadTypes(dir.file(qel::kLampTypesFile), nullptr));
  // The core gets the same type indices, powers, counts and order as the page, and the same prices
  // file.
  ASSERT_TRUE(core.AddLine(2, 150, 40, Prices()));
  ASSERT_TRUE(core.AddLine(0, 250, 12, Prices()));
  // The calculation works on a copy of the document's record, so it cannot change what the page
  // reads.
  qel::ConfigRecord copy = doc.Record();
  qel::ConsumptionCalculation c(copy, Prices());
  ASSERT_TRUE(c.CalculateFromLampSet(core));
  EXPECT_FLOAT_EQ(c.installedPowerKw, (40 * 171 + 12 * 266) * 0.001f);
  EXPECT_GT(c.maintenanceSaving, 0.0f);
  ExpectShows(page, c);
  EXPECT_EQ(page.Model().calc.maintenanceSaving, c.maintenanceSaving);
  EXPECT_EQ(page.Result(2582)->text().toStdString(),
            qel::StrPrintf("%5.0f €", static_cast<double>(c.maintenanceSaving)));
  EXPECT_EQ(page.Result(2595)->text().toStdString(), c.results.paybackYears);
  EXPECT_EQ(page.Input(1011)->text(), QStringLiteral("235 V"));
  EXPECT_EQ(page.Model().calc.dayCount, 365);
  // With nothing chosen, the period is the whole of 2001, counted inclusively: 365 days.
  EXPECT_EQ(page.findChild<QLabel*>("range")->text().toStdString(),
            "Période calculée : du 01/01/2001 au 31/12/2001 (365 jours)");
  // 10032 W shown in kW with the French decimal comma.
  EXPECT_EQ(page.findChild<QLabel*>("installedPower")->text(), QStringLiteral("10,032 kW"));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EnergyGui, ReadingsReachTheConsumptionPage) {
  auto& meter = Show<CRelevCompteur>(kMeterPage);
  EXPECT_EQ(meter.PowerEdit()->text(), QStringLiteral("0"));
  meter.PowerEdit()->clear();
  // The power is typed with the French comma and must be read as 12.5.
  QTest::keyClicks(meter.PowerEdit(), QStringLiteral("12,5"));
  Click(meter, "cmd1179");
  CCalculCons& page = Consumption();
  EXPECT_FLOAT_EQ(page.Model().calc.installedPowerKw, 12.5f);
  EXPECT_EQ(page.findChild<QLabel*>("installedPower")->text(), QStringLiteral("12,5 kW"));
  qel::ConfigRecord copy = doc.Record();
  qel::ConsumptionCalculation meterCalc(copy, Prices());
  ASSERT_TRUE(meterCalc.CalculateWithPower(12.5f));
  ExpectShows(page, meterCalc);

  // Typed with the comma or with the keypad's point: 230 V x 10 A x 0,9.
  for (const char* factor : {"0.9", "0,9"}) {
    auto& readings = Show<CRelevParamElec>(kElectricalPage);
    for (int control : {2583, 2582, 1006})
      readings.Field(control)->clear();
    QTest::keyClicks(readings.Field(2583), QStringLiteral("230"));
    QTest::keyClicks(readings.Field(2582), QStringLiteral("10"));
    QTest::keyClicks(readings.Field(1006), QLatin1String(factor));
    // The power field updates as the fields are typed: 230 × 10 × 0.9 = 2070 W.
    EXPECT_EQ(readings.Field(1007)->text(), QStringLiteral("2070")) << factor;
    Click(readings, "cmd2584");
    CCalculCons& again = Consumption();
    EXPECT_FLOAT_EQ(again.Model().calc.installedPowerKw, 2.07f) << factor;
    EXPECT_EQ(again.findChild<QLabel*>("installedPower")->text(), QStringLiteral("2,07 kW"));
    qel::ConsumptionCalculation c(copy, Prices());
    // The power text's whole watts, in kW.
    ASSERT_TRUE(c.CalculateWithPower(static_cast<float>(2070) * 0.001f));
    ExpectShows(again, c);
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EnergyGui, OwnCalculateUsesThePickersAndTypedVoltages) {
  auto& meter = Show<CRelevCompteur>(kMeterPage);
  meter.PowerEdit()->setText(QStringLiteral("10"));
  // Calls the meter page's calculate directly rather than through its button.
  meter.OnCalculate();
  CCalculCons& page = Consumption();
  EXPECT_EQ(doc.standardOffset, 3600); // kept by the document from the first showing
  EXPECT_FALSE(page.OutdatedNote()->isVisible());

  // Typing the energy price rewrites the labour price with its sign.
  page.Input(1009)->clear();
  // Changing an input shows the outdated note; typing the energy price also rewrites the labour
  // price, carrying over the price text's F sign.
  QTest::keyClicks(page.Input(1009), QStringLiteral("0,12 F"));
  EXPECT_EQ(page.Input(2622)->text(), QStringLiteral("19,80 F"));
  EXPECT_TRUE(page.OutdatedNote()->isVisible());
  EXPECT_FALSE(page.UpToDateNote()->isVisible());
  page.StartPicker()->setDate(QDate(2026, 3, 1));
  page.EndPicker()->setDate(QDate(2026, 4, 1));
  page.Input(1010)->setText(QStringLiteral("230 V"));
  page.Input(1012)->setText(QStringLiteral("200 V"));
  // cmd2596 is the page's own calculate, which reads the date pickers and the typed voltages.
  Click(page, "cmd2596");
  EXPECT_FALSE(page.OutdatedNote()->isVisible());
  EXPECT_TRUE(page.UpToDateNote()->isVisible());

  qel::ConfigRecord copy = doc.Record();
  qel::ConsumptionCalculation c(copy, Prices());
  c.installedPowerKw = 10;
  c.energyPriceText = "0,12 F";
  c.labourPriceText = "19,80 F";
  c.nominalVoltageText = "230 V"; // as typed: the page rewrites them only from the record
  c.nightVoltageText = "200 V";
  ASSERT_TRUE(
      c.Calculate(qel::MakeLocalTime(2026, 3, 1), qel::MakeLocalTime(2026, 4, 1), 230, 200));
  // From 1 March to 1 April, counted inclusively: 31 March days plus 1 April = 32.
  EXPECT_EQ(c.dayCount, 32);
  ExpectShows(page, c);
  EXPECT_EQ(page.Result(1013)->text().toStdString(), c.results.costWithout);
  // The cost carries the F sign taken from the price text.
  EXPECT_NE(c.results.costWithout.find(" F"), std::string::npos);

  // A call from another page leaves both notes as they are.
  page.Input(2623)->clear();
  QTest::keyClicks(page.Input(2623), QStringLiteral("2000 F"));
  EXPECT_TRUE(page.OutdatedNote()->isVisible());
  // A calculation started from the meter page uses the default 2001 period rather than the
  // pickers, and leaves the note state set by the typed input.
  Frame().ShowPage(kMeterPage, true);
  meter.OnCalculate();
  EXPECT_TRUE(page.OutdatedNote()->isVisible());
  EXPECT_FALSE(page.UpToDateNote()->isVisible());
  EXPECT_EQ(page.findChild<QLabel*>("range")->text().toStdString(),
            "Période calculée : du 01/01/2001 au 31/12/2001 (365 jours)");

  // End before start: the message, and the figures stay.
  const QString before = page.Result(1006)->text();
  // An end date before the start date must raise kStartAfterEndMessage and leave the earlier
  // results on the page.
  page.EndPicker()->setDate(QDate(2026, 2, 1));
  Click(page, "cmd2596");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], qel::kStartAfterEndMessage);
  EXPECT_EQ(page.Result(1006)->text(), before);
}

TEST_F(EnergyGui, PriceDialogWritesTheFileAndReadsItBack) {
  auto& meter = Show<CRelevCompteur>(kMeterPage);
  meter.OnCalculate();
  CCalculCons& page = Consumption();
  const std::string original = qeltest::ReadBytes(Prices());

  // A price that is not a number: refused, the file untouched, then Cancel.
  WhenModal<CDlgPrixLampe>([](CDlgPrixLampe& dlg) {
    // Index 3 is the 250 W entry, which the refusal message names.
    dlg.PriceEdit(3)->setText(QStringLiteral("neuf"));
    dlg.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    // A refused OK keeps the dialog open; reject then closes it so the click can return.
    EXPECT_TRUE(dlg.isVisible());
    dlg.reject();
  });
  Click(page, "cmd2621");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].find("250 W"), std::string::npos) << ui.messages[0];
  // After a refused entry the file must keep its exact original bytes.
  EXPECT_EQ(qeltest::ReadBytes(Prices()), original);

  WhenModal<CDlgPrixLampe>([](CDlgPrixLampe& dlg) {
    EXPECT_EQ(dlg.PriceEdit(0)->text(), QStringLiteral("4,90"));
    dlg.PriceEdit(0)->setText(QStringLiteral("6,75"));
    // A price typed with a point is accepted and written back with a comma and two decimals.
    dlg.PriceEdit(16)->setText(QStringLiteral("61.5"));
    dlg.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  Click(page, "cmd2621");
  const std::string written = qeltest::ReadBytes(Prices());
  // Each file line holds a power and its price; the first line is the 50 W entry.
  EXPECT_EQ(written.substr(0, 8), "50 6,75\n");
  EXPECT_NE(written.find("\n1000 61,50\n"), std::string::npos) << written;

  // Read back under the French locale: the same prices, in the dialog and
  // in the next calculation.
  qel::PriceLines lines{};
  std::string error;
  // The rewritten file must parse under the French locale, comma decimals included; the untouched
  // entry keeps 5.20.
  ASSERT_TRUE(qel::ReadPriceLines(Prices(), lines, &error)) << error;
  EXPECT_FLOAT_EQ(lines[0], 6.75f);
  EXPECT_FLOAT_EQ(lines[1], 5.20f);
  EXPECT_FLOAT_EQ(lines[16], 61.5f);
  // A fresh dialog, built from the rewritten file, must show the new prices in French format.
  CDlgPrixLampe reopened(Prices(), Prices());
  EXPECT_EQ(reopened.PriceEdit(0)->text(), QStringLiteral("6,75"));
  EXPECT_EQ(reopened.PriceEdit(16)->text(), QStringLiteral("61,50"));
  // Recalculating must pick up the prices that were just written.
  Click(page, "cmd2596");
  EXPECT_FLOAT_EQ(page.Model().calc.prices[0], 6.75f);
  EXPECT_FLOAT_EQ(page.Model().calc.prices[2 * 20 + 6], 61.5f);
}

TEST_F(EnergyGui, CalculationPrintsToPdf) {
  auto& lamps = Show<InfoFoyers>(kLampSetPage);
  Frame().ShowPage(kConsumptionPage, true);
  CCalculCons& page = Consumption();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const std::string pdf = dir.file("Consommation.pdf");
  printer.setOutputFileName(QString::fromStdString(pdf));
  // Printing before any calculation fails and shows the "nothing to print" message.
  EXPECT_FALSE(page.PrintCalculation(printer)); // nothing calculated yet
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], qel::LoadString(qel::res::kConsNothingToPrint));

  Frame().ShowPage(kLampSetPage, true);
  // Calculating from the lamp page, which holds the example line, gives the page something to
  // print.
  Click(lamps, "cmd2570");
  ASSERT_TRUE(page.PrintCalculation(printer));
  const std::string bytes = qeltest::ReadBytes(pdf);
  // A PDF file begins with the %PDF- signature.
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  EXPECT_GT(bytes.size(), 10000u); // the text and the chart's picture
}

TEST_F(EnergyGui, PagesLeadToEachOther) {
  CMainFrame& f = Frame();
  // cmd1005 on the main page opens the lamp-set page.
  auto* calc = f.FindPage(qel::kMainPage)->findChild<QPushButton*>("cmd1005");
  ASSERT_TRUE(calc->isEnabled());
  calc->click();
  EXPECT_EQ(f.CurrentPage(), kLampSetPage);
  // Each entry pairs the page the frame must be on with the button to click there and the page it
  // must lead to.
  const std::pair<int, std::pair<const char*, int>> steps[] = {
      {kLampSetPage, {"methods", kMethodPage}},    {kMethodPage, {"cmd1179", kMeterPage}},
      {kMeterPage, {"cmd2586", kLampSetPage}},     {kLampSetPage, {"methods", kMethodPage}},
      {kMethodPage, {"cmd1180", kElectricalPage}}, {kElectricalPage, {"cmd1236", kLampSetPage}},
      {kLampSetPage, {"methods", kMethodPage}},    {kMethodPage, {"cmd2570", kLampSetPage}},
      {kLampSetPage, {"cmd1236", qel::kMainPage}},
  };
  for (const auto& [from, step] : steps) {
    ASSERT_EQ(f.CurrentPage(), from);
    Click(*f.FindPage(from), step.first);
    EXPECT_EQ(f.CurrentPage(), step.second) << from << " " << step.first;
  }
  // Back returns from the main page to the lamp-set page it came from.
  f.Back();
  EXPECT_EQ(f.CurrentPage(), kLampSetPage);
  f.ShowPage(kMethodPage, true);
  Click(*f.FindPage(kMethodPage), "cmd1236");
  EXPECT_EQ(f.CurrentPage(), qel::kMainPage);
}

TEST_F(EnergyGui, ExampleLineOncePerRunAndShippedFilesStandIn) {
  auto& lamps = Show<InfoFoyers>(kLampSetPage);
  EXPECT_EQ(lamps.Lines()->count(), 1);
  // Loading again, as when a configuration is opened, does not add the example line a second time.
  lamps.OnInitialUpdate(); // a configuration opened: loaded again
  EXPECT_EQ(lamps.Lines()->count(), 1);
  EXPECT_GE(lamps.Types()->count(), 3);
  std::filesystem::remove(dir.file(qel::kLampTypesFile));
  std::filesystem::remove(dir.file(qel::kLampPricesFile));
  // The shipped copies stand in for files missing from the data folder.
  lamps.OnInitialUpdate();
  EXPECT_GE(lamps.Types()->count(), 3);
  EXPECT_TRUE(ui.messages.empty());
}

} // namespace
