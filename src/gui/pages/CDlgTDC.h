#pragma once
// Page 4, TDC: the live measures and states, the nine TDC settings of the
// configuration (low and high bound and factor of three channels) and the
// mode delays.
#include "live/TdcSettings.h"
#include "pages/LiveEditingPage.h"

namespace qelgui {

class SpinField;

class CDlgTDC : public LiveEditingPage<qel::TdcEdits> {
  Q_OBJECT
public:
  explicit CDlgTDC(CMainFrame& frame);

  // Channel k (0..2): its low bound, high bound and factor fields.
  SpinField* Low(int k) const { return low_[k]; }
  SpinField* High(int k) const { return high_[k]; }
  SpinField* Factor(int k) const { return factor_[k]; }

protected:
  void ShowValues() override;
  // A change that reached the record is confirmed.
  void Applied(bool differs) override;

private:
  SpinField* low_[3] = {};
  SpinField* high_[3] = {};
  SpinField* factor_[3] = {};
};

} // namespace qelgui
