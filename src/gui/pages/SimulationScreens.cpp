/*
 * Builds the simulation page if needed, sets its range to one fixed calendar year and runs it. It
 * then shows the page that was visible before, and returns true when the page is not built.
 */
#include "pages/SimulationScreens.h"

#include <QDateEdit>

#include "CMainFrame.h"
#include "pages/CSimulationView.h"

namespace qelgui {

bool PrepareSimulationScreens(CMainFrame& frame) {
  auto* page = dynamic_cast<CSimulationView*>(frame.EnsurePage(kSimulationPage));
  if (!page) return true; // not in this build
  page->StartPicker()->setDate(QDate(2026, 1, 1));
  page->EndPicker()->setDate(QDate(2026, 12, 31));
  const int visible = frame.CurrentPage();
  const bool ok = page->RunSimulation();
  frame.ShowPage(visible, false);
  return ok;
}

} // namespace qelgui
