#pragma once
// Page 17, the lamp set of the installation: lamp lines added through the
// lamp dialog, counted into the installed power and the replacement rates
// (qel::LampSet), then handed to the consumption page.
#include "energy/LampSet.h"
#include "pages/Page.h"

class QLabel;
class QListWidget;

namespace qelgui {

class InfoFoyers : public Page {
  Q_OBJECT
public:
  explicit InfoFoyers(CMainFrame& frame);

  // Loading: the catalogue, the example line once per run, the recount.
  void OnInitialUpdate() override;
  void OnActivate() override;

  // Command 2577: the lamp dialog for the selected type.
  void OnAdd();
  // What the dialog's OK does: appends the line and recounts.
  void AddLamp(int type, int ratedPower, int count);
  // Command 1179: removes the selected line.
  void OnRemove();
  // Command 2570: recount, then the consumption page calculates.
  void OnCalculate();

  const qel::LampSet& Model() const { return model_; }
  QListWidget* Types() const { return types_; }
  QListWidget* Lines() const { return lines_; }
  QLabel* TotalPower() const { return total_; }

private:
  void Refresh();

  qel::LampSet model_;
  QListWidget* types_ = nullptr;
  QListWidget* lines_ = nullptr;
  QLabel* total_ = nullptr;
};

} // namespace qelgui
