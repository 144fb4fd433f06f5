/*
 * Builds the communication-parameters page and moves its values between the controls, the
 * document's record and the link's connection parameters. Fill takes the link's parameters, or
 * defaults when there is no link, and the record through qel::FillCommPage. Show then writes the
 * result into the controls with filling_ raised, so the change signals they emit do not mark the
 * page modified. Fields reads the controls back into a CommPageFields, which Apply,
 * ApplyLineAndLeave, ApplySaveTime and OptionTicked hand to the model. modified_ keeps unapplied
 * edits from being overwritten by document updates or activation. A half-second timer, running
 * only while the page is active, redraws the link state and refills the page when a cabinet starts
 * answering.
 */
#include "pages/CDlgParamCom.h"
#include "pages/PageTitle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cstring>

#include "CMainFrame.h"
#include "GuiText.h"
#include "dialogs/CDlgNomsOptions.h"
#include "link/Liaison.h"
#include "pages/StateImages.h"
#include "platform/UserInterface.h"

namespace qelgui {

namespace {

// Period of the link-state poll while the page is active, in milliseconds.
constexpr int kTimerMs = 500;
// Number under which this page is registered with Page.
constexpr int kPage = 21;
// Page shown by ApplyLineAndLeave once the serial line is applied.
constexpr int kNextPage = 2;
// The serial speeds the PC's line offers.
constexpr int kBauds[] = {1200, 2400, 4800, 9600, 19200, 38400};
// Option boxes: command, optionFlags bit, name index.
constexpr int kOptionCommands[3] = {1070, 1071, 1072};
// The bit that box i passes to OptionTicked. The order 2, 3, 1 matches Show and Fields, which map
// options_[0..2] to option2, option3 and option1.
constexpr int kOptionBits[3] = {2, 3, 1};
// Parity letter by button id: id 0 is 'E', 1 is 'N', 2 is 'O'. Show and Fields index this array
// with the group's ids, and each letter also ends its button's object name.
constexpr char kParities[3] = {'E', 'N', 'O'};

// Hours and minutes shown on two digits ("%.2d").
class TwoDigitSpin : public QSpinBox {
public:
  using QSpinBox::QSpinBox;

protected:
  // Pads to two digits with zeros, so 7 is drawn as "07". Only the display changes; value() stays
  // 7.
  QString textFromValue(int v) const override {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
  }
};

// Line edit at most 80 pixels wide, named so it can be found by object name.
QLineEdit* NumberEdit(const QString& name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setMaximumWidth(80);
  return e;
}

} // namespace

// Builds every control and wires its signals. Nothing is filled here: the values arrive with the
// first OnActivate or OnDocumentUpdate.
CDlgParamCom::CDlgParamCom(CMainFrame& frame) : Page(frame, kPage) {
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(4);
  layout->addWidget(PageTitle(Tr(qel::res::kComTitle), this));

  auto* top = new QHBoxLayout;
  // The PC's serial line.
  auto* line = new QGroupBox(Tr(qel::res::kComPcLine), this);
  auto* lg = new QGridLayout(line);
  lg->setVerticalSpacing(3);
  com_ = new QComboBox(line);
  com_->setObjectName(QStringLiteral("com"));
  // Ports COM1 to COM9. Show selects by text, so a port outside this list leaves no item selected.
  for (int c = 1; c <= 9; ++c)
    com_->addItem(QStringLiteral("COM%1").arg(c));
  baud_ = new QComboBox(line);
  baud_->setObjectName(QStringLiteral("baud"));
  // Speeds are added as plain numbers, so Show and Fields match them by text, for example "9600".
  for (int b : kBauds)
    baud_->addItem(QString::number(b));
  dataBits_ = new QComboBox(line);
  dataBits_->setObjectName(QStringLiteral("dataBits"));
  dataBits_->addItems({QStringLiteral("7"), QStringLiteral("8")});
  stopBits_ = new QComboBox(line);
  stopBits_->setObjectName(QStringLiteral("stopBits"));
  stopBits_->addItems({QStringLiteral("1"), QStringLiteral("2")});
  parity_ = new QButtonGroup(this);
  auto* parityRow = new QHBoxLayout;
  static constexpr unsigned kParityTexts[3] = {qel::res::kComParityEven, qel::res::kComParityNone,
                                               qel::res::kComParityOdd};
  // Button id i is the index into kParities, which Show and Fields rely on.
  for (int i = 0; i < 3; ++i) {
    auto* b = new QRadioButton(Tr(kParityTexts[i]), line);
    b->setObjectName(QStringLiteral("parity%1").arg(QLatin1Char(kParities[i])));
    parity_->addButton(b, i);
    parityRow->addWidget(b);
  }
  param1_ = NumberEdit(QStringLiteral("driverParam1"), line);
  param2_ = NumberEdit(QStringLiteral("driverParam2"), line);
  // Both driver parameters accept only whole numbers from 0 to 600000 when typed.
  param1_->setValidator(new QIntValidator(0, 600000, param1_));
  param2_->setValidator(new QIntValidator(0, 600000, param2_));
  int r = 0;
  // Each call puts a caption in column 0 and the control in column 1 of row r, then moves r on.
  // The parity buttons are placed by hand because their row spans both columns.
  const auto addRow = [&](unsigned caption, QWidget* w) {
    lg->addWidget(new QLabel(Tr(caption), line), r, 0);
    lg->addWidget(w, r++, 1);
  };
  addRow(qel::res::kComPort, com_);
  addRow(qel::res::kComBaud, baud_);
  lg->addWidget(new QLabel(Tr(qel::res::kComParity), line), r++, 0);
  lg->addLayout(parityRow, r++, 0, 1, 2);
  addRow(qel::res::kComDataBits, dataBits_);
  addRow(qel::res::kComStopBits, stopBits_);
  addRow(qel::res::kComParam1, param1_);
  addRow(qel::res::kComParam2, param2_);
  auto* applyLine = new QPushButton(Tr(qel::res::kComApplyLine), line);
  applyLine->setObjectName(QStringLiteral("cmd2280"));
  connect(applyLine, &QPushButton::clicked, this, [this] { ApplyLineAndLeave(); });
  lg->addWidget(applyLine, r++, 0, 1, 2);
  // The row after the last one takes the spare height, which keeps the rows at the top of the box.
  lg->setRowStretch(r, 1);
  top->addWidget(line);

  auto* right = new QVBoxLayout;
  // The cabinet's port.
  auto* port = new QGroupBox(Tr(qel::res::kComCabinetPort), this);
  auto* pg = new QGridLayout(port);
  pg->setVerticalSpacing(3);
  portMode_ = new QButtonGroup(this);
  auto* modeRow = new QHBoxLayout;
  // Mode buttons get ids 1 to 3, so a chosen mode never equals the -1 that checkedId gives with
  // none checked. Their object names run from cmd1067 to cmd1069.
  for (int m = 1; m <= 3; ++m) {
    auto* b = new QRadioButton(Tr(qel::res::kComPortMode1 + static_cast<unsigned>(m - 1)), port);
    b->setObjectName(QStringLiteral("cmd%1").arg(1066 + m));
    portMode_->addButton(b, m);
    modeRow->addWidget(b);
  }
  pg->addLayout(modeRow, 0, 0, 1, 6);
  portBaud_ = NumberEdit(QStringLiteral("portBaud"), port);
  portSetting_ = NumberEdit(QStringLiteral("portSetting"), port);
  portDelay_ = NumberEdit(QStringLiteral("portDelay"), port);
  pg->addWidget(new QLabel(Tr(qel::res::kComPortBaud), port), 1, 0);
  pg->addWidget(portBaud_, 1, 1);
  pg->addWidget(new QLabel(Tr(qel::res::kComPortSetting), port), 1, 2);
  pg->addWidget(portSetting_, 1, 3);
  pg->addWidget(new QLabel(Tr(qel::res::kComPortDelay), port), 1, 4);
  pg->addWidget(portDelay_, 1, 5);
  right->addWidget(port);

  // Options and their names.
  auto* opts = new QGroupBox(Tr(qel::res::kComOptions), this);
  auto* og = new QGridLayout(opts);
  og->setVerticalSpacing(3);
  // Two boxes per row: boxes 0 and 1 on row 0 and box 2 at row 1, column 0, leaving row 1, column
  // 1 for optionByte_.
  for (int i = 0; i < 3; ++i) {
    options_[i] = new QCheckBox(opts);
    options_[i]->setObjectName(QStringLiteral("cmd%1").arg(kOptionCommands[i]));
    og->addWidget(options_[i], i / 2, i % 2);
    const int bit = kOptionBits[i];
    // A tick goes straight to OptionTicked with that box's bit, and OptionTicked rewrites all
    // three boxes from the model's answer.
    connect(options_[i], &QCheckBox::toggled, this,
            [this, bit](bool on) { OptionTicked(bit, on); });
  }
  optionByte_ = new QCheckBox(Tr(qel::res::kComOptionByte), opts);
  optionByte_->setObjectName(QStringLiteral("optionByte"));
  og->addWidget(optionByte_, 1, 1);
  auto* names = new QPushButton(Tr(qel::res::kComNamesButton), opts);
  names->setObjectName(QStringLiteral("cmd2690"));
  connect(names, &QPushButton::clicked, this, [this] { EditNames(); });
  og->addWidget(names, 2, 0);
  right->addWidget(opts);

  // Logbook save time.
  auto* save = new QGroupBox(Tr(qel::res::kComSaveTime), this);
  auto* sg = new QGridLayout(save);
  noSaveTime_ = new QCheckBox(Tr(qel::res::kComNoSaveTime), save);
  noSaveTime_->setObjectName(QStringLiteral("noSaveTime"));
  // Hours from 0 to 23 and minutes from 0 to 59, drawn on two digits.
  hours_ = new TwoDigitSpin(save);
  hours_->setObjectName(QStringLiteral("spin2711"));
  hours_->setRange(0, 23);
  minutes_ = new TwoDigitSpin(save);
  minutes_->setObjectName(QStringLiteral("spin2712"));
  minutes_->setRange(0, 59);
  applySaveTime_ = new QPushButton(Tr(qel::res::kComApplySaveTime), save);
  applySaveTime_->setObjectName(QStringLiteral("cmd1179"));
  sg->addWidget(noSaveTime_, 0, 0, 1, 4);
  sg->addWidget(new QLabel(Tr(qel::res::kComHours), save), 1, 0);
  sg->addWidget(hours_, 1, 1);
  sg->addWidget(new QLabel(Tr(qel::res::kComMinutes), save), 1, 2);
  sg->addWidget(minutes_, 1, 3);
  sg->addWidget(applySaveTime_, 1, 4);
  sg->setColumnStretch(5, 1);
  connect(applySaveTime_, &QPushButton::clicked, this, [this] { ApplySaveTime(); });
  // Shared handler of the three save-time controls. With no save time, the spins are disabled and
  // a blank special-value text is drawn in place of their minimum, 0. These edits enable only the
  // save-time button and leave modified_ as it is, so the page's Apply does not light up for them.
  auto saveTimeEdited = [this] {
    if (filling_) return;
    const bool on = !noSaveTime_->isChecked();
    for (QSpinBox* s : {hours_, minutes_}) {
      s->setEnabled(on);
      s->setSpecialValueText(on ? QString() : QStringLiteral(" "));
    }
    applySaveTime_->setEnabled(true);
  };
  connect(noSaveTime_, &QCheckBox::toggled, this, saveTimeEdited);
  connect(hours_, &QSpinBox::valueChanged, this, saveTimeEdited);
  connect(minutes_, &QSpinBox::valueChanged, this, saveTimeEdited);
  right->addWidget(save);

  // Link state.
  auto* link = new QGroupBox(Tr(qel::res::kComLinkTitle), this);
  auto* kg = new QHBoxLayout(link);
  linkImage_ = new QLabel(link);
  linkImage_->setObjectName(QStringLiteral("linkImage"));
  linkText_ = new QLabel(link);
  linkText_->setObjectName(QStringLiteral("linkText"));
  kg->addWidget(linkImage_);
  kg->addWidget(linkText_, 1);
  right->addWidget(link);
  top->addLayout(right, 1);
  layout->addLayout(top);

  auto* buttons = new QHBoxLayout;
  apply_ = new QPushButton(Tr(qel::res::kComApply), this);
  apply_->setObjectName(QStringLiteral("cmd2676"));
  auto* reload = new QPushButton(Tr(qel::res::kComReload), this);
  reload->setObjectName(QStringLiteral("cmd2677"));
  connect(apply_, &QPushButton::clicked, this, [this] { Apply(); });
  connect(reload, &QPushButton::clicked, this, [this] { Fill(); });
  buttons->addWidget(apply_);
  buttons->addWidget(reload);
  buttons->addStretch();
  layout->addLayout(buttons);
  layout->addStretch();
  layout->addWidget(HistoryButtons());

  // Any edit of the cabinet's or the line's fields enables Apply.
  for (QLineEdit* e : {portBaud_, portSetting_, portDelay_, param1_, param2_})
    connect(e, &QLineEdit::textEdited, this, [this] { MarkModified(); });
  // Show also changes these indexes; MarkModified ignores those changes through filling_.
  for (QComboBox* c : {com_, baud_, dataBits_, stopBits_})
    connect(c, &QComboBox::currentIndexChanged, this, [this] { MarkModified(); });
  connect(parity_, &QButtonGroup::idClicked, this, [this] { MarkModified(); });
  connect(portMode_, &QButtonGroup::idClicked, this, [this] { MarkModified(); });
  connect(optionByte_, &QCheckBox::toggled, this, [this] { MarkModified(); });

  // The timer is only configured here. OnActivate starts it and OnDeactivate stops it.
  timer_.setInterval(kTimerMs);
  connect(&timer_, &QTimer::timeout, this, [this] { ShowLinkState(); });
}

// Finds a button by the cmdN object name given in the constructor, or null if no button has that
// name.
QPushButton* CDlgParamCom::Button(int command) const {
  return findChild<QPushButton*>(QStringLiteral("cmd%1").arg(command));
}

// Finds option box 1070, 1071 or 1072 by its cmdN object name.
QCheckBox* CDlgParamCom::Option(int command) const {
  return findChild<QCheckBox*>(QStringLiteral("cmd%1").arg(command));
}

// Takes one of the names "com", "baud", "dataBits" or "stopBits".
QComboBox* CDlgParamCom::LineCombo(const char* name) const {
  return findChild<QComboBox*>(QLatin1String(name));
}

// Takes 'E', 'N' or 'O'.
QRadioButton* CDlgParamCom::ParityButton(char parity) const {
  return findChild<QRadioButton*>(QStringLiteral("parity%1").arg(QLatin1Char(parity)));
}

// Refills only when there are no unapplied edits. It then records whether the link already
// communicates, so the first timer tick does not treat an existing connection as new and refill
// again.
void CDlgParamCom::OnActivate() {
  Page::OnActivate();
  if (!modified_) Fill();
  wasCommunicating_ = Frame().Context().liaison && Frame().Context().liaison->IsCommOK();
  timer_.start();
  ShowLinkState();
}

// No polling while the page is hidden.
void CDlgParamCom::OnDeactivate() {
  timer_.stop();
}

void CDlgParamCom::OnDocumentUpdate() {
  // Unapplied edits stay on the page until applied or reloaded; a hidden
  // page tells what it cannot show when it is next shown.
  if (!modified_) Fill(isVisible());
}

// Starts from default parameters so the serial part has values even with no link. FillCommPage may
// add messages about values it cannot show; they are shown one box each, and only when tell is
// set.
void CDlgParamCom::Fill(bool tell) {
  qel::ConnParams params{};
  qel::SetDefaultConnParams(params);
  if (qel::CLiaison* link = Frame().Context().liaison) params = link->GetConnParams();
  std::vector<std::string> messages;
  const qel::CommPageFields f = qel::FillCommPage(Doc().Record(), params.serial, messages);
  Show(f);
  if (!tell) return;
  for (const std::string& m : messages)
    qel::ShowMessage(m, qel::MessageIcon::Information);
}

// filling_ stays raised for the whole method, so MarkModified, OptionTicked and the save-time
// handler ignore every signal the controls emit here. An exclusive group will not uncheck its last
// checked button, so exclusivity is turned off while all modes are cleared for an unknown
// portMode.
void CDlgParamCom::Show(const qel::CommPageFields& f) {
  filling_ = true;
  if (QAbstractButton* b = portMode_->button(f.portMode)) {
    b->setChecked(true);
  } else {
    portMode_->setExclusive(false);
    for (QAbstractButton* m : portMode_->buttons())
      m->setChecked(false);
    portMode_->setExclusive(true);
  }
  portBaud_->setText(FromUtf8(f.portBaud));
  portSetting_->setText(FromUtf8(f.portSetting));
  portDelay_->setText(FromUtf8(f.portDelay));
  // findText gives -1 for a value not in the list, and index -1 clears the selection.
  com_->setCurrentIndex(com_->findText(FromUtf8(f.com)));
  baud_->setCurrentIndex(baud_->findText(FromUtf8(f.baud)));
  // Exclusivity is off so that a parity letter matching none of the three leaves all buttons
  // unchecked.
  parity_->setExclusive(false);
  for (int i = 0; i < 3; ++i)
    parity_->button(i)->setChecked(f.parity == kParities[i]);
  parity_->setExclusive(true);
  dataBits_->setCurrentIndex(dataBits_->findText(FromUtf8(f.dataBits)));
  stopBits_->setCurrentIndex(stopBits_->findText(FromUtf8(f.stopBits)));
  param1_->setText(FromUtf8(f.driverParam1));
  param2_->setText(FromUtf8(f.driverParam2));
  noSaveTime_->setChecked(f.saveTimeOff);
  // Text that is not a number gives 0, and setValue clamps to the range, so "25" hours shows 23.
  // With the save time off, both spins are set to 0 so the blank special text is drawn.
  hours_->setValue(f.saveTimeOff ? 0 : QString::fromStdString(f.hours).toInt());
  minutes_->setValue(f.saveTimeOff ? 0 : QString::fromStdString(f.minutes).toInt());
  hours_->setSpecialValueText(f.saveTimeOff ? QStringLiteral(" ") : QString());
  minutes_->setSpecialValueText(f.saveTimeOff ? QStringLiteral(" ") : QString());
  hours_->setEnabled(!f.saveTimeOff);
  minutes_->setEnabled(!f.saveTimeOff);
  optionByte_->setChecked(f.optionByte);
  // Record options in box order: box 0 holds option2, box 1 option3 and box 2 option1.
  const bool ticked[3] = {f.option2, f.option3, f.option1};
  for (int i = 0; i < 3; ++i) {
    options_[i]->setChecked(ticked[i]);
    options_[i]->setText(FromUtf8(f.names[static_cast<size_t>(i)]));
  }
  // Values just filled have nothing to apply, so both apply buttons start disabled and modified_
  // is cleared.
  apply_->setEnabled(false);
  applySaveTime_->setEnabled(false);
  modified_ = false;
  filling_ = false;
}

qel::CommPageFields CDlgParamCom::Fields() const {
  qel::CommPageFields f;
  // checkedId is -1 with no mode chosen, and that becomes 0.
  f.portMode = portMode_->checkedId() > 0 ? portMode_->checkedId() : 0;
  f.portBaud = portBaud_->text().toStdString();
  f.portSetting = portSetting_->text().toStdString();
  f.portDelay = portDelay_->text().toStdString();
  f.com = com_->currentText().toStdString();
  f.baud = baud_->currentText().toStdString();
  // With no parity chosen, checkedId is -1; the test keeps it from indexing kParities and gives 0
  // instead.
  f.parity = parity_->checkedId() >= 0 ? kParities[parity_->checkedId()] : 0;
  f.dataBits = dataBits_->currentText().toStdString();
  f.stopBits = stopBits_->currentText().toStdString();
  f.driverParam1 = param1_->text().toStdString();
  f.driverParam2 = param2_->text().toStdString();
  f.saveTimeOff = noSaveTime_->isChecked();
  // Sent as plain decimals without padding, so 7 becomes "7". When the save time is off they still
  // carry the spins' values.
  f.hours = std::to_string(hours_->value());
  f.minutes = std::to_string(minutes_->value());
  f.optionByte = optionByte_->isChecked();
  f.option2 = options_[0]->isChecked();
  f.option3 = options_[1]->isChecked();
  f.option1 = options_[2]->isChecked();
  for (int i = 0; i < 3; ++i)
    f.names[static_cast<size_t>(i)] = options_[i]->text().toStdString();
  return f;
}

// Changes made by Show or OptionTicked while filling_ is raised do not count as edits.
void CDlgParamCom::MarkModified() {
  if (filling_) return;
  modified_ = true;
  apply_->setEnabled(true);
}

// Reads the whole page and lets TickOption work out the three flags for the ticked bit. It writes
// them back with filling_ raised, so the setChecked calls do not re-enter this method. Both the
// document and the page are marked modified.
void CDlgParamCom::OptionTicked(int bit, bool on) {
  if (filling_) return;
  qel::CommPageFields f = Fields();
  qel::TickOption(f, bit, on);
  filling_ = true;
  options_[0]->setChecked(f.option2);
  options_[1]->setChecked(f.option3);
  options_[2]->setChecked(f.option1);
  filling_ = false;
  Doc().SetModifiedFlag(true);
  MarkModified();
}

// Starts from the link's current parameters, or defaults with no link, and keeps a copy of the
// serial block to compare after the model has applied the page. withOptions chooses
// ApplyCommParameters (the whole page) over ApplySerialParameters. With no link the record is
// still updated, but nothing reaches a link.
void CDlgParamCom::ApplyLine(bool withOptions) {
  qel::CLiaison* link = Frame().Context().liaison;
  qel::ConnParams params{};
  qel::SetDefaultConnParams(params);
  if (link) params = link->GetConnParams();
  const qel::SerialBlock before = params.serial;
  if (withOptions)
    qel::ApplyCommParameters(Fields(), Doc().Record(), params);
  else
    qel::ApplySerialParameters(Fields(), Doc().Record(), params);
  // The link takes the new parameters whether or not the serial part changed.
  if (!link) return;
  link->SetConnParams(params);
  // A new line setting takes effect at once: the link configures the
  // driver again and searches the line.
  if (std::memcmp(&before, &params.serial, sizeof before) != 0 &&
      link->requestedKind.load() == qel::kKindSerial && link->IsRunning()) {
    // Reached only when some byte of the serial block differs, the link is asked for a serial
    // connection and it is running. A change from 9600 to 19200 baud on a running serial link
    // resets it; the same change with the link stopped is only stored.
    link->ResetToSerial();
    qel::ShowMessage(qel::LoadString(qel::res::kComLineApplied), qel::MessageIcon::Information);
  }
}

// Applies the whole page with its options. modified_ is false before the views are updated, so
// this page's own OnDocumentUpdate refills it rather than keeping the edits.
void CDlgParamCom::Apply() {
  ApplyLine(true);
  apply_->setEnabled(false);
  modified_ = false;
  Doc().UpdateAllViews();
  Doc().SetModifiedFlag(true);
  qel::ShowMessage(qel::LoadString(qel::res::kComApplied), qel::MessageIcon::Error);
}

// Always reports success, since Apply returns nothing that could fail.
bool CDlgParamCom::ApplyEdits() {
  Apply();
  return true;
}

// Drops the edits by refilling from the record and the link, with information boxes for what
// cannot be shown.
void CDlgParamCom::DiscardEdits() {
  modified_ = false;
  Fill();
}

// Applies only the serial part. The page's other edits are marked unmodified without being
// applied, and the poll stops before page 2 is shown.
void CDlgParamCom::ApplyLineAndLeave() {
  ApplyLine(false);
  modified_ = false;
  apply_->setEnabled(false);
  timer_.stop();
  Frame().ShowPage(kNextPage, true);
}

// Writes only the save time into the record. modified_ is untouched, so other pending edits stay
// on the page.
void CDlgParamCom::ApplySaveTime() {
  qel::ApplySaveTime(Fields(), Doc().Record());
  Doc().SetModifiedFlag(true);
  applySaveTime_->setEnabled(false);
  qel::ShowMessage(qel::LoadString(qel::res::kComSaveTimeApplied), qel::MessageIcon::Error);
}

// Names are stored in the record as CP1252 and edited in the dialog as UTF-8, converted each way.
// On cancel, neither the record nor the boxes change.
void CDlgParamCom::EditNames() {
  std::array<std::string, 3> names;
  for (int i = 0; i < 3; ++i)
    names[static_cast<size_t>(i)] = qel::Cp1252ToUtf8(Doc().Record().ModeName(i));
  CDlgNomsOptions dlg(names, this);
  if (dlg.exec() != QDialog::Accepted) return;
  const std::array<std::string, 3> typed = dlg.Names();
  for (int i = 0; i < 3; ++i) {
    // The converted temporary lives until the end of this full expression, so its c_str() stays
    // valid for the SetModeName call.
    Doc().Record().SetModeName(i, qel::Utf8ToCp1252(typed[static_cast<size_t>(i)]).c_str());
    options_[i]->setText(FromUtf8(typed[static_cast<size_t>(i)]));
  }
  Doc().SetModifiedFlag(true);
  Doc().UpdateAllViews();
}

// The text says no link when nothing communicates, in service when deviceState is 0, and waiting
// for any other state.
void CDlgParamCom::ShowLinkState() {
  qel::CLiaison* link = Frame().Context().liaison;
  const bool comm = link && link->IsCommOK();
  const bool inService = Doc().deviceState.load() == 0;
  linkImage_->setPixmap(StateImage(comm ? 2417 : 2305, 20));
  linkText_->setText(Tr(!comm       ? qel::res::kLpLinkNone
                        : inService ? qel::res::kLpLinkInService
                                    : qel::res::kLpLinkWaiting));
  // On the change from no answer to an answer, any unapplied edits are dropped and the page and
  // views show the values again.
  if (comm && !wasCommunicating_) {
    // A cabinet now answers: the page shows the values again.
    modified_ = false;
    Fill();
    Doc().UpdateAllViews();
  }
  // Remembered for the next tick, so only that change triggers a refill.
  wasCommunicating_ = comm;
}

} // namespace qelgui
