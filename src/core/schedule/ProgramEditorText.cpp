/*
 * Parses and places text typed into the editor's fields. The parsers return minutes, a magnitude
 * or nothing, and the Type functions move a clock time onto the night being edited before handing
 * it to the editor's setters, which still judge it.
 */
#include "schedule/ProgramEditorText.h"

#include <cctype>

#include "text/Format.h"

namespace qel {
namespace {

// Digits of `text` from `i`; -1 when there are none.
int Number(const std::string& text, size_t& i) {
  int value = -1;
  size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    // A fourth digit rejects the whole number, so 1000 is malformed rather than 100.
    if (++digits > 3) return -1;
    value = (value < 0 ? 0 : value * 10) + (text[i] - '0');
    ++i;
  }
  return value;
}

void SkipBlanks(const std::string& text, size_t& i) {
  while (i < text.size() && text[i] == ' ')
    ++i;
}

bool RestIs(const std::string& text, size_t i, const char* unit) {
  SkipBlanks(text, i);
  const std::string rest = text.substr(i);
  return rest.empty() || rest == unit;
}

} // namespace

std::optional<int> ParseEditorTime(const std::string& text, int maxHours) {
  size_t i = 0;
  SkipBlanks(text, i);
  const int hours = Number(text, i);
  if (hours < 0 || i >= text.size()) return std::nullopt;
  // Exactly one separator, then blanks, so 01h00, 1:00 and 01 00 pass. The minutes are required,
  // so 01h fails.
  if (text[i] != 'h' && text[i] != ':' && text[i] != ' ') return std::nullopt;
  ++i;
  SkipBlanks(text, i);
  const int minutes = Number(text, i);
  if (minutes < 0 || minutes > 59 || !RestIs(text, i, "mn")) return std::nullopt;
  const int total = hours * 60 + minutes;
  // With maxHours 23 the limit is 1439; with 24 it is exactly 1440, so 24h00 passes and 24h01
  // fails.
  if (total > maxHours * 60 + (maxHours == 24 ? 0 : 59)) return std::nullopt;
  return total;
}

std::optional<int> ParseEditorOffset(const std::string& text) {
  size_t i = 0;
  SkipBlanks(text, i);
  const int value = Number(text, i);
  if (value < 0 || !RestIs(text, i, "mn")) return std::nullopt;
  return value;
}

bool TypeNightStart(ProgramEditor& editor, int clock) {
  const int minutesPerDay = ProgramEditor::kHoursPerDay * ProgramEditor::kMinutesPerHour;
  // Noon to 13h is raised to 13h by the editor; earlier is after midnight.
  const int noon = 12 * ProgramEditor::kMinutesPerHour;
  // 01h30 (90) becomes 1530, after midnight; 12h30 (750) is passed as is and then raised to 780 by
  // the editor.
  return editor.SetNightStart(clock < noon ? clock + minutesPerDay : clock);
}

bool TypeNightEnd(ProgramEditor& editor, int clock) {
  const int minutesPerDay = ProgramEditor::kHoursPerDay * ProgramEditor::kMinutesPerHour;
  const int startClock = editor.NightStart() % minutesPerDay;
  // Midnight of the start's day plus the clock time. With the start at 1320, 06h00 (360) is below
  // 1320 and becomes 1800; with the start at 1530 (clock 90) it is 1440 + 360 = 1800 directly.
  int end = editor.NightStart() - startClock + clock;
  if (clock < startClock) end += minutesPerDay;
  return editor.SetNightEnd(end);
}

std::string FormatDuration(int minutes) {
  // Hours are not folded, so 1440 shows as 24h00mn.
  return StrPrintf("%.2dh%.2dmn", minutes / 60, minutes % 60);
}

} // namespace qel
