/*
 * Tests drive PageHistory through a FakeHost that says which page numbers are built, which pages
 * refuse to be left, and records every Display call as a (from, to) pair. Each test starts a fresh
 * history on page 1 and then calls ShowPage, Back and Forward, checking the current page, the
 * entries, the index and what was displayed. As the expectations show, ShowPage returns false when
 * nothing moved, while Back and Forward return true only once the history stands at its start or
 * end. A free function is also checked: it gives the page to return to after a new document.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/PageHistory.h"

using namespace qel;

namespace {

// Pages 1..21 but 15 are built; a page may refuse to be left.
struct FakeHost : PageHost {
  // HasPage answers from this set, so a test can erase a number to stand for a page that is not
  // built yet.
  std::set<int> built = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21};
  std::set<int> refusing;
  // Each Display call appends its pair, so an empty vector proves that no page was shown.
  std::vector<std::pair<int, int>> displayed;
  bool HasPage(int page) override { return built.count(page) != 0; }
  bool CanLeave(int page) override { return refusing.count(page) == 0; }
  void Display(int from, int to) override { displayed.emplace_back(from, to); }
};

// Turns a braced list into a vector of uint16_t so it compares directly with Entries().
std::vector<uint16_t> H(std::initializer_list<uint16_t> l) {
  return l;
}

} // namespace

TEST(PageHistory, StartsOnTheMainPage) {
  PageHistory h;
  EXPECT_EQ(h.CurrentPage(), 1);
  EXPECT_EQ(h.Entries(), H({1}));
  EXPECT_TRUE(h.IsAtHistoryStart());
  EXPECT_TRUE(h.IsAtHistoryEnd());
}

// The clear after the first ShowPage keeps only the displays caused by the calls under test. Page
// 8 is already visible, 15 is not built, and 0, -1, 22 and 100 lie outside 1..21, so nothing is
// recorded and the history stays {1, 8} at index 1.
TEST(PageHistory, ShowingTheVisiblePageOrAnUnknownNumberDoesNothing) {
  FakeHost host;
  PageHistory h;
  h.ShowPage(8, true, host);
  host.displayed.clear();
  for (int page : {8, 15, 0, -1, 22, 100})
    EXPECT_FALSE(h.ShowPage(page, true, host)) << page;
  host.built.erase(4); // a page not built yet
  EXPECT_FALSE(h.ShowPage(4, true, host));
  EXPECT_EQ(h.CurrentPage(), 8);
  EXPECT_EQ(h.Entries(), H({1, 8}));
  EXPECT_EQ(h.Index(), 1);
  EXPECT_TRUE(host.displayed.empty());
}

// From {1, 8, 10} at index 2, the first Back moves to 8 and returns false because it is not yet at
// the start. The second Back reaches index 0 and returns true. Showing 6 from index 0 drops 8 and
// 10 before appending, which gives {1, 6}.
TEST(PageHistory, BackTwiceThenANewPageTruncatesTheHistory) {
  FakeHost host;
  PageHistory h;
  h.ShowPage(8, true, host);
  h.ShowPage(10, true, host);
  EXPECT_FALSE(h.Back(host));
  EXPECT_EQ(h.CurrentPage(), 8);
  EXPECT_TRUE(h.Back(host));
  EXPECT_EQ(h.CurrentPage(), 1);
  EXPECT_TRUE(h.IsAtHistoryStart());
  EXPECT_FALSE(h.IsAtHistoryEnd());
  EXPECT_EQ(h.Entries(), H({1, 8, 10})); // Back never changes the entries

  // Back at the start stays there.
  EXPECT_TRUE(h.Back(host));
  EXPECT_EQ(h.CurrentPage(), 1);

  h.ShowPage(6, true, host);
  EXPECT_EQ(h.Entries(), H({1, 6}));
  EXPECT_EQ(h.Index(), 1);
  EXPECT_TRUE(h.IsAtHistoryEnd());
}

// Forward mirrors Back and returns true once index 2 is reached. ShowPage with record false
// changes the current page to 5 but keeps the entries and index 2, so the current page then
// differs from the entry at the index.
TEST(PageHistory, ForwardReplaysWithoutRecording) {
  FakeHost host;
  PageHistory h;
  h.ShowPage(8, true, host);
  h.ShowPage(10, true, host);
  h.Back(host);
  h.Back(host);
  EXPECT_FALSE(h.Forward(host));
  EXPECT_EQ(h.CurrentPage(), 8);
  EXPECT_TRUE(h.Forward(host));
  EXPECT_EQ(h.CurrentPage(), 10);
  EXPECT_TRUE(h.Forward(host)); // at the end: nothing more
  EXPECT_EQ(h.Entries(), H({1, 8, 10}));

  // A switch without recording leaves the history as it is.
  h.ShowPage(5, false, host);
  EXPECT_EQ(h.CurrentPage(), 5);
  EXPECT_EQ(h.Entries(), H({1, 8, 10}));
  EXPECT_EQ(h.Index(), 2);
}

// CanLeave is asked about the current page before ShowPage or Back moves. When it refuses, both
// calls return false and neither the page, the index nor the entries change.
TEST(PageHistory, APageWithUnappliedEditsCanRefuseToBeLeft) {
  FakeHost host;
  PageHistory h;
  h.ShowPage(8, true, host);
  h.ShowPage(10, true, host);
  host.refusing.insert(10);
  EXPECT_FALSE(h.ShowPage(6, true, host));
  EXPECT_FALSE(h.Back(host));
  // Neither the page nor the position moved.
  EXPECT_EQ(h.CurrentPage(), 10);
  EXPECT_EQ(h.Index(), 2);
  EXPECT_EQ(h.Entries(), H({1, 8, 10}));
  host.refusing.clear();
  h.Back(host);
  EXPECT_EQ(h.CurrentPage(), 8);
  EXPECT_EQ(h.Index(), 1);
}

// Only pages 9 to 14 send a new document back to kHomePage. For every other page in 1..21 the
// result is an empty optional.
TEST(PageHistory, NewDocumentReturnsHomeFromTheCyclePeriodAndSimulationPages) {
  for (int page = 1; page <= 21; ++page) {
    const std::optional<int> after = PageAfterNewDocument(page);
    if (page >= 9 && page <= 14)
      EXPECT_EQ(after, kHomePage) << page;
    else
      EXPECT_FALSE(after.has_value()) << page;
  }
}
