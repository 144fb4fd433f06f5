#pragma once
// Page 19: the installed power read from the electricity meter, in kW,
// handed to the consumption page for a standard year.
#include "energy/Readings.h"
#include "pages/Page.h"

class QLineEdit;

namespace qelgui {

class CRelevCompteur : public Page {
  Q_OBJECT
public:
  explicit CRelevCompteur(CMainFrame& frame);
  void OnActivate() override;
  // Command 1179.
  void OnCalculate();
  QLineEdit* PowerEdit() const { return power_; } // control 2585

private:
  qel::MeterReading model_;
  QLineEdit* power_ = nullptr;
};

} // namespace qelgui
