#pragma once
#include <QString>

namespace qelgui {

// Renders every registered page to DIR/page-NN.png and every dialog to
// DIR/dialog-NAME.png, with the demonstration configuration (or `qelFile`)
// loaded and the supervisor logged in. Returns the exit status.
int RunScreenshots(const QString& dir, const QString& qelFile);

} // namespace qelgui
