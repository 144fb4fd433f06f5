/*
 * Builds the consumption calculation page over a qel::ConsumptionPage model made from the
 * document's record and the lamp prices file. The typed inputs and the two date pickers feed the
 * model: each edit or picked date writes into it and shows the outdated note. OnCalculate and the
 * three CalculateFrom calls first copy every input text in with ReadControls, then run the model's
 * calculation and redraw the page with RefreshControls. Results, range text, installed power and
 * chart are all taken from the model on each refresh. Printing and PDF export both go through
 * PrintCalculation, which refuses when the model has no results.
 */
#include "pages/CCalculCons.h"

#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <ctime>

#include "CMainFrame.h"
#include "GuiText.h"
#include "Printing.h"
#include "dialogs/CDlgPrixLampe.h"
#include "energy/ConsumptionReport.h"
#include "energy/LampPrices.h"
#include "energy/LampSet.h"
#include "energy/Readings.h"
#include "pages/CChoixMethodeCalcul.h"
#include "pages/PageTitle.h"
#include "platform/DataFolder.h"
#include "platform/UserInterface.h"
#include "text/Format.h"
#include "widgets/ConsumptionChart.h"

namespace qelgui {

namespace {

// The typed inputs: control, label, model text.
struct InputField {
  int control;
  unsigned label;
  // Pointer to the model's text member this field edits, so a single loop serves both reading the
  // page into the model and refreshing it back.
  std::string qel::ConsumptionCalculation::*text;
};
// The grid rows follow this order, below the two date rows; ReadControls and RefreshControls walk
// the same table, so a new typed input needs only an entry here.
constexpr InputField kInputs[] = {
    {1011, qel::res::kConsMains, &qel::ConsumptionCalculation::mainsVoltageText},
    {1010, qel::res::kConsNominal, &qel::ConsumptionCalculation::nominalVoltageText},
    {1012, qel::res::kConsNight, &qel::ConsumptionCalculation::nightVoltageText},
    {1009, qel::res::kConsEnergyPrice, &qel::ConsumptionCalculation::energyPriceText},
    {2622, qel::res::kConsLabourPrice, &qel::ConsumptionCalculation::labourPriceText},
    {2623, qel::res::kConsInvestment, &qel::ConsumptionCalculation::investmentText},
};

QDate ToQDate(const qel::LocalDate& d) {
  return QDate(d.year, d.month, d.day);
}

qel::LocalDate FromQDate(const QDate& d) {
  // Qt numbers the days Monday 1 to Sunday 7; the modulo keeps Monday 1 to Saturday 6 and turns
  // Sunday's 7 into 0.
  return {d.year(), d.month(), d.day(), d.dayOfWeek() % 7};
}

QDateEdit* DatePicker(QWidget* parent, int control) {
  auto* picker = new QDateEdit(parent);
  picker->setObjectName(QStringLiteral("ctl%1").arg(control));
  picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  picker->setCalendarPopup(true);
  picker->setDateRange(QDate(2000, 1, 1), QDate(2036, 12, 31));
  return picker;
}

QPushButton* Button(QWidget* parent, unsigned text, const QString& name) {
  auto* b = new QPushButton(Tr(text), parent);
  b->setObjectName(name);
  return b;
}

} // namespace

CCalculCons::CCalculCons(CMainFrame& frame)
    : Page(frame, kConsumptionPage),
      model_(frame.Context().doc.Record(), qel::ExistingDataPath(qel::kLampPricesFile)) {
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(4);
  layout->addWidget(PageTitle(Tr(qel::res::kConsTitle), this));
  auto* columns = new QHBoxLayout;

  // Inputs, with the two date pickers first.
  auto* inputs = new QGroupBox(Tr(qel::res::kConsInputs), this);
  auto* grid = new QGridLayout(inputs);
  grid->setVerticalSpacing(3);
  start_ = DatePicker(inputs, 1034);
  end_ = DatePicker(inputs, 1035);
  grid->addWidget(new QLabel(Tr(qel::res::kConsStart), inputs), 0, 0);
  grid->addWidget(start_, 0, 1);
  grid->addWidget(new QLabel(Tr(qel::res::kConsEnd), inputs), 1, 0);
  grid->addWidget(end_, 1, 1);
  int row = 2;
  for (const InputField& f : kInputs) {
    auto* edit = new QLineEdit(inputs);
    edit->setObjectName(QStringLiteral("ctl%1").arg(f.control));
    grid->addWidget(new QLabel(Tr(f.label), inputs), row, 0);
    grid->addWidget(edit, row, 1);
    // Kept by control number for Input, ReadControls and OnInputEdited; the control number is
    // captured by value for the edit handler.
    inputs_[f.control] = edit;
    const int control = f.control;
    connect(edit, &QLineEdit::textEdited, this, [this, control] { OnInputEdited(control); });
    ++row;
  }
  power_ = new QLabel(inputs);
  power_->setObjectName(QStringLiteral("installedPower"));
  grid->addWidget(new QLabel(Tr(qel::res::kConsPower), inputs), row, 0);
  grid->addWidget(power_, row++, 1);
  auto* calcRow = new QHBoxLayout;
  auto* calculate = Button(inputs, qel::res::kConsCalculate, QStringLiteral("cmd2596"));
  calculate->setDefault(true);
  auto* prices = Button(inputs, qel::res::kConsPrices, QStringLiteral("cmd2621"));
  calcRow->addWidget(calculate);
  calcRow->addWidget(prices);
  grid->addLayout(calcRow, row++, 0, 1, 2);
  columns->addWidget(inputs, 5);

  // Results; control 2597 says they no longer match the inputs, 2598 that
  // they do.
  auto* resultsBox = new QGroupBox(Tr(qel::res::kConsResults), this);
  auto* results = new QGridLayout(resultsBox);
  results->setVerticalSpacing(2);
  range_ = new QLabel(resultsBox);
  range_->setObjectName(QStringLiteral("range"));
  results->addWidget(range_, 0, 0, 1, 2);
  row = 1;
  // One value label per result row of the model, named after its control; RefreshControls later
  // walks the same rows and looks each control up in this map.
  for (const qel::ResultRow& r : qel::ConsumptionResultRows(model_.calc)) {
    auto* value = new QLabel(resultsBox);
    value->setObjectName(QStringLiteral("ctl%1").arg(r.control));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    results->addWidget(new QLabel(Tr(r.label), resultsBox), row, 0);
    results->addWidget(value, row++, 1);
    results_[r.control] = value;
  }
  // Both controls must be among the result rows just built.
  for (int bold : {2583, 2595}) {
    QFont f = results_[bold]->font();
    f.setBold(true);
    results_[bold]->setFont(f);
  }
  outdated_ = new QLabel(Tr(qel::res::kConsOutdated), resultsBox);
  outdated_->setObjectName(QStringLiteral("ctl2597"));
  outdated_->setStyleSheet(QStringLiteral("color: #b04000;"));
  outdated_->setWordWrap(true);
  upToDate_ = new QLabel(Tr(qel::res::kConsUpToDate), resultsBox);
  upToDate_->setObjectName(QStringLiteral("ctl2598"));
  upToDate_->setStyleSheet(QStringLiteral("color: #206020;"));
  results->addWidget(outdated_, row, 0, 1, 2);
  // Both notes share one cell and start hidden; an edit or picked date shows the outdated note and
  // hides the other, a calculation does the reverse, so at most one is visible.
  results->addWidget(upToDate_, row, 0, 1, 2);
  results->setColumnStretch(1, 1);
  outdated_->hide();
  upToDate_->hide();
  columns->addWidget(resultsBox, 6);
  layout->addLayout(columns);

  chart_ = new ConsumptionChart(this);
  chart_->setMinimumHeight(150);
  layout->addWidget(chart_, 1);

  auto* printRow = new QHBoxLayout;
  auto* print = Button(this, qel::res::kConsPrint, QStringLiteral("print"));
  auto* pdf = Button(this, qel::res::kConsPdf, QStringLiteral("pdf"));
  printRow->addStretch();
  printRow->addWidget(print);
  printRow->addWidget(pdf);
  layout->addLayout(printRow);
  layout->addWidget(HistoryButtons());

  connect(calculate, &QPushButton::clicked, this, &CCalculCons::OnCalculate);
  connect(prices, &QPushButton::clicked, this, &CCalculCons::OnPrices);
  connect(print, &QPushButton::clicked, this, &CCalculCons::OnPrint);
  connect(pdf, &QPushButton::clicked, this, &CCalculCons::OnPdf);
  // A date picked by the user moves the model's range; RefreshControls blocks these signals while
  // it writes the dates, so its own updates never mark the results outdated.
  connect(start_, &QDateEdit::dateChanged, this, [this](const QDate& d) {
    model_.PickStart(FromQDate(d));
    outdated_->show();
    upToDate_->hide();
  });
  connect(end_, &QDateEdit::dateChanged, this, [this](const QDate& d) {
    model_.PickEnd(FromQDate(d));
    outdated_->show();
    upToDate_->hide();
  });
}

void CCalculCons::OnInitialUpdate() {
  // Only the first showing sets the range from the current time, and the offset InitRange returns
  // is stored in the document.
  if (!model_.RangeInitialised()) Doc().standardOffset = model_.InitRange(std::time(nullptr));
  RefreshControls();
}

QLineEdit* CCalculCons::Input(int control) const {
  const auto it = inputs_.find(control);
  return it == inputs_.end() ? nullptr : it->second;
}

QLabel* CCalculCons::Result(int control) const {
  const auto it = results_.find(control);
  return it == results_.end() ? nullptr : it->second;
}

// Overwrites every input text of the model with what its line edit holds, through each field's
// member pointer; the dates are not read here, since the pickers update the model as they change.
void CCalculCons::ReadControls() {
  for (const InputField& f : kInputs)
    model_.calc.*f.text = inputs_[f.control]->text().toStdString();
}

void CCalculCons::RefreshControls() {
  const qel::ConsumptionCalculation& c = model_.calc;
  for (const InputField& f : kInputs) {
    QLineEdit* edit = inputs_[f.control];
    const QString text = FromUtf8(c.*f.text);
    // Set only when it differs, so a field being typed in keeps its cursor; setText does not emit
    // textEdited, so no edit handler runs from here.
    if (edit->text() != text) edit->setText(text);
  }
  {
    // Blocked so the dates written from the model do not call PickStart or PickEnd nor show the
    // outdated note.
    const QSignalBlocker a(start_), b(end_);
    start_->setDate(ToQDate(model_.startDate));
    end_->setDate(ToQDate(model_.endDate));
  }
  power_->setText(FromUtf8(qel::InstalledPowerText(c.installedPowerKw)));
  range_->setText(FromUtf8(qel::CalculatedRangeText(model_)));
  for (const qel::ResultRow& r : qel::ConsumptionResultRows(c))
    results_[r.control]->setText(FromUtf8(r.text));
  chart_->SetBars(qel::ConsumptionChartBars(model_));
}

// A price edit goes through the model's setter, which also rewrites the other price text, copied
// back into its field below; any other edit reloads all the inputs and lets the model react
// through InputChanged. Either way the results are marked outdated.
void CCalculCons::OnInputEdited(int control) {
  const std::string text = inputs_[control]->text().toStdString();
  // A price typed rewrites the other with its currency sign.
  if (control == 1009)
    model_.calc.SetEnergyPriceText(text);
  else if (control == 2622)
    model_.calc.SetLabourPriceText(text);
  else {
    ReadControls();
    model_.calc.InputChanged();
  }
  if (control == 1009 || control == 2622) {
    const int other = control == 1009 ? 2622 : 1009;
    QLineEdit* edit = inputs_[other];
    const QString otherText =
        FromUtf8(other == 1009 ? model_.calc.energyPriceText : model_.calc.labourPriceText);
    if (edit->text() != otherText) edit->setText(otherText);
  }
  outdated_->show();
  upToDate_->hide();
}

// The notes switch before the calculation runs; the refresh then shows the new results, range and
// chart.
void CCalculCons::OnCalculate() {
  ReadControls();
  outdated_->hide();
  upToDate_->show();
  model_.CalculateCommand();
  RefreshControls();
}

// Unlike OnCalculate, these calls leave the outdated and up-to-date notes as they were.
void CCalculCons::CalculateFromLampSet(const qel::LampSet& lamps) {
  // Read first so the voltages and prices typed on this page are in the model before it
  // calculates.
  ReadControls();
  model_.CalculateFromLampSet(lamps);
  RefreshControls();
}

void CCalculCons::CalculateFromMeter(const qel::MeterReading& reading) {
  ReadControls();
  model_.CalculateFromMeter(reading);
  RefreshControls();
}

void CCalculCons::CalculateFromElectrical(const qel::ElectricalReadings& readings) {
  ReadControls();
  model_.CalculateFromElectrical(readings);
  RefreshControls();
}

void CCalculCons::OnPrices() {
  RunLampPriceDialog(this);
}

bool CCalculCons::PrintCalculation(QPrinter& printer) {
  // The same check as in OnPrint and OnPdf, kept here for callers that print directly.
  if (!model_.HasResults()) {
    qel::ShowMessage(qel::LoadString(qel::res::kConsNothingToPrint), qel::MessageIcon::Information);
    return false;
  }
  // The report text is built from the model and the document's record; the chart is rendered at
  // 900 by 420 for the printed pages.
  const std::string text = qel::ConsumptionReportText(model_, Doc().Record());
  // Labels up to about 40 characters: the values in one column.
  if (!PrintTextPages(printer, FromUtf8(text), chart_->Render(QSize(900, 420)), 40)) {
    qel::ShowMessage(qel::LoadString(qel::res::kPrintFailed), qel::MessageIcon::Error);
    return false;
  }
  return true;
}

void CCalculCons::OnPrint() {
  if (!model_.HasResults()) {
    qel::ShowMessage(qel::LoadString(qel::res::kConsNothingToPrint), qel::MessageIcon::Information);
    return;
  }
  // With no printer installed, the message is followed by the PDF export instead.
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    qel::ShowMessage(qel::LoadString(qel::res::kPrintNoPrinter), qel::MessageIcon::Information);
    OnPdf();
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dlg(&printer, this);
  // A cancelled print dialog prints nothing and shows no message.
  if (dlg.exec() == QDialog::Accepted) PrintCalculation(printer);
}

void CCalculCons::OnPdf() {
  if (!model_.HasResults()) {
    qel::ShowMessage(qel::LoadString(qel::res::kConsNothingToPrint), qel::MessageIcon::Information);
    return;
  }
  const QString path = QFileDialog::getSaveFileName(this, QString(), Tr(qel::res::kConsPdfName),
                                                    Tr(qel::res::kPrintPdfFilter));
  // Empty when the save dialog was cancelled.
  if (path.isEmpty()) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  // The saved message appears only on success; a failure has already shown its own message inside
  // PrintCalculation.
  if (PrintCalculation(printer))
    qel::ShowMessage(
        qel::StrPrintf(qel::LoadString(qel::res::kConsPdfSaved), path.toStdString().c_str()),
        qel::MessageIcon::Information);
}

} // namespace qelgui
