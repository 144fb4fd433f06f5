/*
 * The lamp-set page: a list of lamp types, the lamp lines added from them, and their total power,
 * which feed the consumption page. All state lives in model_, including the selected type and
 * line. The widgets only mirror it through Refresh, which rebuilds both lists from the model.
 * Adding opens a lamp dialog for the selected type, and removing drops the selected line.
 * Calculating recounts with the price file, then hands the model to the consumption page.
 */
#include "pages/InfoFoyers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "Accessibility.h"
#include "CMainFrame.h"
#include "GuiText.h"
#include "dialogs/CDlgLampe.h"
#include "energy/LampPrices.h"
#include "pages/CCalculCons.h"
#include "pages/CChoixMethodeCalcul.h"
#include "pages/PageRegistry.h"
#include "pages/PageTitle.h"
#include "platform/DataFolder.h"

namespace qelgui {

namespace {

// The price file path is looked up again on each use and passed to every model call that changes
// or recounts the lines.
std::string PricesPath() {
  return qel::ExistingDataPath(qel::kLampPricesFile);
}

QPushButton* Button(QWidget* parent, unsigned text, const QString& name) {
  auto* b = new QPushButton(Tr(text), parent);
  b->setObjectName(name);
  return b;
}

} // namespace

InfoFoyers::InfoFoyers(CMainFrame& frame) : Page(frame, kLampSetPage) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageTitle(Tr(qel::res::kLampSetTitle), this));
  auto* hint = new QLabel(Tr(qel::res::kLampSetHint), this);
  hint->setWordWrap(true);
  layout->addWidget(hint);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(Tr(qel::res::kLampSetTypes), this), 0, 0);
  grid->addWidget(new QLabel(Tr(qel::res::kLampSetLines), this), 0, 1);
  types_ = new QListWidget(this);
  types_->setObjectName(QStringLiteral("types"));
  lines_ = new QListWidget(this);
  lines_->setObjectName(QStringLiteral("lines"));
  grid->addWidget(types_, 1, 0);
  grid->addWidget(lines_, 1, 1);
  auto* add = Button(this, qel::res::kLampSetAdd, QStringLiteral("cmd2577"));
  // Refresh finds the remove button by its object name, cmd1179, to enable or disable it.
  auto* remove = Button(this, qel::res::kLampSetRemove, QStringLiteral("cmd1179"));
  auto* addRow = new QHBoxLayout;
  addRow->addStretch();
  addRow->addWidget(add);
  grid->addLayout(addRow, 2, 0);
  auto* removeRow = new QHBoxLayout;
  auto* totalLabel = new QLabel(Tr(qel::res::kLampSetTotal), this);
  total_ = new QLabel(this);
  total_->setObjectName(QStringLiteral("totalPower"));
  QFont bold = total_->font();
  bold.setBold(true);
  total_->setFont(bold);
  removeRow->addWidget(totalLabel);
  removeRow->addWidget(total_);
  removeRow->addStretch();
  removeRow->addWidget(remove);
  grid->addLayout(removeRow, 2, 1);
  grid->setColumnStretch(0, 2);
  grid->setColumnStretch(1, 3);
  layout->addLayout(grid, 1);

  auto* commands = new QHBoxLayout;
  auto* methods = Button(this, qel::res::kLampSetMethods, QStringLiteral("methods"));
  auto* main = Button(this, qel::res::kEnergyMainPage, QStringLiteral("cmd1236"));
  auto* calculate = Button(this, qel::res::kLampSetCalculate, QStringLiteral("cmd2570"));
  calculate->setDefault(true);
  commands->addWidget(methods);
  commands->addWidget(main);
  commands->addStretch();
  commands->addWidget(calculate);
  layout->addLayout(commands);
  layout->addWidget(HistoryButtons());

  connect(add, &QPushButton::clicked, this, &InfoFoyers::OnAdd);
  connect(types_, &QListWidget::itemDoubleClicked, this, &InfoFoyers::OnAdd);
  connect(remove, &QPushButton::clicked, this, &InfoFoyers::OnRemove);
  connect(calculate, &QPushButton::clicked, this, &InfoFoyers::OnCalculate);
  // OnActivate enables this button only when the methods page has been built.
  connect(methods, &QPushButton::clicked, this, [this] { Frame().ShowPage(kMethodPage, true); });
  connect(main, &QPushButton::clicked, this, [this] { Frame().ShowPage(qel::kMainPage, true); });
  // The entries selected, however they were (a screen reader moves no current row).
  connect(types_, &QListWidget::itemSelectionChanged, this,
          [this] { model_.selectedType = SelectedRow(types_); });
  connect(lines_, &QListWidget::itemSelectionChanged, this,
          [this] { model_.selectedLine = SelectedRow(lines_); });
}

