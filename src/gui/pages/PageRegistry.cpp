#include "pages/PageRegistry.h"

#include "pages/CEclairagePublicView.h"
#include "pages/CHomeConfView.h"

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
