/*
 * Builds one of two label layouts depending on the panel kind and fills them from the core's
 * display records at each refresh. Every value label is registered by object name in fields_. Set
 * writes by name and skips names this kind did not build, so ShowDisplay and ShowPanel may write
 * fields a layout lacks. Values come from the context's live copy, else the link, else a source
 * that never communicates. Refresh tracks the communicating state and emits communicatingChanged
 * on change and on the first call, and the cycle picture reloads only when its path changes.
 */
#include "widgets/LivePanel.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

#include "CMainFrame.h"
#include "GuiText.h"
#include "link/Liaison.h"
#include "live/LiveMeasures.h"
#include "pages/StateImages.h"
#include "platform/DataFolder.h"
#include "text/Format.h"

namespace qelgui {

namespace {

// No link at all (tests and windows without the link): never communicating.
class NoLink : public qel::LiveSource {
public:
  // Reports the link down and copies nothing, so the panel shows its no-link texts.
  bool IsCommOK() const override { return false; }
  bool CopyLiveBytes(size_t, size_t, void*) const override { return false; }
};

// Image numbers understood by StateImage: grey for no cabinet, green for in service.
constexpr unsigned kImageNoCabinet = 2305;
constexpr unsigned kImageInService = 2417;

// Grey caption label; value labels are created separately so only they get registered.
QLabel* Caption(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setStyleSheet(QStringLiteral("color: #404040;"));
  return l;
}

} // namespace

// Voltage and Tdc get measures plus live status side by side; Status and Download get identity
// plus status, and only that layout creates linkImage_.
LivePanel::LivePanel(CMainFrame& frame, LivePanelKind kind, QWidget* parent)
    : QWidget(parent), frame_(frame), kind_(kind) {
  setObjectName(QStringLiteral("livePanel"));
  auto* outer = new QGridLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  if (kind_ == LivePanelKind::Voltage || kind_ == LivePanelKind::Tdc) {
    BuildMeasures(outer);
    BuildLiveStatus(outer);
  } else {
    BuildStatusPanel(outer);
  }
}

// Chosen on each call, so a live copy or link set on the context later is picked up without
// rebuilding; the static fallback lives for the whole program.
const qel::LiveSource& LivePanel::Live() const {
  static const NoLink none;
  const AppContext& ctx = frame_.Context();
  if (ctx.live) return *ctx.live;
  if (ctx.liaison) return *ctx.liaison;
  return none;
}

std::string LivePanel::PictureFolder() const {
  const AppContext& ctx = frame_.Context();
  // Prefers the link's start directory when a link exists and the directory is not empty, else the
  // data folder.
  return ctx.liaison && !ctx.liaison->StartDirectory().empty() ? ctx.liaison->StartDirectory()
                                                               : qel::DataFolder();
}

QLabel* LivePanel::Field(const QString& name) const {
  const auto it = fields_.find(name);
  return it == fields_.end() ? nullptr : it->second;
}

QLabel* LivePanel::AddValue(QGridLayout* grid, int row, int column, unsigned caption,
                            const QString& name) {
  // Resource-id overload: translates the caption and defers to the text version.
  return AddValue(grid, row, column, Tr(caption), name);
}

QLabel* LivePanel::AddValue(QGridLayout* grid, int row, int column, const QString& caption,
                            const QString& name) {
  // Labels are parented to the grid's widget, the group box, not to the panel itself.
  QWidget* parent = grid->parentWidget();
  grid->addWidget(Caption(caption, parent), row, column);
  auto* value = new QLabel(parent);
  value->setObjectName(name);
  value->setMinimumWidth(60);
  QFont f = value->font();
  f.setBold(true);
  value->setFont(f);
  grid->addWidget(value, row, column + 1);
  // Registering by name lets Set and Field find the label later; reusing a name replaces the
  // earlier entry.
  fields_[name] = value;
  return value;
}

void LivePanel::BuildMeasures(QGridLayout* outer) {
  const bool voltage = kind_ == LivePanelKind::Voltage;
  int row = 0;
  // The banner takes row 0 of the outer grid, pushing the measures box to row 1; BuildLiveStatus
  // places its box to match.
  if (voltage) {
    auto* banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("banner"));
    banner->setAlignment(Qt::AlignCenter);
    QFont f = banner->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    banner->setFont(f);
    fields_[QStringLiteral("banner")] = banner;
    outer->addWidget(banner, row++, 0, 1, 2);
  }
  auto* box = new QGroupBox(Tr(qel::res::kLpMeasuresTitle), this);
  box->setObjectName(QStringLiteral("measuresBox"));
  auto* grid = new QGridLayout(box);
  grid->setVerticalSpacing(2);
  // Header row 0 carries the phase titles over columns 1..3; column 0 holds the row captions.
  for (int p = 1; p <= 3; ++p) {
    auto* head =
        new QLabel(FromUtf8(qel::StrPrintf(qel::LoadString(qel::res::kLpPhaseFormat), p)), box);
    head->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(head, 0, p);
  }
  for (int r = 0; r < 7; ++r) {
    grid->addWidget(Caption(Tr(qel::res::kLpMeasureCaption1 + static_cast<unsigned>(r)), box),
                    r + 1, 0);
    for (int p = 0; p < 3; ++p) {
      // Names run row by row: row r and column p (0..2) give measure(3r + p), so row 2, p = 1 is
      // measure7 and the last is measure20.
      const QString name = QStringLiteral("measure%1").arg(3 * r + p);
      auto* value = new QLabel(box);
      value->setObjectName(name);
      value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      value->setMinimumWidth(48);
      fields_[name] = value;
      grid->addWidget(value, r + 1, p + 1);
    }
  }
  if (voltage) {
    // The general delay sits in row 8, under the third phase column.
    grid->addWidget(Caption(Tr(qel::res::kLpGeneralDelay), box), 8, 0);
    auto* value = new QLabel(box);
    value->setObjectName(QStringLiteral("generalDelay"));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fields_[QStringLiteral("generalDelay")] = value;
    grid->addWidget(value, 8, 3);
  }
  outer->addWidget(box, row, 0);
}

