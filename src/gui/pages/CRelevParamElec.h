#pragma once
// Page 20: the installed power worked out from a voltage, a current and a
// power factor measured on site, handed to the consumption page for a
// standard year.
#include "energy/Readings.h"
#include "pages/ReadingsPage.h"

class QLineEdit;

namespace qelgui {

class CRelevParamElec : public ReadingsPage {
  Q_OBJECT
public:
  explicit CRelevParamElec(CMainFrame& frame);
  // Command 2584.
  void OnCalculate() override;
  // 2583 (V), 2582 (A), 1006 (power factor), 1007 (W, read only).
  QLineEdit* Field(int control) const;

private:
  void Recompute();

  qel::ElectricalReadings model_;
  QLineEdit* voltage_ = nullptr;
  QLineEdit* current_ = nullptr;
  QLineEdit* factor_ = nullptr;
  QLineEdit* power_ = nullptr;
};

} // namespace qelgui
