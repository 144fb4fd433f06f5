/*
 * Edits the cabinet's site through a qel::LocationModel, which holds the pending values until the
 * user applies them. User actions on the widgets call model setters, and ShowModel copies the
 * model back into every widget. While ShowModel runs, filling_ is set so that signals raised by
 * that copying do not reach the model. A background worker, created once in OnInitialUpdate,
 * searches the municipality file. It reports through the CommuneSearchSink calls; each call is
 * posted to the GUI thread and tagged with a pass number, so results for stale texts are dropped.
 * ApplyEdits writes the model into the record and asks every view to update.
 */
#include "pages/CLocalisationView.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "Accessibility.h"
#include "CMainFrame.h"
#include "GuiText.h"
#include "pages/PageTitle.h"
#include "text/Format.h"

namespace qelgui {

namespace {

constexpr int kLocationPage = 6;
using Text = qel::LocationModel::Text;

// A read-only value that can still be selected and copied with the mouse.
QLabel* ValueLabel(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}

// setMaxLength stops typing past width characters; the field widths come from the qel record
// limits, and the address allows 3.
QLineEdit* Edit(QWidget* parent, const char* name, int width) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setMaxLength(width);
  return e;
}

} // namespace

CLocalisationView::CLocalisationView(CMainFrame& frame)
    : Page(frame, kLocationPage), results_(new CommuneListModel(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageTitle(qel::res::kLocTitle, this));
  auto* top = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(BuildSiteGroup());
  left->addWidget(BuildPowerGroup());
  left->addStretch();
  top->addLayout(left, 1);
  top->addWidget(BuildCommuneGroup(), 1);
  layout->addLayout(top, 1);
  layout->addWidget(BuildLampGroup());

  auto* commands = new QHBoxLayout;
  auto* apply = new QPushButton(Tr(qel::res::kLocApply), this);
  apply->setObjectName(QStringLiteral("apply"));
  auto* reload = new QPushButton(Tr(qel::res::kLocReload), this);
  reload->setObjectName(QStringLiteral("reload"));
  auto* home = new QPushButton(Tr(qel::res::kLocHome), this);
  home->setObjectName(QStringLiteral("home"));
  commands->addWidget(apply);
  commands->addWidget(reload);
  commands->addStretch();
  commands->addWidget(home);
  layout->addLayout(commands);
  layout->addWidget(HistoryButtons());
  // Reload drops unapplied edits by filling the model again from the record.
  connect(apply, &QPushButton::clicked, this, [this] { ApplyEdits(); });
  connect(reload, &QPushButton::clicked, this, [this] { DiscardEdits(); });
  // Leaving asks about unapplied edits (the frame's question).
  connect(home, &QPushButton::clicked, this, [this] { Frame().ShowPage(qel::kHomePage, true); });

  // The signal fires for focus moves anywhere in the application; OnFocusChanged acts only on a
  // move from the search box to the result list.
  connect(qApp, &QApplication::focusChanged, this, &CLocalisationView::OnFocusChanged);
}

CLocalisationView::~CLocalisationView() {
  // The worker may be inside a pass: it stops adding, then ends; its posts
  // still queued are dropped with this object.
  if (worker_) worker_->SetClosing();
  // The worker is destroyed here, while the model and result list it reports into still exist.
  worker_.reset();
}

QWidget* CLocalisationView::BuildSiteGroup() {
  auto* box = new QGroupBox(Tr(qel::res::kLocGroupSite), this);
  auto* form = new QFormLayout(box);
  cabinetId_ = Edit(box, "cabinetId", static_cast<int>(qel::kCabinetIdWidth));
  deviceName_ = Edit(box, "deviceName", static_cast<int>(qel::kDeviceNameWidth));
  address_ = Edit(box, "address", 3);
  address_->setMaximumWidth(60);
  siteNote_ = Edit(box, "siteNote", static_cast<int>(qel::kSiteNoteWidth));
  configName_ = ValueLabel(box, "configName");
  form->addRow(Tr(qel::res::kLocCabinetId), cabinetId_);
  form->addRow(Tr(qel::res::kLocDeviceName), deviceName_);
  form->addRow(Tr(qel::res::kLocAddress), address_);
  form->addRow(Tr(qel::res::kLocSiteNote), siteNote_);
  form->addRow(Tr(qel::res::kLocConfigName), configName_);
  // textEdited fires only on user typing, not on setText, so ShowModel's own updates never flow
  // back into the model.
  const std::pair<QLineEdit*, Text> edits[] = {{cabinetId_, Text::CabinetId},
                                               {deviceName_, Text::DeviceName},
                                               {address_, Text::Address},
                                               {siteNote_, Text::SiteNote}};
  for (const auto& [edit, which] : edits) {
    // A plain copy of the structured binding, so the lambda can capture it.
    const Text w = which;
    connect(edit, &QLineEdit::textEdited, this,
            [this, w](const QString& t) { model_.SetText(w, ToAnsi(t)); });
  }
  return box;
}

