#pragma once
// Which page of the main frame is visible and the Back/Forward history.
// The frame's widgets stay out of it: the switch asks a PageHost whether a
// page exists and may be left, and tells it to display the new one.
#include <cstdint>
#include <optional>
#include <vector>

namespace qel {

inline constexpr int kMainPage = 1; // CEclairagePublicView
inline constexpr int kHomePage = 8; // CHomeConfView
inline constexpr int kFirstPage = 1;
inline constexpr int kLastPage = 21;
inline constexpr int kUnusedPage = 15;

// 1..21 without 15.
bool IsPageNumber(int page);
// After File New the cycle, period and simulation pages (9..14) show data
// of the old configuration: the frame returns to the home page.
std::optional<int> PageAfterNewDocument(int visiblePage);

class PageHost {
public:
  virtual ~PageHost() = default;
  // Whether `page` can be shown (registered and created).
  virtual bool HasPage(int page) = 0;
  // Asks the visible page whether it may be left (unapplied edits).
  virtual bool CanLeave(int page) = 0;
  // Hides `from`, shows `to` and installs the menu of `to`.
  virtual void Display(int from, int to) = 0;
};

class PageHistory {
public:
  PageHistory();

  // The page switch: nothing for the visible page, a number outside the
  // registry or a page that refuses to be left; otherwise `page` becomes
  // visible and, when `record`, the history after the current position is
  // replaced by it. Returns whether the visible page changed.
  bool ShowPage(int page, bool record, PageHost& host);
  // Move in the history; the position only moves when the page is shown.
  // Return whether the new position is at the start (Back) or end (Forward).
  bool Back(PageHost& host);
  bool Forward(PageHost& host);

  bool IsAtHistoryStart() const { return index_ < 1; }
  bool IsAtHistoryEnd() const { return index_ >= static_cast<int>(history_.size()) - 1; }
  int CurrentPage() const { return current_; }
  const std::vector<uint16_t>& Entries() const { return history_; }
  int Index() const { return index_; }

private:
  bool MoveTo(int index, PageHost& host);

  std::vector<uint16_t> history_;
  int index_ = 0;
  int current_ = kMainPage;
};

} // namespace qel
