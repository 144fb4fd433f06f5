/*
 * Presents the core simulation result rows to Qt views without copying them: row and cell counts
 * come from the referenced result model, and data() converts one cell or the row colour per
 * request. Because only a reference is held, the result model must outlive this object, and
 * BeginRun/EndRun must bracket any change to its rows.
 */
#include "pages/SimulationTableModel.h"

#include <QColor>

#include "GuiText.h"
#include "Theme.h"

namespace qelgui {

namespace {
constexpr int kStatusColumn = 6;
}

SimulationTableModel::SimulationTableModel(const qel::SimulationResultModel& rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows) {
  // Titles are converted to QString once here, so headerData never converts on repaint.
  const auto titles = qel::SimulationResultModel::ColumnTitles();
  for (size_t i = 0; i < titles.size(); ++i)
    titles_[i] = FromUtf8(titles[i]);
}

int SimulationTableModel::rowCount(const QModelIndex& parent) const {
  // A valid parent means a child of some cell; a flat table has none, so 0.
  return parent.isValid() ? 0 : static_cast<int>(rows_.Rows().size());
}

int SimulationTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : qel::kSimulationColumns;
}

QVariant SimulationTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const qel::SimulationRow& row = rows_.Rows()[static_cast<size_t>(index.row())];
  switch (role) {
  case Qt::DisplayRole:
    return FromUtf8(row.cells[static_cast<size_t>(index.column())]);
  case Qt::BackgroundRole:
    // Every cell in a row gets that row's one background colour.
    return QColor(FromColorRef(row.background));
  case Qt::ForegroundRole:
    if (index.column() == kStatusColumn)
      return QColor(FromColorRef(qel::kSimulationStatusTextColour));
    return {};
  default:
    return {};
  }
}

QVariant SimulationTableModel::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal && section >= 0 && section < qel::kSimulationColumns)
    return titles_[static_cast<size_t>(section)];
  return {};
}

} // namespace qelgui
