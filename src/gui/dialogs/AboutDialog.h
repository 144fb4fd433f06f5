#pragma once
#include <QDialog>

namespace qelgui {

// The about box (resource 100).
class AboutDialog : public QDialog {
  Q_OBJECT
public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

} // namespace qelgui
