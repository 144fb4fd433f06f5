#include "app/PageHistory.h"

namespace qel {

bool IsPageNumber(int page) {
  return page >= kFirstPage && page <= kLastPage && page != kUnusedPage;
}

std::optional<int> PageAfterNewDocument(int visiblePage) {
  if (visiblePage >= 9 && visiblePage <= 14) return kHomePage;
  return std::nullopt;
}

PageHistory::PageHistory() : history_{kMainPage} {}

bool PageHistory::ShowPage(int page, bool record, PageHost& host) {
  if (page == current_ || !IsPageNumber(page) || !host.HasPage(page)) return false;
  if (!host.CanLeave(current_)) return false;
  const int from = current_;
  current_ = page;
  if (record) {
    history_.resize(static_cast<size_t>(index_) + 1);
    history_.push_back(static_cast<uint16_t>(page));
    index_ = static_cast<int>(history_.size()) - 1;
  }
  host.Display(from, page);
  return true;
}

bool PageHistory::MoveTo(int index, PageHost& host) {
  const int page = history_[static_cast<size_t>(index)];
  // The position moves before the display, so that the page shown already
  // sees where it stands (its Back/Forward buttons). A page that refuses to
  // be left puts it back: the history still points at the visible page.
  const int before = index_;
  index_ = index;
  if (page != current_ && !ShowPage(page, false, host)) {
    index_ = before;
    return false;
  }
  return true;
}

bool PageHistory::Back(PageHost& host) {
  if (index_ > 0) MoveTo(index_ - 1, host);
  return IsAtHistoryStart();
}

bool PageHistory::Forward(PageHost& host) {
  if (index_ < static_cast<int>(history_.size()) - 1) MoveTo(index_ + 1, host);
  return IsAtHistoryEnd();
}

} // namespace qel
