/*
 * Paints onto a QPrinter in printer pixels: text cut into fixed-height line slots with an optional
 * picture after it, and a bordered cell grid split into pages and into column bands that fit the
 * page width. Both functions measure their fonts on the printer, fill each page from the top, call
 * newPage before every page but the first and draw the numbered footer on each page. Each returns
 * false when the painter cannot begin, otherwise the result of ending it.
 */
#include "Printing.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTextOption>
#include <vector>

#include "GuiText.h"
#include "text/Format.h"

namespace qelgui {

namespace {

// Centres the formatted page number at the bottom of the last footerHeight pixels of the page.
void Footer(QPainter& p, const QRect& page, int number, int footerHeight) {
  const QString text = FromUtf8(qel::StrPrintf(qel::LoadString(qel::res::kPrintFooter), number));
  p.drawText(QRect(page.left(), page.bottom() - footerHeight, page.width(), footerHeight),
             Qt::AlignHCenter | Qt::AlignBottom, text);
}

} // namespace

bool PrintTextPages(QPrinter& printer, const QString& text, const QImage& picture, int tabWidth) {
  QPainter p;
  if (!p.begin(&printer)) return false;
  QFont font(QStringLiteral("DejaVu Sans"), 9);
  p.setFont(font);
  const QFontMetrics fm(font, &printer);
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const QRect area(0, 0, page.width(), page.height());
  const int lineHeight = fm.lineSpacing();
  const int footerHeight = lineHeight * 2;
  // At least one line per page, so the loop always advances; e.g. an area 1000 high with
  // lineHeight 20 gives a footer of 40 and (1000 - 40) / 20 = 48 lines.
  const int linesPerPage = std::max(1, (area.height() - footerHeight) / lineHeight);
  QTextOption option;
  option.setTabStopDistance(fm.horizontalAdvance(QLatin1Char('x')) * tabWidth);
  option.setWrapMode(QTextOption::NoWrap);

  // Splitting empty text still yields one empty line, so at least one page with its footer is
  // printed.
  const QStringList lines = text.split(QLatin1Char('\n'));
  int number = 1;
  int used = 0; // height taken on the last page
  for (qsizetype first = 0; first < lines.size(); first += linesPerPage, ++number) {
    if (first > 0) printer.newPage();
    int i = 0;
    for (; i < linesPerPage && first + i < lines.size(); ++i)
      p.drawText(QRectF(0, i * lineHeight, area.width(), lineHeight), lines[first + i], option);
    // Overwritten on each page, so after the loop it holds only the last page's height.
    used = i * lineHeight;
    Footer(p, area, number, footerHeight);
  }
  if (!picture.isNull()) {
    // Below the text, three quarters of the page wide; on a page of its own when
    // the rest of the last page is too short for it.
    const QSize size = picture.size().scaled(area.width() * 3 / 4, area.height() - footerHeight,
                                             Qt::KeepAspectRatio);
    // One blank line between the text and the picture.
    int top = used + lineHeight;
    if (top + size.height() > area.height() - footerHeight) {
      printer.newPage();
      // number was already incremented past the last text page, so the picture's own page gets the
      // next number.
      Footer(p, area, number, footerHeight);
      top = 0;
    }
    p.drawImage(QRect(QPoint((area.width() - size.width()) / 2, top), size), picture);
  }
  return p.end();
}

bool PrintTable(QPrinter& printer, const QString& title, const qel::TextTable& table) {
  QPainter p;
  if (!p.begin(&printer)) return false;
  QFont font(QStringLiteral("DejaVu Sans"), 8);
  QFont titleFont(QStringLiteral("DejaVu Sans"), 12, QFont::Bold);
  const QFontMetrics fm(font, &printer);
  const QFontMetrics tfm(titleFont, &printer);
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const int width = page.width();
  const int rowHeight = fm.lineSpacing() * 3 / 2;
  const int footerHeight = fm.lineSpacing() * 2;
  const int pad = fm.horizontalAdvance(QLatin1Char('x'));

  std::vector<std::vector<QString>> cells;
  for (const auto& row : table.rows) {
    std::vector<QString> r;
    for (const auto& c : row)
      r.push_back(FromAnsi(c));
    cells.push_back(std::move(r));
  }
  // Each column is at least two pads wide, grows to its widest cell plus two pads and never
  // exceeds the page width, so every band below holds at least one column.
  std::vector<int> colWidth(table.columns, pad * 2);
  for (const auto& r : cells)
    for (size_t c = 0; c < r.size(); ++c)
      colWidth[c] = std::min(width, std::max(colWidth[c], fm.horizontalAdvance(r[c]) + pad * 2));

  // Column bands that fit the page width.
  std::vector<std::pair<size_t, size_t>> bands;
  for (size_t c = 0; c < table.columns;) {
    size_t end = c;
    int used = 0;
    // Greedy: a band always takes its first column, then adds columns while they fit; e.g. widths
    // 400, 500, 300 on a page 1000 wide give bands [0,2) and [2,3).
    while (end < table.columns && (end == c || used + colWidth[end] <= width))
      used += colWidth[end++];
    bands.emplace_back(c, end);
    c = end;
  }
  // The title takes whole rows on page 1.
  const int titleRows = (tfm.lineSpacing() * 2 + rowHeight - 1) / rowHeight;
  const int rowsPerPage = std::max(2, (page.height() - footerHeight) / rowHeight);

  int number = 1;
  bool firstPage = true;
  for (const auto& [c0, c1] : bands) {
    size_t row = 1; // the header row is printed on every page
    // Each band gets at least one page, and page numbers run on across bands.
    do {
      if (!firstPage) printer.newPage();
      int slot = 0;
      if (firstPage) {
        p.setFont(titleFont);
        p.drawText(QRect(0, 0, width, titleRows * rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   title);
        slot = titleRows;
      }
      firstPage = false;
      p.setFont(font);
      auto drawRow = [&](const std::vector<QString>& r, int s, bool header) {
        int x = 0;
        for (size_t c = c0; c < c1; ++c) {
          const QRect cell(x, s * rowHeight, colWidth[c], rowHeight);
          if (header) p.fillRect(cell, QColor(0xC0, 0xBE, 0xBD));
          p.drawRect(cell);
          p.drawText(cell.adjusted(pad, 0, -pad, 0), Qt::AlignLeft | Qt::AlignVCenter, r[c]);
          x += colWidth[c];
        }
      };
      drawRow(cells[0], slot++, true);
      for (; slot < rowsPerPage && row < cells.size(); ++slot, ++row)
        drawRow(cells[row], slot, false);
      Footer(p, QRect(0, 0, width, page.height()), number++, footerHeight);
    } while (row < cells.size());
  }
  return p.end();
}

} // namespace qelgui
