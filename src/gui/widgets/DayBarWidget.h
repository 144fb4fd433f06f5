#pragma once
// One night of a day program on a 24-hour scale from noon to noon: off,
// lit and reduced hours drawn as a bar with a legend.
#include <QWidget>

#include "schedule/ProgramDayBar.h"

namespace qelgui {

class DayBarWidget : public QWidget {
  Q_OBJECT
public:
  explicit DayBarWidget(QWidget* parent = nullptr);
  void SetBar(const qel::ProgramDayBar& bar);
  void Clear();
  const qel::ProgramDayBar& Bar() const { return bar_; }
  QSize sizeHint() const override { return {420, 74}; }

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  qel::ProgramDayBar bar_;
  bool shown_ = false;
};

} // namespace qelgui
