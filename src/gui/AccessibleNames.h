#pragma once
// Names for assistive technology: each input that has neither an accessible
// name nor a buddy label takes the text of the label set beside it in its
// layout (the label on its left in a row; in a grid also its column's
// header), and a label text that repeats in one window is told apart by its
// group's title. Done once for every window and page when it is first shown,
// so every page and dialog gets it without code of its own.
class QWidget;

namespace qelgui {

// Names the inputs of `root` (and of its descendants).
void NameInputsAfterLabels(QWidget* root);

// Installs the naming for every window shown from now on (once per
// application).
void InstallAccessibleNaming();

} // namespace qelgui
