#include "app/LampCatalogue.h"

#include <fstream>
#include <sstream>

#include "text/Cp1252.h"
#include "text/Numbers.h"

namespace qel {

namespace {

// Text lines of a file written on Windows or here.
class LineReader {
public:
  explicit LineReader(std::string_view text) : text_(text) {}
  bool AtBlankEnd() const {
    return text_.find_first_not_of(" \t\r\n", pos_) == std::string_view::npos;
  }
  bool Next(std::string& line) {
    if (pos_ >= text_.size()) return false;
    size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view l = text_.substr(pos_, end - pos_);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    line.assign(l);
    pos_ = end + 1;
    return true;
  }

private:
  std::string_view text_;
  size_t pos_ = 0;
};

} // namespace

bool LampCatalogue::Load(const std::string& path) {
  names_.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  // Names are Windows-1252 inside the program, whatever the file's encoding.
  Parse(UserTextToCp1252(ss.str()));
  return true;
}

void LampCatalogue::Parse(std::string_view text) {
  names_.clear();
  LineReader lines(text);
  std::string name, line;
  // Trailing blank lines of an edited file are not lamp types; a blank
  // name inside the file still takes its place, as bit numbers depend on it.
  while (!lines.AtBlankEnd() && lines.Next(name)) {
    names_.push_back(name);
    if (!lines.Next(line)) break;
    const long count = LeadingLong(line);
    for (long i = 0; i < count; ++i)
      if (!lines.Next(line)) return;
    lines.Next(line);
  }
}

} // namespace qel
