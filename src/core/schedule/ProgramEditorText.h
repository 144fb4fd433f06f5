#pragma once
// Times and offsets typed into the program editor's fields. The fields show
// clock hours (modulo 24), so a typed clock time is placed on the night it
// belongs to before the editor's rules judge it.
#include <optional>
#include <string>

#include "schedule/ProgramEditor.h"

namespace qel {

// "01h00mn", "01h00", "1:00", "01 00": minutes after midnight (0..1439 for
// a clock time; hours up to 24 for a duration). Nothing when malformed.
std::optional<int> ParseEditorTime(const std::string& text, int maxHours = 23);
// "40mn" or "40": a magnitude 0..999; nothing when malformed.
std::optional<int> ParseEditorOffset(const std::string& text);

// A night start typed as a clock time: before noon it falls after midnight.
bool TypeNightStart(ProgramEditor& editor, int clockMinutes);
// A night end typed as a clock time: before the night start's clock time it
// falls on the next morning.
bool TypeNightEnd(ProgramEditor& editor, int clockMinutes);
// "05h00mn", hours not folded (a full night of 24 hours shows 24h00mn).
std::string FormatDuration(int minutes);

} // namespace qel