// Loads the types and prices into the model, then rebuilds both lists from it.
void InfoFoyers::OnInitialUpdate() {
  // The type list is emptied and read again; the lamp lines stay.
  model_.Load(qel::ExistingDataPath(qel::kLampTypesFile), PricesPath());
  Refresh();
}

void InfoFoyers::OnActivate() {
  // The base activation runs first. Then the buttons leading to the methods and consumption pages
  // are enabled only if those pages are built, and both are found by object name.
  Page::OnActivate();
  if (auto* b = findChild<QPushButton*>(QStringLiteral("methods")))
    b->setEnabled(IsPageBuilt(kMethodPage));
  if (auto* b = findChild<QPushButton*>(QStringLiteral("cmd2570")))
    b->setEnabled(IsPageBuilt(kConsumptionPage));
}

void InfoFoyers::Refresh() {
  // The selections are copied before the lists are cleared, then restored into the rebuilt lists
  // below.
  const int selectedType = model_.selectedType;
  const int selectedLine = model_.selectedLine;
  {
    // Without blocking signals, clear() would fire itemSelectionChanged, and the handlers would
    // overwrite model_'s selections with the emptied lists' state.
    const QSignalBlocker blockTypes(types_);
    const QSignalBlocker blockLines(lines_);
    types_->clear();
    for (const std::string& name : model_.TypeNames())
      types_->addItem(FromUtf8(name));
    lines_->clear();
    for (const std::string& line : model_.Lines())
      lines_->addItem(FromUtf8(line));
    // A selection of -1, or one beyond the list, leaves no current row.
    types_->setCurrentRow(selectedType);
    lines_->setCurrentRow(selectedLine);
  }
  total_->setText(FromUtf8(model_.TotalPowerText()));
  // Remove needs a selected line and add needs a selected type; the copied model selections decide
  // this, not the widgets.
  if (auto* b = findChild<QPushButton*>(QStringLiteral("cmd1179")))
    b->setEnabled(selectedLine >= 0);
  if (auto* b = findChild<QPushButton*>(QStringLiteral("cmd2577")))
    b->setEnabled(selectedType >= 0);
}

void InfoFoyers::OnAdd() {
  const int type = SelectedRow(types_);
  // Nothing happens without a selected type; a double-click on a type also arrives here.
  if (type < 0) return;
  // The dialog is titled with the type's list text and offers that type's rated powers.
  CDlgLampe dlg(types_->item(type)->text(), model_.RatedPowers(type), this);
  if (dlg.exec() != QDialog::Accepted) return;
  // The lamp is added only when the dialog ends with OK, using the chosen rated power and count.
  AddLamp(type, dlg.RatedPower(), dlg.Count());
}

void InfoFoyers::AddLamp(int type, int ratedPower, int count) {
  // Public so that a line can also be added without the dialog, as the screenshots do.
  model_.AddLine(type, ratedPower, count, PricesPath());
  // The new line is the one shown selected.
  model_.selectedLine = static_cast<int>(model_.Lines().size()) - 1;
  Refresh();
}

void InfoFoyers::OnRemove() {
  // The selection is read from the widget at the moment of the click, and the model then removes
  // that line.
  model_.selectedLine = SelectedRow(lines_);
  model_.RemoveLine(PricesPath());
  Refresh();
}

void InfoFoyers::OnCalculate() {
  // When the recount fails, the lists are refreshed and the page stays; on success they are
  // refreshed before the page is left.
  if (!model_.Recount(PricesPath())) {
    Refresh();
    return;
  }
  Refresh();
  // The model goes to the consumption page only if ShowPage succeeds and the visible page really
  // is a CCalculCons.
  if (!Frame().ShowPage(kConsumptionPage, true)) return;
  if (auto* page = dynamic_cast<CCalculCons*>(Frame().VisiblePage()))
    page->CalculateFromLampSet(model_);
}

} // namespace qelgui