void LivePanel::BuildLiveStatus(QGridLayout* outer) {
  auto* box = new QGroupBox(Tr(qel::res::kLpStatusTitle), this);
  box->setObjectName(QStringLiteral("statusBox"));
  auto* grid = new QGridLayout(box);
  grid->setVerticalSpacing(2);
  AddValue(grid, 0, 0, qel::res::kLpCabinetState, QStringLiteral("cabinetState"));
  AddValue(grid, 0, 2, qel::res::kLpStartUp, QStringLiteral("startUp"));
  AddValue(grid, 1, 0, qel::res::kLpLevel, QStringLiteral("operatingLevel"));
  AddValue(grid, 1, 2, qel::res::kLpRemoteSignal, QStringLiteral("remoteSignal"));
  AddValue(grid, 2, 0, qel::res::kLpState4, QStringLiteral("state4"));
  AddValue(grid, 2, 2, qel::res::kLpState5, QStringLiteral("state5"));
  // The three phase values fill row 3 left and right, then row 4 left: p = 2 gives row 4, column
  // 0, leaving row 4 column 2 for option4.
  for (int p = 0; p < 3; ++p)
    AddValue(grid, 3 + p / 2, (p % 2) * 2,
             FromUtf8(qel::StrPrintf(qel::LoadString(qel::res::kLpPhaseFormat), p + 1)),
             QStringLiteral("phase%1").arg(p + 1));
  AddValue(grid, 4, 2, qel::res::kLpOption4, QStringLiteral("option4"));
  AddValue(grid, 5, 0, qel::res::kLpNightMode, QStringLiteral("modeLabel"));
  AddValue(grid, 5, 2, qel::res::kLpMode3, QStringLiteral("modeLabel2"));
  AddValue(grid, 6, 0, qel::res::kLpDelayMode1, QStringLiteral("delayMode1"));
  AddValue(grid, 6, 2, qel::res::kLpDelayMode1 + 1, QStringLiteral("delayMode2"));
  AddValue(grid, 7, 0, qel::res::kLpDelayMode1 + 2, QStringLiteral("delayMode3"));
  AddValue(grid, 7, 2, qel::res::kLpDelay, QStringLiteral("delay"));
  // The message line and the cycle picture share the last row: the two
  // columns of states keep the whole width.
  auto* message = new QLabel(box);
  message->setObjectName(QStringLiteral("message"));
  message->setWordWrap(true);
  fields_[QStringLiteral("message")] = message;
  // The message spans columns 0..2, leaving column 3 for the picture.
  grid->addWidget(message, 8, 0, 1, 3);
  picture_ = new QLabel(box);
  picture_->setObjectName(QStringLiteral("cyclePicture"));
  picture_->setFixedSize(64, 48);
  picture_->setToolTip(Tr(qel::res::kLpCycle));
  grid->addWidget(picture_, 8, 3, Qt::AlignRight);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  // Row 1 for Voltage, below the banner; row 0 for Tdc, which has none.
  outer->addWidget(box, kind_ == LivePanelKind::Voltage ? 1 : 0, 1);
}

