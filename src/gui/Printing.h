#pragma once
// Printing through QPrinter (a printer or a PDF file): tab-formatted text
// page by page with the "- %d -" footer, and a text table with its title
// on the first page (the role of CGridCtrlPrint).
#include <QImage>
#include <QString>

#include "views/TextTable.h"

class QPrinter;

namespace qelgui {

// `picture`, when given, follows the text (the consumption chart); tab
// stops are `tabWidth` widths of an "x" apart.
bool PrintTextPages(QPrinter& printer, const QString& text, const QImage& picture = QImage(),
                    int tabWidth = 24);

// Cells are Windows-1252 (exported files). Columns are sized to their
// content; rows that do not fit go to the next pages, and a table wider
// than the page is split into column bands, each printed after the rows of
// the previous band. The first line is repeated at the top of every page.
bool PrintTable(QPrinter& printer, const QString& title, const qel::TextTable& table);

} // namespace qelgui
