#pragma once
// Page 19: the installed power read from the electricity meter, in kW,
// handed to the consumption page for a standard year.
#include "energy/Readings.h"
#include "pages/ReadingsPage.h"

class QLineEdit;

namespace qelgui {

class CRelevCompteur : public ReadingsPage {
  Q_OBJECT
public:
  explicit CRelevCompteur(CMainFrame& frame);
  // Command 1179.
  void OnCalculate() override;
  QLineEdit* PowerEdit() const { return power_; } // control 2585

private:
  qel::MeterReading model_;
  QLineEdit* power_ = nullptr;
};

} // namespace qelgui
