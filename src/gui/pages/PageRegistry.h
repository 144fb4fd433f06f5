#pragma once
// Page number -> page class. A page joins the frame by adding one line to
// PageRegistry.cpp; numbers without an entry (pages not built yet) are
// simply not shown.
#include <functional>
#include <map>

namespace qelgui {

class CMainFrame;
class Page;

using PageFactory = std::function<Page*(CMainFrame&)>;

// The registered pages, by number (1..21, no 15).
const std::map<int, PageFactory>& PageRegistry();
// Whether page `page` exists in this build: buttons leading to a page not
// built yet are greyed rather than left doing nothing.
bool IsPageBuilt(int page);
// Adds or replaces a page class (tests put stand-ins for pages to come).
void RegisterPage(int page, PageFactory factory);

} // namespace qelgui
