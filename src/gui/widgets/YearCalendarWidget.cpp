/*
 * Shows a year as a 12 by 31 grid of coloured days, with a year spin box above it.
 * YearCalendarWidget keeps the selector, the spin box and a cache cells_ that Rebuild fills from
 * the page's DayColour callback. CalendarGrid, a friend child, paints only from that cache and
 * tracks the hovered day, emitting the owner's DayHovered. Year changes from the spin box go
 * through SetYear, which writes back whatever year the selector kept. Rebuild must run again
 * whenever the page's colours change.
 */
#include "widgets/YearCalendarWidget.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "GuiText.h"
#include "Theme.h"
#include "schedule/LocalTime.h"

namespace qelgui {

namespace {
// The width of the month-name column and the height of the day-number row; cells share what
// remains.
constexpr int kLabelWidth = 48;
constexpr int kHeaderHeight = 18;
} // namespace

// The painted grid itself.
class CalendarGrid : public QWidget {
public:
  explicit CalendarGrid(YearCalendarWidget& owner) : QWidget(&owner), owner_(owner) {
    setObjectName(QStringLiteral("calendarGrid"));
    setMouseTracking(true);
    // The minimum size gives each cell at least 18 by 18 pixels.
    setMinimumSize(kLabelWidth + 31 * 18, kHeaderHeight + 12 * 18);
  }

protected:
  // Uses integer division, leaving a strip at the right. For example, width 600 gives (600 - 48) /
  // 31 = 17 with 25 pixels unused.
  int CellW() const { return (width() - kLabelWidth) / 31; }
  int CellH() const { return (height() - kHeaderHeight) / 12; }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int cw = CellW(), ch = CellH();
    const int year = owner_.Year();
    p.fillRect(rect(), palette().window());
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    p.setFont(small);
    for (int d = 0; d < 31; ++d)
      p.drawText(QRect(kLabelWidth + d * cw, 0, cw, kHeaderHeight), Qt::AlignCenter,
                 QString::number(d + 1));
    for (int m = 0; m < 12; ++m) {
      const int y = kHeaderHeight + m * ch;
      p.setPen(Qt::black);
      p.drawText(QRect(0, y, kLabelWidth - 4, ch), Qt::AlignVCenter | Qt::AlignRight,
                 Tr(qel::res::kMonthFirst + static_cast<unsigned>(m)));
      const int days = qel::DaysInMonth(year, m + 1);
      for (int d = 0; d < 31; ++d) {
        const QRect cell(kLabelWidth + d * cw, y, cw, ch);
        // Days past the month's length, such as 30 February, get an inset grey block instead of a
        // colour.
        if (d >= days) {
          p.fillRect(cell.adjusted(1, 1, -1, -1), QColor(0xA8, 0xA8, 0xA8));
          continue;
        }
        const auto& colour = owner_.cells_[m][d];
        p.fillRect(cell, colour ? FromColorRef(*colour) : QColor(Qt::white));
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        // The hover values are 1-based with 0 meaning none, so nothing is framed when the pointer
        // is off the grid.
        if (m == hoverMonth_ - 1 && d == hoverDay_ - 1) {
          p.setPen(QPen(Qt::black, 2));
          p.drawRect(cell.adjusted(1, 1, -1, -1));
        }
      }
    }
  }

  void mouseMoveEvent(QMouseEvent* e) override {
    const QPoint pos = e->position().toPoint();
    int month = 0, day = 0;
    if (pos.x() >= kLabelWidth && pos.y() >= kHeaderHeight) {
      // For example, x = 48 + 40 with cw 18 gives d = 2, which is day 3.
      const int d = (pos.x() - kLabelWidth) / CellW();
      const int m = (pos.y() - kHeaderHeight) / CellH();
      // The d < 31 and m < 12 checks drop the leftover strips at the right and bottom; nonexistent
      // days count as no hover.
      if (d < 31 && m < 12 && d < qel::DaysInMonth(owner_.Year(), m + 1)) {
        month = m + 1;
        day = d + 1;
      }
    }
    Hover(month, day);
  }
  void leaveEvent(QEvent*) override { Hover(0, 0); }

private:
  void Hover(int month, int day) {
    // Emits only when the hovered cell changes, so each cell entered gives one signal and leaving
    // gives month 0.
    if (month == hoverMonth_ && day == hoverDay_) return;
    hoverMonth_ = month;
    hoverDay_ = day;
    update();
    emit owner_.DayHovered(owner_.Year(), month, day);
  }

  YearCalendarWidget& owner_;
  int hoverMonth_ = 0, hoverDay_ = 0;
};

YearCalendarWidget::YearCalendarWidget(QWidget* parent)
    : QWidget(parent), selector_(QDate::currentDate().year()) {
  setObjectName(QStringLiteral("yearCalendar"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(Tr(qel::res::kYearLabel), this));
  yearBox_ = new QSpinBox(this);
  yearBox_->setObjectName(QStringLiteral("year"));
  yearBox_->setRange(qel::YearSelector::kFirstYear, qel::YearSelector::kLastYear);
  yearBox_->setValue(selector_.Year());
  yearBox_->setMinimumWidth(80);
  row->addWidget(yearBox_);
  row->addStretch();
  column->addLayout(row);
  grid_ = new CalendarGrid(*this);
  column->addWidget(grid_, 1);
  connect(yearBox_, &QSpinBox::valueChanged, this, [this](int year) { SetYear(year); });
}

void YearCalendarWidget::SetDayColour(DayColour colour) {
  colour_ = std::move(colour);
  Rebuild();
}

void YearCalendarWidget::SetYear(int year) {
  const int before = selector_.Year();
  selector_.Set(year);
  {
    // Blocks valueChanged so that writing the kept year back does not call SetYear again.
    const QSignalBlocker block(yearBox_);
    yearBox_->setValue(selector_.Year());
  }
  Rebuild();
  // Rebuild always runs, but YearChanged is emitted only when the kept year actually differs.
  if (selector_.Year() != before) emit YearChanged(selector_.Year());
}

void YearCalendarWidget::Rebuild() {
  for (int m = 0; m < 12; ++m)
    for (int d = 0; d < 31; ++d)
      cells_[m][d] = colour_ ? colour_(selector_.Year(), m + 1, d + 1) : std::nullopt;
  grid_->update();
}

std::optional<uint32_t> YearCalendarWidget::PaintedColour(int month, int day) const {
  // Month and day are 1-based and unchecked, so they must lie in 1..12 and 1..31.
  return cells_[month - 1][day - 1];
}

} // namespace qelgui
