#pragma once
// Page 21, communication parameters: the PC's serial line (the link's,
// in effect at once), the cabinet's port, the command and lighting options
// with their names, and the logbook save time (record fields, in effect
// after the next configuration transfer).
#include <QTimer>

#include "devicepages/CommParams.h"
#include "pages/Page.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace qelgui {

class CDlgParamCom : public Page {
  Q_OBJECT
public:
  explicit CDlgParamCom(CMainFrame& frame);

  void OnActivate() override;
  void OnDeactivate() override;
  void OnDocumentUpdate() override;
  bool HasUnappliedEdits() const override { return modified_; }
  bool ApplyEdits() override;
  void DiscardEdits() override;

  // Fills the page from the record and the link, with information boxes
  // for the values it cannot show when `tell`.
  void Fill(bool tell = true);
  // The page's controls as the model reads them.
  qel::CommPageFields Fields() const;
  QPushButton* Button(int command) const;
  QCheckBox* Option(int command) const;
  QLineEdit* PortDelay() const { return portDelay_; }
  QComboBox* LineCombo(const char* name) const;
  QRadioButton* ParityButton(char parity) const;
  QSpinBox* Hours() const { return hours_; }
  QSpinBox* Minutes() const { return minutes_; }
  QCheckBox* NoSaveTime() const { return noSaveTime_; }
  bool TimerRunning() const { return timer_.isActive(); }

  // Commands.
  void Apply();             // 2676
  void ApplyLineAndLeave(); // 2280
  void ApplySaveTime();     // 1179
  void EditNames();         // 2690

private:
  void Show(const qel::CommPageFields& f);
  // The serial part, or the whole page with its options.
  void ApplyLine(bool withOptions);
  void MarkModified();
  void OptionTicked(int bit, bool on);
  void ShowLinkState();

  QButtonGroup* portMode_ = nullptr;
  QLineEdit* portBaud_ = nullptr;
  QLineEdit* portSetting_ = nullptr;
  QLineEdit* portDelay_ = nullptr;
  QComboBox* com_ = nullptr;
  QComboBox* baud_ = nullptr;
  QButtonGroup* parity_ = nullptr;
  QComboBox* dataBits_ = nullptr;
  QComboBox* stopBits_ = nullptr;
  QLineEdit* param1_ = nullptr;
  QLineEdit* param2_ = nullptr;
  QCheckBox* options_[3] = {}; // bits 2, 3, 1
  QCheckBox* optionByte_ = nullptr;
  QCheckBox* noSaveTime_ = nullptr;
  QSpinBox* hours_ = nullptr;
  QSpinBox* minutes_ = nullptr;
  QPushButton* apply_ = nullptr;
  QPushButton* applySaveTime_ = nullptr;
  QLabel* linkImage_ = nullptr;
  QLabel* linkText_ = nullptr;
  QTimer timer_;
  bool modified_ = false;
  bool filling_ = false;
  bool wasCommunicating_ = false;
};

} // namespace qelgui
