#pragma once
// The regulation parameters dialog of the parametrisation page (2569):
// fifteen whole numbers stored on OK through the record's clamped setters.
#include <QDialog>
#include <array>

#include "devicepages/DeviceParameters.h"

class QLineEdit;

namespace qel {
class CEclairagePublicDoc;
}

namespace qelgui {

class CDlgParametresQEL : public QDialog {
  Q_OBJECT
public:
  CDlgParametresQEL(qel::CEclairagePublicDoc& doc, QWidget* parent = nullptr);
  QLineEdit* Field(int i) const { return fields_[static_cast<size_t>(i)]; }
  void accept() override;

private:
  qel::CEclairagePublicDoc& doc_;
  std::array<QLineEdit*, qel::kDeviceParameterCount> fields_{};
};

} // namespace qelgui
