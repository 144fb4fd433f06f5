#pragma once
// The simulation pages as the screenshots show them: a finished run of the
// year 2026 on the configuration loaded.
namespace qelgui {

class CMainFrame;

// Runs the simulation from page 13 and comes back to the page that was
// visible. Returns false when the run failed.
bool PrepareSimulationScreens(CMainFrame& frame);

} // namespace qelgui