QWidget* CLocalisationView::BuildCommuneGroup() {
  auto* box = new QGroupBox(Tr(qel::res::kLocGroupCommune), this);
  auto* column = new QVBoxLayout(box);
  auto* searchRow = new QFormLayout;
  search_ = new QLineEdit(box);
  search_->setObjectName(QStringLiteral("search"));
  search_->setPlaceholderText(Tr(qel::res::kLocSearchHint));
  search_->setClearButtonEnabled(true);
  searchRow->addRow(Tr(qel::res::kLocSearch), search_);
  column->addLayout(searchRow);
  noList_ = new QLabel(Tr(qel::res::kLocNoCommuneList), box);
  noList_->setObjectName(QStringLiteral("noCommuneList"));
  noList_->setWordWrap(true);
  noList_->hide();
  column->addWidget(noList_);
  resultList_ = new QListView(box);
  resultList_->setObjectName(QStringLiteral("results"));
  resultList_->setUniformItemSizes(true); // thousands of entries for one letter
  resultList_->setSelectionMode(QAbstractItemView::SingleSelection);
  resultList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  resultList_->setModel(results_);
  column->addWidget(resultList_, 1);
  auto* chosen = new QFormLayout;
  commune_ = ValueLabel(box, "commune");
  departement_ = ValueLabel(box, "departement");
  latitude_ = ValueLabel(box, "latitude");
  longitude_ = ValueLabel(box, "longitude");
  chosen->addRow(Tr(qel::res::kLocCommune), commune_);
  chosen->addRow(Tr(qel::res::kLocDepartement), departement_);
  chosen->addRow(Tr(qel::res::kLocLatitude), latitude_);
  chosen->addRow(Tr(qel::res::kLocLongitude), longitude_);
  column->addLayout(chosen);

  // textChanged also fires on programmatic changes; filling_ keeps ClearSearch's clear() from
  // sending a request. Before OnInitialUpdate there is no worker, and typing is ignored.
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (worker_ && !filling_) worker_->Request(ToAnsi(t));
  });
  // Clearing the list empties the selection; that case is skipped, so only a real row reaches
  // ChooseResult.
  connect(resultList_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    const QModelIndexList selected = resultList_->selectionModel()->selectedIndexes();
    if (!selected.isEmpty()) ChooseResult(selected.front().row());
  });
  return box;
}

