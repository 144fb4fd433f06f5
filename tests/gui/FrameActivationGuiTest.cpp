#include <QPushButton>

#include "GuiFixture.h"
#include "pages/Page.h"
#include "pages/PageRegistry.h"

using namespace qelgui;
using qeltest::GuiFixture;

namespace {

// Counts its activations and notes the state of its history buttons then.
class CountingPage : public Page {
public:
  CountingPage(CMainFrame& f, int n) : Page(f, n) { HistoryButtons(); }
  void OnActivate() override {
    Page::OnActivate();
    ++activations;
    backEnabled = findChild<QPushButton*>("cmd2430")->isEnabled();
    forwardEnabled = findChild<QPushButton*>("cmd2431")->isEnabled();
  }
  int activations = 0;
  bool backEnabled = false, forwardEnabled = false;
};

class FrameActivationGui : public GuiFixture {
protected:
  FrameActivationGui() {
    for (int page : {16, 17}) {
      const auto it = PageRegistry().find(page);
      if (it != PageRegistry().end()) saved_.emplace_back(page, it->second);
      RegisterPage(page, [page](CMainFrame& f) -> Page* { return new CountingPage(f, page); });
    }
  }
  ~FrameActivationGui() override {
    frame.reset();
    for (auto& [page, factory] : saved_)
      RegisterPage(page, factory);
  }
  CountingPage* At(int page) { return static_cast<CountingPage*>(Frame().FindPage(page)); }
  std::vector<std::pair<int, PageFactory>> saved_;
};

} // namespace

// Back and Forward activate the page they show once, and its history
// buttons already reflect the new position when it is activated.
TEST_F(FrameActivationGui, BackAndForwardActivateOnceWithTheNewPosition) {
  CMainFrame& f = Frame();
  ASSERT_TRUE(f.ShowPage(16, true));
  ASSERT_TRUE(f.ShowPage(17, true));
  CountingPage* first = At(16);
  CountingPage* second = At(17);
  ASSERT_EQ(first->activations, 1);
  ASSERT_EQ(second->activations, 1);

  f.Back(); // 17 -> 16: in the middle of the history
  EXPECT_EQ(first->activations, 2);
  EXPECT_TRUE(first->backEnabled);
  EXPECT_TRUE(first->forwardEnabled);

  f.Forward(); // 16 -> 17: at the end
  EXPECT_EQ(second->activations, 2);
  EXPECT_TRUE(second->backEnabled);
  EXPECT_FALSE(second->forwardEnabled);

  f.Forward(); // already at the end: nothing happens
  EXPECT_EQ(second->activations, 2);
  f.Back();
  f.Back(); // to page 1
  EXPECT_EQ(first->activations, 3);
  EXPECT_EQ(f.CurrentPage(), 1);
  EXPECT_FALSE(f.FindPage(1)->findChild<QWidget*>("cmd2430")->isEnabled());
}
