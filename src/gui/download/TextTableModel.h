#pragma once
// A read-only table of texts for the logbook viewer's views: column titles
// and rows of cells, numbers aligned right.
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace qelgui {

class TextTableModel : public QAbstractTableModel {
  Q_OBJECT
public:
  TextTableModel(QStringList titles, std::vector<QStringList> rows, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  QStringList titles_;
  std::vector<QStringList> rows_;
};

} // namespace qelgui
