#pragma once
// Texts at the widget boundary: the string table is UTF-8, the record and
// the accounts hold Windows-1252 bytes.
#include <QString>
#include <string>

#include "resources/Strings.h"
#include "text/Cp1252.h"

namespace qelgui {

// Resource text by number.
inline QString Tr(unsigned id) {
  return QString::fromUtf8(qel::LoadString(id));
}
inline QString FromAnsi(const std::string& ansi) {
  return QString::fromStdString(qel::Cp1252ToUtf8(ansi));
}
inline std::string ToAnsi(const QString& text) {
  return qel::Utf8ToCp1252(text.toStdString());
}
inline QString FromUtf8(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

} // namespace qelgui
