#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace qelgui {

// Renders every registered page to DIR/page-NN.png and every dialog to
// DIR/dialog-NAME.png, with the demonstration configuration (or `qelFile`)
// loaded and the supervisor logged in. Returns the exit status.
int RunScreenshots(const QString& dir, const QString& qelFile);

// The same walk; `inspect` also sees each screen, shown, before it is saved
// under `name` ("page-NN" or "dialog-NAME"): the tests that check every
// screen walk exactly the screens the guide shows.
using ScreenInspector = std::function<void(const QString& name, QWidget& screen)>;
int RunScreenshots(const QString& dir, const QString& qelFile, const ScreenInspector& inspect);

} // namespace qelgui
