#pragma once
// The simulation grid's rows as a Qt table model over the core's result
// model: nothing is copied, the view asks only for the cells it draws, so
// tens of thousands of nights stay quick to show and scroll.
#include <QAbstractTableModel>

#include "energy/SimulationResultModel.h"

namespace qelgui {

class SimulationTableModel : public QAbstractTableModel {
  Q_OBJECT
public:
  SimulationTableModel(const qel::SimulationResultModel& rows, QObject* parent);

  // A run replaces every row: the views hold still until it ends.
  void BeginRun() { beginResetModel(); }
  void EndRun() { endResetModel(); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  const qel::SimulationResultModel& rows_;
  std::array<QString, qel::kSimulationColumns> titles_;
};

} // namespace qelgui
