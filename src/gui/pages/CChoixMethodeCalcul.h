#pragma once
// Page 16: how the installed power of the consumption calculation is
// known: the lamp set (page 17), the meter reading (page 19) or the
// electrical readings (page 20). Reached from the lamp-set page.
#include "pages/Page.h"

namespace qelgui {

inline constexpr int kMethodPage = 16;
inline constexpr int kLampSetPage = 17;
inline constexpr int kConsumptionPage = 18;
inline constexpr int kMeterPage = 19;
inline constexpr int kElectricalPage = 20;

class CChoixMethodeCalcul : public Page {
  Q_OBJECT
public:
  explicit CChoixMethodeCalcul(CMainFrame& frame);
  void OnActivate() override;
};

} // namespace qelgui
