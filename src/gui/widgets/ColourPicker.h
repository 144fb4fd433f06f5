#pragma once
// A colour choice as the program dialogs offer it: a swatch that opens the
// colour dialog, and a button that brings back the default colour. Colours
// are COLORREF values (blue-green-red).
#include <QColor>
#include <QWidget>
#include <cstdint>

class QPushButton;

namespace qelgui {

// Black or white, whichever reads better on `background`.
QString ContrastingText(const QColor& background);

class ColourPicker : public QWidget {
  Q_OBJECT
public:
  ColourPicker(uint32_t colour, uint32_t defaultColour, QWidget* parent = nullptr);
  uint32_t Colour() const { return colour_; }
  // Shows `colour` without telling anyone.
  void Show(uint32_t colour);
  void SetDefault(uint32_t colour) { default_ = colour; }
  // As if the user picked `colour`.
  void Pick(uint32_t colour);

signals:
  void Picked(uint32_t colour);

private:
  void Choose();
  uint32_t colour_;
  uint32_t default_;
  QPushButton* swatch_ = nullptr;
};

} // namespace qelgui