QWidget* CLocalisationView::BuildLampGroup() {
  auto* box = new QGroupBox(Tr(qel::res::kLocGroupLamps), this);
  auto* grid = new QGridLayout(box);
  available_ = new QListWidget(box);
  available_->setObjectName(QStringLiteral("availableLamps"));
  installed_ = new QListWidget(box);
  installed_->setObjectName(QStringLiteral("installedLamps"));
  add_ = new QPushButton(Tr(qel::res::kLocAddLamp), box);
  add_->setObjectName(QStringLiteral("addLamp"));
  remove_ = new QPushButton(Tr(qel::res::kLocRemoveLamp), box);
  remove_->setObjectName(QStringLiteral("removeLamp"));
  grid->addWidget(new QLabel(Tr(qel::res::kLocAvailableLamps), box), 0, 0);
  grid->addWidget(new QLabel(Tr(qel::res::kLocInstalledLamps), box), 0, 2);
  grid->addWidget(available_, 1, 0);
  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  buttons->addWidget(add_);
  buttons->addWidget(remove_);
  buttons->addStretch();
  grid->addLayout(buttons, 1, 1);
  grid->addWidget(installed_, 1, 2);
  available_->setMaximumHeight(110);
  installed_->setMaximumHeight(110);

  // The entries selected, however they were (a screen reader moves no current row).
  connect(available_, &QListWidget::itemSelectionChanged, this, [this] {
    // ShowModel's clear() and setCurrentRow() raise this signal; filling_ keeps those rows out of
    // the model.
    if (filling_) return;
    model_.SelectAvailable(SelectedRow(available_));
    UpdateLampButtons();
  });
  connect(installed_, &QListWidget::itemSelectionChanged, this, [this] {
    if (filling_) return;
    model_.SelectInstalled(SelectedRow(installed_));
    UpdateLampButtons();
  });
  // The lists are redrawn only when the model reports that the add or remove took place.
  // Double-clicking an item does the same as the matching button.
  auto add = [this] {
    if (model_.Add()) ShowModel();
  };
  auto remove = [this] {
    if (model_.Remove()) ShowModel();
  };
  connect(add_, &QPushButton::clicked, this, add);
  connect(remove_, &QPushButton::clicked, this, remove);
  connect(available_, &QListWidget::itemDoubleClicked, this, add);
  connect(installed_, &QListWidget::itemDoubleClicked, this, remove);
  return box;
}

QWidget* CLocalisationView::BuildPowerGroup() {
  auto* box = new QGroupBox(Tr(qel::res::kLocGroupPowers), this);
  auto* form = new QFormLayout(box);
  // The combo index equals the model's choice index c. A choice of 0 watts shows the no-unit text,
  // and the others show the formatted wattage. Row labels count from 1, so u = 0 reads as unit 1.
  for (int u = 0; u < qel::kUnitCount; ++u) {
    auto* combo = new QComboBox(box);
    combo->setObjectName(QStringLiteral("unit%1").arg(u + 1));
    for (int c = 0; c < qel::UnitPowerChoiceCount(u); ++c) {
      const int watts = qel::UnitPowerOfChoice(u, c);
      combo->addItem(watts == 0
                         ? Tr(qel::res::kLocNoUnit)
                         : FromUtf8(qel::StrPrintf(qel::LoadString(qel::res::kLocWatts), watts)));
    }
    form->addRow(FromUtf8(qel::StrPrintf(qel::LoadString(qel::res::kLocUnitFormat), u + 1)), combo);
    // activated fires only on user choice, so ShowModel's setCurrentIndex does not write back into
    // the model.
    connect(combo, &QComboBox::activated, this,
            [this, u](int choice) { model_.SetUnitChoice(u, choice); });
    units_[u] = combo;
  }
  return box;
}

// ---- filling and applying ----

void CLocalisationView::OnInitialUpdate() {
  // The worker is built once, on the first initial update. Without a municipality list, the hint
  // is shown and searching is disabled; Start runs only after the widgets reflect this.
  if (!worker_) {
    worker_ = std::make_unique<qel::CommuneSearchWorker>(
        Frame().CommunesPath(), static_cast<qel::CommuneSearchSink&>(*this));
    noList_->setVisible(!worker_->HasList());
    search_->setEnabled(worker_->HasList());
    worker_->Start();
  }
  Fill();
}

void CLocalisationView::OnActivate() {
  Page::OnActivate();
  // The record is shown again each time the page is shown.
  Fill();
}

void CLocalisationView::OnDocumentUpdate() {
  // The record changed elsewhere (another page, a reading from the
  // cabinet): shown again, unless edits are waiting to be applied.
  if (!model_.Modified()) Fill();
}

// The model is loaded from the record and lamps, any search is reset, and then the widgets show
// the model.
void CLocalisationView::Fill() {
  model_.Fill(Doc().Record(), Frame().Lamps());
  ClearSearch();
  ShowModel();
}

