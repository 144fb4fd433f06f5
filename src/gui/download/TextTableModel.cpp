/*
 * Serves fixed lists of strings as a flat read-only table. The column count comes from the titles
 * and the row count from the rows. Each cell is returned as display text, aligned right when it
 * parses as a number.
 */
#include "download/TextTableModel.h"

namespace qelgui {

TextTableModel::TextTableModel(QStringList titles, std::vector<QStringList> rows, QObject* parent)
    : QAbstractTableModel(parent), titles_(std::move(titles)), rows_(std::move(rows)) {}

int TextTableModel::rowCount(const QModelIndex& parent) const {
  // A flat table: any valid parent has no children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(titles_.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const QStringList& row = rows_[static_cast<size_t>(index.row())];
  // A row shorter than the titles leaves its missing cells empty.
  if (index.column() >= row.size()) return {};
  const QString& cell = row[index.column()];
  if (role == Qt::DisplayRole) return cell;
  if (role == Qt::TextAlignmentRole) {
    bool number = false;
    // Works on a copy so the stored cell is unchanged. With commas turned to dots, "12,5" parses
    // and aligns right, while "abc" aligns left.
    QString(cell).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&number);
    return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
  }
  return {};
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Row headers number the rows from 1.
  if (orientation == Qt::Vertical) return section + 1;
  return section < titles_.size() ? titles_[section] : QVariant();
}

} // namespace qelgui
