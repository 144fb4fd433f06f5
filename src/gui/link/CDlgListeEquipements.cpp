/*
 * A view over qel::DeviceListModel driven by a 100 ms timer. Each Tick lets the model advance and
 * refreshes the progress text, rebuilding the list only when the model reports a change. Selection
 * and buttons forward to the model. Connect, direct connect and stop close the dialog only when
 * the model accepts. The model is opened once in the constructor and closed when the dialog
 * finishes and again in the destructor.
 */
#include "link/CDlgListeEquipements.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "Accessibility.h"
#include "GuiText.h"

namespace qelgui {

namespace {
constexpr int kTickMs = 100;
}

CDlgListeEquipements::CDlgListeEquipements(qel::CLiaison& link, QWidget* parent)
    : QDialog(parent), model_(link) {
  using namespace qel::res;
  setObjectName(QStringLiteral("CDlgListeEquipements"));
  // Closing deletes the dialog; the destructor then stops the timer and closes the model.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(Tr(kDeviceListTitle));

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(Tr(kDeviceListProgress), this), 0, 0);
  progress_ = new QLabel(this);
  progress_->setObjectName(QStringLiteral("progress"));
  grid->addWidget(progress_, 0, 1);
  auto* found = new QLabel(Tr(kDeviceListFound), this);
  grid->addWidget(found, 1, 0, 1, 2);
  list_ = new QListWidget(this);
  NameAfterLabel(list_, found);
  list_->setObjectName(QStringLiteral("devices"));
  grid->addWidget(list_, 2, 0, 1, 2);

  auto* buttons = new QHBoxLayout;
  connect_ = new QPushButton(Tr(kDeviceListConnect), this);
  stop_ = new QPushButton(Tr(kDeviceListStop), this);
  disconnect_ = new QPushButton(Tr(kDeviceListDisconnect), this);
  for (QPushButton* b : {connect_, stop_, disconnect_})
    buttons->addWidget(b);
  grid->addLayout(buttons, 3, 0, 1, 2);

  auto* direct = new QHBoxLayout;
  auto* slaveLabel = new QLabel(Tr(kDeviceListSlave), this);
  direct->addWidget(slaveLabel);
  slave_ = new QLineEdit(this);
  NameAfterLabel(slave_, slaveLabel);
  slave_->setObjectName(QStringLiteral("slave"));
  // Only length is limited here; the trimmed text goes to DirectConnect, which decides whether it
  // is usable.
  slave_->setMaxLength(3);
  direct->addWidget(slave_);
  direct_ = new QPushButton(Tr(kDeviceListDirect), this);
  direct->addWidget(direct_);
  grid->addLayout(direct, 4, 0, 1, 2);

  // The selection, not the current row, is the cabinet chosen: a screen
  // reader selects an entry without moving the current row.
  connect(list_, &QListWidget::itemSelectionChanged, this,
          [this] { model_.Select(SelectedRow(list_)); });
  // A double-click connects through the same path as the button.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { OnConnect(); });
  connect(connect_, &QPushButton::clicked, this, &CDlgListeEquipements::OnConnect);
  connect(direct_, &QPushButton::clicked, this, &CDlgListeEquipements::OnDirect);
  connect(stop_, &QPushButton::clicked, this, &CDlgListeEquipements::OnStop);
  connect(disconnect_, &QPushButton::clicked, this, &CDlgListeEquipements::OnDisconnect);
  connect(&timer_, &QTimer::timeout, this, &CDlgListeEquipements::Tick);

  // Closed by a button or the close box: the search no longer shows here.
  connect(this, &QDialog::finished, this, [this] {
    timer_.stop();
    model_.Close();
  });
  // Opened before the first ShowLines so the list starts with the model's lines.
  model_.Open(); // its first tick
  ShowLines();
  progress_->setText(FromAnsi(model_.Progress()));
  // timer_ is a member, so ticks stop once the dialog is gone.
  timer_.start(kTickMs);
  resize(380, 300);
}

CDlgListeEquipements::~CDlgListeEquipements() {
  timer_.stop();
  model_.Close();
}

void CDlgListeEquipements::ShowAgain() {
  // The model's choice is cleared first, then the list's current row.
  model_.Select(-1);
  list_->setCurrentRow(-1);
  if (!isVisible()) {
    // When reshown after being hidden, it is centred over its parent.
    if (QWidget* p = parentWidget())
      move(p->geometry().center() - QPoint(width() / 2, height() / 2));
    show();
  }
  raise();
  activateWindow();
}

void CDlgListeEquipements::ShowLines() {
  // Rebuilt lines keep the model's choice: clearing is not a choice.
  const QSignalBlocker quiet(list_);
  list_->clear();
  for (const std::string& line : model_.Lines())
    list_->addItem(FromAnsi(line));
  // The model's selected row is restored; -1 leaves no row current.
  list_->setCurrentRow(model_.Selected());
}

void CDlgListeEquipements::Tick() {
  // The lines are rebuilt only when the model's tick reports a change; the progress text is
  // refreshed every tick.
  if (model_.Tick()) ShowLines();
  progress_->setText(FromAnsi(model_.Progress()));
}

void CDlgListeEquipements::OnConnect() {
  // Read again from the list so the model acts on what is selected at the moment of the click.
  model_.Select(SelectedRow(list_));
  if (model_.ConnectSelected()) close();
}

void CDlgListeEquipements::OnDirect() {
  // When the model refuses, the dialog stays open with the text as entered.
  if (model_.DirectConnect(slave_->text().trimmed().toStdString())) close();
}

void CDlgListeEquipements::OnStop() {
  if (model_.StopSearch()) close();
}

void CDlgListeEquipements::OnDisconnect() {
  // The window stays open on the cabinets found.
  model_.Disconnect();
}

} // namespace qelgui
