#pragma once
// The lamp price dialog: the 17 prices of "PrixLampe.txt", read when it
// opens and written back on OK; a price that is not a number is refused
// and the file left as it was.
#include <QDialog>
#include <array>
#include <string>

#include "energy/LampPrices.h"

class QLineEdit;

namespace qelgui {

class CDlgPrixLampe : public QDialog {
  Q_OBJECT
public:
  // Reads from `readPath`, writes to `writePath` (the data folder's copy).
  CDlgPrixLampe(std::string readPath, std::string writePath, QWidget* parent = nullptr);
  // Whether the file could be read; the dialog says why when not.
  bool Loaded() const { return loaded_; }
  void accept() override;
  QLineEdit* PriceEdit(int line) const { return edits_[static_cast<size_t>(line)]; }

private:
  std::string readPath_, writePath_;
  qel::LampPriceDialog model_;
  std::array<QLineEdit*, qel::kPriceLineCount> edits_{};
  bool loaded_ = false;
};

// Opens the dialog from the consumption page; nothing when the file
// cannot be read (the message has been shown).
void RunLampPriceDialog(QWidget* parent);

} // namespace qelgui