void LivePanel::BuildStatusPanel(QGridLayout* outer) {
  auto* identity = new QGroupBox(Tr(qel::res::kLpIdentityTitle), this);
  identity->setObjectName(QStringLiteral("identityBox"));
  auto* idGrid = new QGridLayout(identity);
  idGrid->setVerticalSpacing(2);
  AddValue(idGrid, 0, 0, qel::res::kLpCabinetId, QStringLiteral("cabinetId"));
  AddValue(idGrid, 1, 0, qel::res::kLpCommune, QStringLiteral("commune"));
  AddValue(idGrid, 2, 0, qel::res::kLpSiteNote, QStringLiteral("siteNote"));
  linkImage_ = new QLabel(identity);
  linkImage_->setObjectName(QStringLiteral("linkImage"));
  idGrid->addWidget(linkImage_, 3, 0);
  auto* linkText = new QLabel(identity);
  linkText->setObjectName(QStringLiteral("linkText"));
  fields_[QStringLiteral("linkText")] = linkText;
  idGrid->addWidget(linkText, 3, 1);
  auto* clock = new QLabel(identity);
  clock->setObjectName(QStringLiteral("clock"));
  fields_[QStringLiteral("clock")] = clock;
  idGrid->addWidget(clock, 4, 0, 1, 2);
  idGrid->setColumnStretch(1, 1);
  // The stretch row below the clock keeps the identity fields at the top of their box.
  idGrid->setRowStretch(5, 1);
  outer->addWidget(identity, 0, 0);

  auto* box = new QGroupBox(Tr(qel::res::kLpStatusTitle), this);
  box->setObjectName(QStringLiteral("statusBox"));
  auto* grid = new QGridLayout(box);
  grid->setVerticalSpacing(2);
  AddValue(grid, 0, 0, qel::res::kLpVoltage, QStringLiteral("voltage"));
  AddValue(grid, 0, 2, qel::res::kLpRemoteSignal, QStringLiteral("remoteSignal"));
  AddValue(grid, 1, 0, qel::res::kLpCabinetState, QStringLiteral("cabinetState"));
  AddValue(grid, 1, 2, qel::res::kLpStartUp, QStringLiteral("startUp"));
  AddValue(grid, 2, 0, qel::res::kLpLevel, QStringLiteral("operatingLevel"));
  AddValue(grid, 2, 2, qel::res::kLpCommand, QStringLiteral("command"));
  AddValue(grid, 3, 0, qel::res::kLpState4, QStringLiteral("state4"));
  AddValue(grid, 3, 2, qel::res::kLpState5, QStringLiteral("state5"));
  AddValue(grid, 4, 0, qel::res::kLpNightMode, QStringLiteral("modeLabel"));
  AddValue(grid, 4, 2, qel::res::kLpMode3, QStringLiteral("modeLabel2"));
  picture_ = new QLabel(box);
  picture_->setObjectName(QStringLiteral("cyclePicture"));
  picture_->setToolTip(Tr(qel::res::kLpCycle));
  // Download uses the wide picture path in ShowPicture and a wider label here.
  if (kind_ == LivePanelKind::Download)
    picture_->setFixedSize(120, 40);
  else
    picture_->setFixedSize(64, 48);
  // The picture spans rows 0..2 in an extra column 4, right of both state columns.
  grid->addWidget(picture_, 0, 4, 3, 1, Qt::AlignTop | Qt::AlignRight);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  outer->addWidget(box, 0, 1);
  outer->setColumnStretch(1, 1);
}

void LivePanel::Set(const char* name, const std::string& utf8) {
  // Names are ASCII literals, so the Latin-1 conversion is exact; an unknown name does nothing.
  if (QLabel* l = Field(QLatin1String(name))) l->setText(FromUtf8(utf8));
}

void LivePanel::Refresh() {
  // Kept to detect a change of link state across this refresh.
  const bool was = communicating_;
  if (kind_ == LivePanelKind::Voltage || kind_ == LivePanelKind::Tdc) {
    const qel::LiveDisplay d = qel::ShowLive(
        frame_.Context().doc, Live(),
        kind_ == LivePanelKind::Voltage ? qel::LivePageKind::Voltage : qel::LivePageKind::Tdc,
        PictureFolder());
    communicating_ = d.controlsEnabled;
    ShowDisplay(d);
  } else {
    qel::CEclairagePublicDoc& doc = frame_.Context().doc;
    // Runs before BuildStatusPanel, which then reads the same document.
    qel::UpdatePhaseFlags(doc, Live());
    const qel::StatusPanel p = qel::BuildStatusPanel(doc, Live());
    communicating_ = p.communicating;
    ShowPanel(p);
  }
  // On the first refresh the signal is sent even when the state equals the default false, so the
  // page sets its commands at least once.
  if (was != communicating_ || firstRefresh_) {
    firstRefresh_ = false;
    emit communicatingChanged(communicating_);
  }
  // Sent at the end of every refresh, after the fields and the link-state signal.
  emit refreshed();
}

