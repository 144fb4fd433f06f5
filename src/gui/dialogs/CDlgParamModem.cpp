/*
 * Edits the modem line's settings. The constructor builds the controls, then loads the link's
 * modem parameters and the driver's modem list through qel::OpenModemDialog. That call returns the
 * texts to show in a ModemDialogState, plus messages for stored values it could not show. accept
 * checks the controls and builds a new ModemDialogState from them. It applies that state to the
 * modem part of a copy of the link's ConnParams and stores the copy back with SetConnParams.
 */
#include "dialogs/CDlgParamModem.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Accessibility.h"
#include "GuiText.h"
#include "link/ConnectionDialogs.h"
#include "link/Liaison.h"
#include "platform/UserInterface.h"

namespace qelgui {

namespace {

// Parity buttons: their ids are the parity characters.
constexpr char kParities[] = {'E', 'N', 'O'};
// These texts are in the same order as kParities, so button i shows kParityTexts[i] and has the id
// kParities[i].
constexpr unsigned kParityTexts[] = {qel::res::kModemParityEven, qel::res::kModemParityNone,
                                     qel::res::kModemParityOdd};
// Flow button i gets the id i + 1, so ids 1 to 3 map back to this table through checkedId() - 1.
const char* const kFlows[] = {"NONE", "RTS", "RTS-CTS"};

// Builds a combo box of fixed entries. An editable box also accepts free text.
QComboBox* Combo(QWidget* parent, const QStringList& items, const char* name, bool editable) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QLatin1String(name));
  box->addItems(items);
  box->setEditable(editable);
  return box;
}

// Shows `text` as the current entry; nothing when it is empty.
void SetCurrent(QComboBox* box, const std::string& text) {
  // An editable box takes the text as given, even when it is not in the list. A fixed box selects
  // the matching entry, and findText's -1 leaves no selection when the text is absent.
  const int i = box->findText(FromUtf8(text));
  if (box->isEditable())
    box->setEditText(FromUtf8(text));
  else
    box->setCurrentIndex(text.empty() ? -1 : i);
}

// Reads the current text as a whole number, or -1 when it is not one. For example, "9600" gives
// 9600, while "" or "fast" give -1, and -1 fails every range check in accept.
int Number(const QComboBox* box) {
  bool ok = false;
  const int v = box->currentText().trimmed().toInt(&ok);
  return ok ? v : -1;
}

} // namespace

