#pragma once
// The download page's identity and status panel: the cabinet's
// identification, municipality and note from the record, and while the
// link communicates the live state words (qel::ShowStatus) and the picture
// of the running cycle; without the link every live field shows the common
// "no link" text.
#include <QGroupBox>
#include <map>
#include <string>

class QFormLayout;
class QLabel;

namespace qel {
class CEclairagePublicDoc;
class LiveSource;
} // namespace qel

namespace qelgui {

class DownloadStatusPanel : public QGroupBox {
  Q_OBJECT
public:
  explicit DownloadStatusPanel(QWidget* parent = nullptr);
  // `live` null: no link. `appFolder` holds the "cycles" pictures.
  void Refresh(qel::CEclairagePublicDoc& doc, const qel::LiveSource* live,
               const std::string& appFolder);
  // Field by name: cabinetId, commune, siteNote, cabinetState, startUp,
  // operatingLevel, remoteSignal, phases, mode, cycle.
  QLabel* Field(const char* name) const;
  QLabel* Picture() const { return picture_; }
  // The picture file last shown ("" when none).
  const QString& PicturePath() const { return picturePath_; }

private:
  QLabel* Add(QFormLayout* form, unsigned label, const char* name);
  std::map<std::string, QLabel*> fields_;
  QLabel* picture_ = nullptr;
  QString picturePath_;
};

} // namespace qelgui
