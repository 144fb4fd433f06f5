#pragma once
// The location page's result list: the records found by the search, shown
// as "NAME (DÉPARTEMENT)". One letter finds thousands of municipalities, so
// the texts are converted only for the rows the view draws, and the rows
// share one size: the widest entry's, so that the list scrolls sideways
// to the end of every entry.
#include <QAbstractListModel>
#include <QSize>
#include <vector>

#include "views/CommuneResult.h"

class QAbstractItemView;

namespace qelgui {

class CommuneListModel : public QAbstractListModel {
public:
  using QAbstractListModel::QAbstractListModel;

  void Clear();
  void Append(std::vector<qel::CommuneResult> batch);
  // Measures the entries with the view's delegate and gives every row the
  // widest one's size.
  void FitWidestEntry(QAbstractItemView& view);
  const qel::CommuneResult* At(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

private:
  std::vector<qel::CommuneResult> rows_;
  QSize rowSize_;
};

} // namespace qelgui
