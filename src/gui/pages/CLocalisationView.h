#pragma once
// Page 6, the site of the cabinet: identification texts, Modbus address,
// the municipality chosen from a list filled while the user types (by a
// background worker over the municipality file), the lamp types installed
// and the rated powers of the three units. The rules live in
// qel::LocationModel; the record is written only when the user applies.
#include <memory>
#include <vector>

#include "pages/CommuneListModel.h"
#include "pages/Page.h"
#include "schedule/LocationModel.h"
#include "views/CommuneSearchWorker.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;

namespace qelgui {

class CLocalisationView : public Page, private qel::CommuneSearchSink {
  Q_OBJECT
public:
  explicit CLocalisationView(CMainFrame& frame);
  ~CLocalisationView() override;

  void OnActivate() override;
  void OnDocumentUpdate() override;
  void OnInitialUpdate() override;
  bool HasUnappliedEdits() const override { return model_.Modified(); }
  bool ApplyEdits() override;
  void DiscardEdits() override;

  const qel::LocationModel& Model() const { return model_; }
  // Search passes whose results are all in the list, and the text of the
  // last one.
  int FilledPasses() const { return filledPasses_; }
  const QString& FilledText() const { return filledText_; }

signals:
  // The result list holds every result of the last text typed.
  void ResultListFilled();

private:
  // CommuneSearchSink, on the worker's thread: each call is posted.
  void Started(uint64_t pass, const std::string& text) override;
  void Found(uint64_t pass, std::vector<qel::CommuneResult> batch) override;
  void Finished(uint64_t pass) override;

  QWidget* BuildSiteGroup();
  QWidget* BuildCommuneGroup();
  QWidget* BuildLampGroup();
  QWidget* BuildPowerGroup();
  void Fill();
  void ShowModel();
  void ClearSearch();
  void ChooseResult(int row);
  void UpdateLampButtons();
  void OnFocusChanged(QWidget* old, QWidget* now);

  qel::LocationModel model_;
  std::unique_ptr<qel::CommuneSearchWorker> worker_;
  // The records of the entries of the result list, in list order.
  CommuneListModel* results_;
  uint64_t pass_ = 0;
  QString passText_, filledText_;
  int filledPasses_ = 0;
  bool filling_ = false;

  QLineEdit* cabinetId_ = nullptr;
  QLineEdit* deviceName_ = nullptr;
  QLineEdit* address_ = nullptr;
  QLineEdit* siteNote_ = nullptr;
  QLabel* configName_ = nullptr;
  QLineEdit* search_ = nullptr;
  QListView* resultList_ = nullptr;
  QLabel* noList_ = nullptr;
  QLabel* commune_ = nullptr;
  QLabel* departement_ = nullptr;
  QLabel* latitude_ = nullptr;
  QLabel* longitude_ = nullptr;
  QListWidget* available_ = nullptr;
  QListWidget* installed_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* remove_ = nullptr;
  QComboBox* units_[qel::kUnitCount] = {};
};

} // namespace qelgui
