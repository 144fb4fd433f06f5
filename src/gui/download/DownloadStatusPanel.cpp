/*
 * Builds a group box with a form of selectable value labels and a cycle picture beside it, then
 * refreshes them from the document and the live source. Add creates each label, names it and keeps
 * it in fields_ under that name, so Refresh and callers reach it through Field. Refresh always
 * fills the record fields, fills the live fields only while the link communicates, and reloads the
 * picture only when its file path changes.
 */
#include "download/DownloadStatusPanel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

#include "GuiText.h"
#include "config/Document.h"
#include "live/LiveDisplay.h"
#include "text/Format.h"

namespace qelgui {

DownloadStatusPanel::DownloadStatusPanel(QWidget* parent)
    : QGroupBox(Tr(qel::res::kDlGroupStatus), parent) {
  setObjectName(QStringLiteral("statusPanel"));
  auto* row = new QHBoxLayout(this);
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  Add(form, qel::res::kDlIdLabel, "cabinetId");
  Add(form, qel::res::kDlCommuneLabel, "commune");
  Add(form, qel::res::kDlSiteNoteLabel, "siteNote");
  // The state labels use consecutive resource ids from kDlStateLabelFirst. Mode (offset 6) is
  // added before cycle (offset 5), so the row order differs from the id order.
  Add(form, qel::res::kDlStateLabelFirst, "cabinetState");
  Add(form, qel::res::kDlStateLabelFirst + 1, "startUp");
  Add(form, qel::res::kDlStateLabelFirst + 2, "operatingLevel");
  Add(form, qel::res::kDlStateLabelFirst + 3, "remoteSignal");
  Add(form, qel::res::kDlStateLabelFirst + 4, "phases");
  Add(form, qel::res::kDlStateLabelFirst + 6, "mode");
  Add(form, qel::res::kDlStateLabelFirst + 5, "cycle");
  row->addLayout(form, 1);
  picture_ = new QLabel(this);
  picture_->setObjectName(QStringLiteral("cyclePicture"));
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setMinimumSize(96, 96);
  row->addWidget(picture_);
}

// Returns the label as well, though the constructor does not use it.
QLabel* DownloadStatusPanel::Add(QFormLayout* form, unsigned label, const char* name) {
  auto* value = new QLabel(this);
  value->setObjectName(QString::fromLatin1(name));
  value->setTextInteractionFlags(Qt::TextSelectableByMouse);
  form->addRow(Tr(label), value);
  fields_[name] = value;
  return value;
}

// An unknown name gives nullptr. Refresh calls setText on the result directly, so it must only use
// names the constructor added.
QLabel* DownloadStatusPanel::Field(const char* name) const {
  const auto it = fields_.find(name);
  return it == fields_.end() ? nullptr : it->second;
}

void DownloadStatusPanel::Refresh(qel::CEclairagePublicDoc& doc, const qel::LiveSource* live,
                                  const std::string& appFolder) {
  const qel::ConfigRecord& r = doc.Record();
  Field("cabinetId")->setText(FromAnsi(r.CabinetId()));
  Field("commune")->setText(FromAnsi(r.Commune()));
  Field("siteNote")->setText(FromAnsi(r.SiteNote()));
  // A null live source counts the same as a link that does not communicate.
  const bool communicating = live && live->IsCommOK();
  int cycle = 50; // the picture of a cabinet that cannot be read
  if (communicating) {
    qel::LiveDisplay d;
    qel::ShowStatus(doc, *live, qel::LivePageKind::Voltage, appFolder, d);
    Field("cabinetState")->setText(FromUtf8(d.cabinetState));
    Field("startUp")->setText(FromUtf8(d.startUp));
    Field("operatingLevel")->setText(FromUtf8(d.operatingLevel));
    Field("remoteSignal")->setText(FromUtf8(d.remoteSignal));
    // The three phase texts are joined as "A / B / C".
    Field("phases")->setText(FromUtf8(d.phases[0] + " / " + d.phases[1] + " / " + d.phases[2]));
    Field("mode")->setText(FromUtf8(d.modeLabel));
    Field("cycle")->setText(QString::number(d.cycleNumber));
    cycle = d.cycleNumber;
  } else {
    const QString none = Tr(qel::res::kLiveNoLink);
    for (const char* name :
         {"cabinetState", "startUp", "operatingLevel", "remoteSignal", "phases", "mode", "cycle"})
      Field(name)->setText(none);
  }
  // For example, appFolder "/opt/app" and cycle 7 give "/opt/app/cycles/cycle_7_small2.bmp". With
  // no link the path uses 50.
  const QString path =
      FromUtf8(qel::StrPrintf("%s/cycles/cycle_%d_small2.bmp", appFolder.c_str(), cycle));
  // Skipping an unchanged path avoids rereading the file on every refresh. It also means a file
  // that failed to load stays blank until the cycle changes.
  if (path != picturePath_) {
    picturePath_ = path;
    const QPixmap pm(path);
    // An unreadable file clears the picture. Otherwise the image is scaled to fit 96x96, keeping
    // its aspect ratio.
    picture_->setPixmap(
        pm.isNull() ? QPixmap() : pm.scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
}

} // namespace qelgui