void LivePanel::RefreshClock() {
  // Asks the source directly rather than using the state saved by the last Refresh.
  const bool comm = Live().IsCommOK();
  const qel::CEclairagePublicDoc& doc = frame_.Context().doc;
  if (kind_ == LivePanelKind::Voltage || kind_ == LivePanelKind::Tdc) {
    Set("message", comm ? doc.MessageText() : qel::LoadString(qel::res::kLiveNoLink));
  } else {
    Set("clock",
        comm ? qel::StrPrintf(qel::LoadString(qel::res::kLpClockFormat), doc.ClockText().c_str())
             : qel::LoadString(qel::res::kLpClockNone));
    ShowLinkState();
  }
}

void LivePanel::ShowDisplay(const qel::LiveDisplay& d) {
  // Only labels that exist are written: Field returns nullptr otherwise.
  for (int k = 0; k < qel::kMeasureCount; ++k)
    if (QLabel* l = Field(QStringLiteral("measure%1").arg(k)))
      l->setText(FromUtf8(d.measures[static_cast<size_t>(k)]));
  // The general delay is written only when the record has one; otherwise the label keeps its old
  // text.
  if (d.hasGeneralDelay) Set("generalDelay", d.generalDelay);
  Set("modeLabel", d.modeLabel);
  Set("modeLabel2", d.modeLabel2);
  Set("option4", d.option4);
  Set("phase1", d.phases[0]);
  Set("phase2", d.phases[1]);
  Set("phase3", d.phases[2]);
  Set("cabinetState", d.cabinetState);
  Set("startUp", d.startUp);
  Set("operatingLevel", d.operatingLevel);
  Set("state5", d.state5);
  Set("state4", d.state4);
  Set("remoteSignal", d.remoteSignal);
  Set("delayMode1", d.delayMode1);
  Set("delayMode2", d.delayMode2);
  Set("delayMode3", d.delayMode3);
  Set("delay", d.delay);
  // The banner record also retitles the measures box, found by object name.
  if (d.hasBanner) {
    Set("banner", d.banner);
    if (auto* box = findChild<QGroupBox*>(QStringLiteral("measuresBox")))
      box->setTitle(FromUtf8(d.bannerLabels));
  }
  ShowPicture(d.cycleNumber);
}

void LivePanel::ShowPanel(const qel::StatusPanel& p) {
  Set("cabinetId", p.cabinetId);
  Set("commune", p.commune);
  Set("siteNote", p.siteNote);
  Set("voltage", p.voltage);
  Set("remoteSignal", p.remoteSignal);
  Set("cabinetState", p.cabinetState);
  Set("startUp", p.startUp);
  Set("operatingLevel", p.operatingLevel);
  Set("command", p.command);
  Set("state4", p.state4);
  Set("state5", p.state5);
  Set("modeLabel", p.modeLabel);
  Set("modeLabel2", p.modeLabel2);
  ShowPicture(p.cycleNumber);
  ShowLinkState();
}

void LivePanel::ShowLinkState() {
  // Only the status layouts create linkImage_; Voltage and Tdc return here.
  if (!linkImage_) return;
  const bool comm = Live().IsCommOK();
  // A device state of 0 counts as in service; with a link and any other state, the text says
  // waiting.
  const bool inService = frame_.Context().doc.deviceState.load() == 0;
  linkImage_->setPixmap(StateImage(comm ? kImageInService : kImageNoCabinet, 20));
  Set("linkText", qel::LoadString(!comm       ? qel::res::kLpLinkNone
                                  : inService ? qel::res::kLpLinkInService
                                              : qel::res::kLpLinkWaiting));
}

void LivePanel::ShowPicture(int cycleNumber) {
  const std::string folder = PictureFolder();
  const QString path =
      FromUtf8(kind_ == LivePanelKind::Download ? qel::WideCyclePicturePath(folder, cycleNumber)
                                                : qel::CyclePicturePath(folder, cycleNumber));
  // Same path as last time: no reload, and pictureLoads_ stays unchanged.
  if (path == picturePath_) return;
  // The requested path is remembered, not the fallback, so the next comparison uses the same kind
  // of path.
  picturePath_ = path;
  ++pictureLoads_;
  // A data folder without its pictures shows the ones shipped with the
  // program.
  QString file = path;
  if (!QFileInfo::exists(file))
    file = FromUtf8(qel::SeedFolder()) + QStringLiteral("/cycles/") + QFileInfo(path).fileName();
  // If neither file exists, the pixmap is null and the label shows no picture.
  QPixmap pm(file);
  picture_->setPixmap(pm);
  picture_->setToolTip(Tr(qel::res::kLpCycle) + QStringLiteral(" : %1").arg(cycleNumber));
}

} // namespace qelgui
