#include "pages/PageRegistry.h"

#include "pages/CEclairagePublicView.h"
#include "pages/CHomeConfView.h"

// Location pages
// -- end of site includes --
// Cycles and periods pages
// -- end of schedule includes --
// Download page
#include "pages/CDlgTelechargement.h"
// -- end of download includes --
// Device pages
// -- end of devices includes --
// Simulation pages
// -- end of simulation includes --
// Energy pages
// -- end of energy includes --

namespace qelgui {

namespace {

template <typename P> PageFactory Make() {
  return [](CMainFrame& frame) -> Page* { return new P(frame); };
}

// One line per built page.
std::map<int, PageFactory>& Registry() {
  static std::map<int, PageFactory> registry = {
      {1, Make<CEclairagePublicView>()},
      {8, Make<CHomeConfView>()},

      // Location pages
      // -- end of site pages --

      // Cycles and periods pages
      // -- end of schedule pages --

      // Download page
      {5, Make<CDlgTelechargement>()},
      // -- end of download pages --

      // Device pages
      // -- end of devices pages --

      // Simulation pages
      // -- end of simulation pages --

      // Energy pages
      // -- end of energy pages --

  };
  return registry;
}

} // namespace

const std::map<int, PageFactory>& PageRegistry() {
  return Registry();
}

void RegisterPage(int page, PageFactory factory) {
  Registry()[page] = std::move(factory);
}

bool IsPageBuilt(int page) {
  return PageRegistry().count(page) != 0;
}

} // namespace qelgui
