#pragma once
// Page 18, the consumption calculation: the inputs of
// qel::ConsumptionCalculation as texts and two date pickers, the eleven
// results, a chart of the energy with and without the regulator, the lamp
// price dialog, and printing of the whole calculation. The lamp-set and
// readings pages hand it the installed power and run its calculation.
#include <map>

#include "energy/ConsumptionPage.h"
#include "pages/Page.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPrinter;

namespace qel {
class LampSet;
struct MeterReading;
struct ElectricalReadings;
} // namespace qel

namespace qelgui {

class ConsumptionChart;

class CCalculCons : public Page {
  Q_OBJECT
public:
  explicit CCalculCons(CMainFrame& frame);

  // First showing: the range from today (the offset goes to the document).
  void OnInitialUpdate() override;

  // Command 2596.
  void OnCalculate();
  // Calls from the other pages (this page already shown).
  void CalculateFromLampSet(const qel::LampSet& lamps);
  void CalculateFromMeter(const qel::MeterReading& reading);
  void CalculateFromElectrical(const qel::ElectricalReadings& readings);
  // Command 2621.
  void OnPrices();
  // The whole calculation on `printer` (a printer or a PDF file); false
  // with a message when there is nothing to print or printing failed.
  bool PrintCalculation(QPrinter& printer);

  const qel::ConsumptionPage& Model() const { return model_; }
  // Input (1009, 1010, ...) or result (1005, ...) control by number.
  QLineEdit* Input(int control) const;
  QLabel* Result(int control) const;
  QDateEdit* StartPicker() const { return start_; }
  QDateEdit* EndPicker() const { return end_; }
  ConsumptionChart* Chart() const { return chart_; }
  QLabel* OutdatedNote() const { return outdated_; } // control 2597
  QLabel* UpToDateNote() const { return upToDate_; } // control 2598

private:
  // The page's texts into the model and back.
  void ReadControls();
  void RefreshControls();
  void OnInputEdited(int control);
  void OnPrint();
  void OnPdf();

  qel::ConsumptionPage model_;
  std::map<int, QLineEdit*> inputs_;
  std::map<int, QLabel*> results_;
  QDateEdit* start_ = nullptr;
  QDateEdit* end_ = nullptr;
  QLabel* power_ = nullptr;
  QLabel* range_ = nullptr;
  QLabel* outdated_ = nullptr;
  QLabel* upToDate_ = nullptr;
  ConsumptionChart* chart_ = nullptr;
};

} // namespace qelgui
