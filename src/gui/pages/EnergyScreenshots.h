#pragma once
// The energy pages' screens for `qel --screenshots`: the lamp and price
// dialogs, and the consumption page after a calculation run from the
// lamp-set page (17), the meter reading (19) or the electrical readings
// (20) with example figures.
#include <QWidget>
#include <memory>

namespace qelgui {

class CMainFrame;

std::unique_ptr<QWidget> EnergyLampDialog(CMainFrame& frame);
std::unique_ptr<QWidget> EnergyPriceDialog(CMainFrame& frame);
// A picture of the main window once the calculation has run.
std::unique_ptr<QWidget> EnergyCalculatedPage(CMainFrame& frame, int fromPage);

} // namespace qelgui
