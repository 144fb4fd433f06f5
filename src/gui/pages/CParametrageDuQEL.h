#pragma once
// Page 2, parametrisation: the connected cabinet's live state beside the
// regulation parameters of the configuration, edited in dialog 2569.
#include <array>

#include "devicepages/DeviceParameters.h"
#include "pages/LiveDevicePage.h"

class QLabel;

namespace qelgui {

class CParametrageDuQEL : public LiveDevicePage {
  Q_OBJECT
public:
  explicit CParametrageDuQEL(CMainFrame& frame);

  void OnActivate() override;
  void OnDocumentUpdate() override;

  // The parameters dialog (modal).
  void EditParameters();

private:
  std::array<QLabel*, qel::kDeviceParameterCount> values_{};
};

} // namespace qelgui
