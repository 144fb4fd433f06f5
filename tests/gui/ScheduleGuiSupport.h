#pragma once
// Shared by the cycle and period page tests: the real pages registered
// (another test may have put stand-ins in their place), the time zone, and
// a way to act on the modal dialog a page opens.
#include <QApplication>
#include <QTimer>
#include <functional>

#include "GuiFixture.h"
#include "pages/CCycleCExtView.h"
#include "pages/CCycleQELView.h"
#include "pages/CPeriodeCExtView.h"
#include "pages/CPeriodeQELView.h"
#include "pages/PageRegistry.h"

namespace qeltest {

class ScheduleGui : public GuiFixture {
protected:
  ScheduleGui() {
    using namespace qelgui;
    RegisterPage(9, [](CMainFrame& f) -> Page* { return new CCycleCExtView(f); });
    RegisterPage(10, [](CMainFrame& f) -> Page* { return new CCycleQELView(f); });
    RegisterPage(11, [](CMainFrame& f) -> Page* { return new CPeriodeCExtView(f); });
    RegisterPage(12, [](CMainFrame& f) -> Page* { return new CPeriodeQELView(f); });
  }
  template <typename P> P* Show(int page) {
    Frame().ShowPage(page, true);
    return static_cast<P*>(Frame().FindPage(page));
  }
  ScopedTz tz{"Europe/Paris"};
};

// Runs `act` on the modal dialog of type D once it is shown; whatever `act`
// leaves open is cancelled, so a test never hangs on it.
template <typename D> void WhenModal(std::function<void(D&)> act) {
  QTimer::singleShot(0, [act] {
    auto* dlg = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!dlg) {
      ADD_FAILURE() << "no modal dialog";
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
      return;
    }
    act(*dlg);
    if (dlg->isVisible()) dlg->reject();
  });
}

} // namespace qeltest