CDlgParamModem::CDlgParamModem(qel::CLiaison& link, QWidget* parent)
    : QDialog(parent), link_(link) {
  using namespace qel::res;
  setObjectName(QStringLiteral("CDlgParamModem"));
  setWindowTitle(Tr(kModemTitle));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  QStringList ports;
  // The entries are COM1 to COM9, so index i is port i + 1; accept relies on this.
  for (int i = 1; i <= 9; ++i)
    ports << QStringLiteral("COM%1").arg(i);
  port_ = Combo(this, ports, "port", false);
  // The speed box is editable, so a typed value missing from the list still passes if it lies in
  // range.
  baud_ = Combo(this, {"1200", "2400", "4800", "9600", "19200", "38400"}, "baud", true);
  dataBits_ = Combo(this, {"7", "8"}, "dataBits", false);
  stopBits_ = Combo(this, {"1", "2"}, "stopBits", false);
  form->addRow(Tr(kModemPort), port_);
  form->addRow(Tr(kModemBaud), baud_);
  form->addRow(Tr(kModemDataBits), dataBits_);
  form->addRow(Tr(kModemStopBits), stopBits_);
  layout->addLayout(form);

  auto* groups = new QHBoxLayout;
  auto* parityBox = new QGroupBox(Tr(kModemParity), this);
  auto* parityLayout = new QVBoxLayout(parityBox);
  parity_ = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    auto* b = new QRadioButton(Tr(kParityTexts[i]), parityBox);
    // QButtonGroup ids are ints, so each parity character's code serves as its id. accept casts
    // checkedId back to the character.
    parity_->addButton(b, kParities[i]);
    parityLayout->addWidget(b);
  }
  auto* flowBox = new QGroupBox(Tr(kModemFlow), this);
  auto* flowLayout = new QVBoxLayout(flowBox);
  flow_ = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    auto* b = new QRadioButton(QLatin1String(kFlows[i]), flowBox);
    flow_->addButton(b, i + 1);
    flowLayout->addWidget(b);
  }
  groups->addWidget(parityBox);
  groups->addWidget(flowBox);
  layout->addLayout(groups);

  auto* modemsLabel = new QLabel(Tr(kModemList), this);
  layout->addWidget(modemsLabel);
  modems_ = new QListWidget(this);
  NameAfterLabel(modems_, modemsLabel);
  modems_->setObjectName(QStringLiteral("modems"));
  layout->addWidget(modems_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // The driver's list is copied into a fixed 500-byte buffer. Setting the last byte to '\0' keeps
  // it terminated even when the copy fills the buffer.
  char list[500] = {};
  link_.CopyModemList(list);
  list[sizeof list - 1] = '\0';
  std::vector<std::string> messages;
  const qel::ModemDialogState s = qel::OpenModemDialog(link_.GetConnParams().modem, list, messages);
  SetCurrent(port_, s.com);
  SetCurrent(baud_, s.baud);
  SetCurrent(dataBits_, s.dataBits);
  SetCurrent(stopBits_, s.stopBits);
  // A stored parity with no matching button leaves none checked, and accept then reports the
  // parity error.
  if (QAbstractButton* b = parity_->button(s.parity)) b->setChecked(true);
  for (int i = 0; i < 3; ++i)
    if (s.flow == kFlows[i]) flow_->button(i + 1)->setChecked(true);
  for (const std::string& name : s.modems)
    modems_->addItem(FromAnsi(name));
  modems_->setCurrentRow(s.selectedModem);
  // The messages from opening are shown once the dialog is built, before it is displayed.
  for (const std::string& m : messages)
    qel::ShowMessage(m, qel::MessageIcon::Information);
}

void CDlgParamModem::accept() {
  // What OK could not store is refused with the text of the same check at
  // opening, and the dialog stays.
  const int com = port_->currentIndex() + 1;
  // With no port selected, currentIndex is -1 and com becomes 0, which the port check refuses.
  const int baud = Number(baud_);
  const int dataBits = Number(dataBits_);
  const int stopBits = Number(stopBits_);
  // The checks run in a fixed order and only the first failure is reported; for example, a bad
  // port hides a bad speed.
  const char* problem = nullptr;
  if (com < 1 || com > 9)
    problem = "Erreur de COM (Paramètres Modem)";
  else if (baud < 1200 || baud > 38400)
    problem = "Erreur de Vitesse (Paramètres Modem)";
  else if (parity_->checkedId() < 0)
    problem = "Erreur de Parité";
  else if (dataBits != 7 && dataBits != 8)
    problem = "Erreur de taille des data";
  else if (stopBits != 1 && stopBits != 2)
    problem = "Erreur de Stop Bit";
  if (problem) {
    qel::ShowMessage(problem, qel::MessageIcon::Warning);
    return;
  }
  qel::ModemDialogState s;
  s.com = port_->currentText().toStdString();
  s.baud = std::to_string(baud);
  s.parity = static_cast<char>(parity_->checkedId());
  s.dataBits = std::to_string(dataBits);
  s.stopBits = std::to_string(stopBits);
  // With no flow button checked, s.flow keeps its default.
  if (flow_->checkedId() > 0) s.flow = kFlows[flow_->checkedId() - 1];
  for (int i = 0; i < modems_->count(); ++i)
    s.modems.push_back(ToAnsi(modems_->item(i)->text()));
  s.selectedModem = SelectedRow(modems_);
  // Only p.modem is handed to ApplyModemDialog, so the other connection fields go back through
  // SetConnParams unchanged.
  qel::ConnParams p = link_.GetConnParams();
  qel::ApplyModemDialog(s, p.modem);
  link_.SetConnParams(p);
  QDialog::accept();
}

} // namespace qelgui
