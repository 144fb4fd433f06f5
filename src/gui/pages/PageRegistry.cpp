#include "pages/PageRegistry.h"

#include "pages/CEclairagePublicView.h"
#include "pages/CHomeConfView.h"

// Location pages
#include "pages/CLocalisationView.h"
// -- end of site includes --
// Cycles and periods pages
#include "pages/CCycleCExtView.h"
#include "pages/CCycleQELView.h"
#include "pages/CPeriodeCExtView.h"
#include "pages/CPeriodeQELView.h"
// -- end of schedule includes --
// Download page
#include "pages/CDlgTelechargement.h"
// -- end of download includes --
// Device pages
#include "pages/CDlgParamCom.h"
#include "pages/CDlgReglageTestTens.h"
#include "pages/CDlgTDC.h"
#include "pages/CDlgTestBypass.h"
#include "pages/CParametrageDuQEL.h"
// -- end of devices includes --
// Simulation pages
#include "pages/CSimulResultView.h"
#include "pages/CSimulationView.h"
// -- end of simulation includes --
// Energy pages
#include "pages/CCalculCons.h"
#include "pages/CChoixMethodeCalcul.h"
#include "pages/CRelevCompteur.h"
#include "pages/CRelevParamElec.h"
#include "pages/InfoFoyers.h"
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
      {6, Make<CLocalisationView>()},
      // -- end of site pages --

      // Cycles and periods pages
      {9, Make<CCycleCExtView>()},
      {10, Make<CCycleQELView>()},
      {11, Make<CPeriodeCExtView>()},
      {12, Make<CPeriodeQELView>()},
      // -- end of schedule pages --

      // Download page
      {5, Make<CDlgTelechargement>()},
      // -- end of download pages --

      // Device pages
      {2, Make<CParametrageDuQEL>()},
      {3, Make<CDlgTestBypass>()},
      {4, Make<CDlgTDC>()},
      {7, Make<CDlgReglageTestTens>()},
      {21, Make<CDlgParamCom>()},
      // -- end of devices pages --

      // Simulation pages
      {13, Make<CSimulationView>()},
      {14, Make<CSimulResultView>()},
      // -- end of simulation pages --

      // Energy pages
      {16, Make<CChoixMethodeCalcul>()},
      {17, Make<InfoFoyers>()},
      {18, Make<CCalculCons>()},
      {19, Make<CRelevCompteur>()},
      {20, Make<CRelevParamElec>()},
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
