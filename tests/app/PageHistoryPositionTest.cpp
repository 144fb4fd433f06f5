#include <gtest/gtest.h>

#include "app/PageHistory.h"

using namespace qel;

namespace {

// Records where the history stood each time a page was displayed.
struct PositionHost : PageHost {
  const PageHistory* history = nullptr;
  bool refuse = false;
  std::vector<int> indexAtDisplay;
  bool HasPage(int) override { return true; }
  bool CanLeave(int) override { return !refuse; }
  void Display(int, int) override { indexAtDisplay.push_back(history->Index()); }
};

} // namespace

// The page shown by Back/Forward is displayed once, with the history
// already at its own position (so its Back/Forward buttons are right).
TEST(PageHistoryPosition, DisplayedPageSeesItsOwnPosition) {
  PageHistory h;
  PositionHost host;
  host.history = &h;
  h.ShowPage(8, true, host);
  h.ShowPage(10, true, host);
  host.indexAtDisplay.clear();
  h.Back(host);
  h.Back(host);
  h.Forward(host);
  EXPECT_EQ(host.indexAtDisplay, (std::vector<int>{1, 0, 1}));

  host.refuse = true; // the page stays: the position too
  h.Forward(host);
  EXPECT_EQ(h.Index(), 1);
  EXPECT_EQ(h.CurrentPage(), 8);
}
