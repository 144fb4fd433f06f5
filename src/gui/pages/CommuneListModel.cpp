/*
 * Holds the search results as a flat list that grows by batches, with one size hint shared by
 * every row. Clear resets the rows and the size, and Append adds rows at the end. FitWidestEntry
 * runs once the rows are in: it measures the longest entries with the view's delegate and stores
 * the largest size, which data then returns for each row.
 */
#include "pages/CommuneListModel.h"

#include <QAbstractItemView>
#include <QStyleOptionViewItem>
#include <algorithm>

#include "GuiText.h"

namespace qelgui {

namespace {
// Entries measured for the widest one: the longest texts.
constexpr size_t kMeasured = 32;
} // namespace

void CommuneListModel::Clear() {
  beginResetModel();
  rows_.clear();
  // An invalid size stops data from returning a size hint until the next FitWidestEntry.
  rowSize_ = QSize();
  endResetModel();
}

void CommuneListModel::Append(std::vector<qel::CommuneResult> batch) {
  if (batch.empty()) return;
  const int first = static_cast<int>(rows_.size());
  // Appending 3 rows to 10 announces rows 10 to 12. An empty batch has already returned above,
  // since it would announce an empty range.
  beginInsertRows({}, first, first + static_cast<int>(batch.size()) - 1);
  rows_.insert(rows_.end(), std::make_move_iterator(batch.begin()),
               std::make_move_iterator(batch.end()));
  endInsertRows();
}

void CommuneListModel::FitWidestEntry(QAbstractItemView& view) {
  if (rows_.empty()) return;
  // In a proportional font the longest texts are the widest ones, near enough
  // to measure only those.
  std::vector<int> order(rows_.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = static_cast<int>(i);
  // At most 32 entries are measured; a list of 5 rows has all 5 measured.
  const size_t n = std::min(kMeasured, order.size());
  // Only the first n indices end up ordered, longest text first; the rest are left in no
  // particular order.
  std::partial_sort(order.begin(), order.begin() + static_cast<long>(n), order.end(),
                    [this](int a, int b) {
                      return rows_[static_cast<size_t>(a)].listText.size() >
                             rows_[static_cast<size_t>(b)].listText.size();
                    });
  QStyleOptionViewItem option;
  option.initFrom(&view);
  QSize widest;
  // expandedTo keeps the largest width and the largest height separately, so the result can
  // combine two different entries.
  for (size_t i = 0; i < n; ++i)
    widest = widest.expandedTo(view.itemDelegate()->sizeHint(option, index(order[i])));
  rowSize_ = widest;
  // layoutChanged makes the view ask for the rows' size hints again.
  emit layoutChanged();
}

const qel::CommuneResult* CommuneListModel::At(int row) const {
  return row >= 0 && row < static_cast<int>(rows_.size()) ? &rows_[static_cast<size_t>(row)]
                                                          : nullptr;
}

int CommuneListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant CommuneListModel::data(const QModelIndex& index, int role) const {
  const qel::CommuneResult* r = At(index.row());
  if (!r) return {};
  if (role == Qt::DisplayRole) return FromAnsi(r->listText);
  // The shared size is returned only after it has been measured.
  if (role == Qt::SizeHintRole && rowSize_.isValid()) return rowSize_;
  return {};
}

} // namespace qelgui