// The whole display is rebuilt under filling_, and the lamp buttons are updated only after it is
// cleared.
void CLocalisationView::ShowModel() {
  filling_ = true;
  cabinetId_->setText(FromAnsi(model_.GetText(Text::CabinetId)));
  deviceName_->setText(FromAnsi(model_.GetText(Text::DeviceName)));
  address_->setText(FromAnsi(model_.GetText(Text::Address)));
  siteNote_->setText(FromAnsi(model_.GetText(Text::SiteNote)));
  configName_->setText(FromAnsi(model_.ConfigName()));
  commune_->setText(FromAnsi(model_.Commune()));
  departement_->setText(FromAnsi(model_.Departement()));
  latitude_->setText(FromUtf8(model_.LatitudeText()));
  longitude_->setText(FromUtf8(model_.LongitudeText()));
  auto showList = [](QListWidget* list, const std::vector<std::string>& names, int row) {
    list->clear();
    for (const std::string& n : names)
      list->addItem(FromAnsi(n));
    list->setCurrentRow(row);
  };
  showList(available_, model_.Available(), model_.AvailableRow());
  showList(installed_, model_.Installed(), model_.InstalledRow());
  for (int u = 0; u < qel::kUnitCount; ++u)
    units_[u]->setCurrentIndex(model_.UnitChoice(u));
  filling_ = false;
  UpdateLampButtons();
}

void CLocalisationView::UpdateLampButtons() {
  add_->setEnabled(model_.CanAdd());
  remove_->setEnabled(model_.CanRemove());
}

bool CLocalisationView::ApplyEdits() {
  // Writes the model into the record, marks the document modified and notifies every view, this
  // one included. It always reports success.
  model_.Apply(Doc().Record(), Frame().Lamps());
  ClearSearch();
  Doc().SetModifiedFlag(true);
  Doc().UpdateAllViews();
  return true;
}

void CLocalisationView::DiscardEdits() {
  Fill();
}

// ---- the municipality search ----

void CLocalisationView::ClearSearch() {
  // filling_ is raised around clear() so the search handler sends nothing; the single empty
  // request below is sent instead.
  filling_ = true;
  search_->clear();
  filling_ = false;
  results_->Clear();
  // A pass still running for an older text stops; the next one lists nothing.
  if (worker_) worker_->Request(std::string());
}

// At returns null for a row outside the results, and that case does nothing. Only the four
// municipality labels are refreshed, so the list and its selection are left as they are.
void CLocalisationView::ChooseResult(int row) {
  const qel::CommuneResult* chosen = results_->At(row);
  if (!chosen) return;
  model_.Choose(*chosen);
  commune_->setText(FromAnsi(model_.Commune()));
  departement_->setText(FromAnsi(model_.Departement()));
  latitude_->setText(FromUtf8(model_.LatitudeText()));
  longitude_->setText(FromUtf8(model_.LongitudeText()));
}

void CLocalisationView::OnFocusChanged(QWidget* old, QWidget* now) {
  // Leaving the search box for the list takes its first entry when none is
  // chosen yet.
  if (old == search_ && now == resultList_ && results_->rowCount() > 0 &&
      !resultList_->selectionModel()->hasSelection())
    resultList_->setCurrentIndex(results_->index(0));
}

// Runs on the worker's thread. The text is converted there and captured by value; all state
// changes happen in the posted lambda on the GUI thread.
void CLocalisationView::Started(uint64_t pass, const std::string& text) {
  QMetaObject::invokeMethod(
      this,
      [this, pass, searched = FromAnsi(text)] {
        // The pass now current. Batches from earlier passes are discarded from here on. Posts from
        // one thread are handled in order, so this is set before that pass's Found posts run.
        pass_ = pass;
        passText_ = searched;
        results_->Clear();
      },
      Qt::QueuedConnection);
}

void CLocalisationView::Found(uint64_t pass, std::vector<qel::CommuneResult> batch) {
  QMetaObject::invokeMethod(
      this,
      [this, pass, batch = std::move(batch)]() mutable {
        // Example: once pass 3 has started, a late batch from pass 2 fails the test and is
        // dropped.
        if (pass == pass_) results_->Append(std::move(batch));
      },
      Qt::QueuedConnection);
}

void CLocalisationView::Finished(uint64_t pass) {
  QMetaObject::invokeMethod(
      this,
      [this, pass] {
        // Only the current pass completes the list, which sizes to its widest entry, counts the
        // pass and records its text before signalling.
        if (pass != pass_) return;
        results_->FitWidestEntry(*resultList_);
        ++filledPasses_;
        filledText_ = passText_;
        emit ResultListFilled();
      },
      Qt::QueuedConnection);
}

} // namespace qelgui
