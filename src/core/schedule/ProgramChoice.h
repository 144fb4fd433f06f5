#pragma once
// The program pages (device cycles and external contactor): which program
// button is chosen, the editor's working copy of it, and the question asked
// before the edits are left behind (another program, another page).
#include <string>
#include <vector>

#include "config/Document.h"
#include "schedule/PeriodCalendar.h"
#include "schedule/ProgramEditor.h"

namespace qel {

enum class ProgramSet {
  Device,   // keys 0..7 (cycle k / 2, main for even k) and 16..23 (special k - 15)
  Contactor // keys 1..8
};

class ProgramChoice {
public:
  explicit ProgramChoice(ProgramSet set) : set_(set) {}

  ProgramSet Set() const { return set_; }
  // The button keys in display order.
  std::vector<int> Keys() const;
  // Label, colour and whether the button may be pressed.
  ProgramButton Button(const ConfigRecord& rec, int key) const;
  DayProgram* ProgramOf(ConfigRecord& rec, int key) const;

  int Selected() const { return selected_; } // -1: none yet
  ProgramEditor& Editor() { return editor_; }
  const ProgramEditor& Editor() const { return editor_; }
  bool IsModified() const { return selected_ >= 0 && editor_.IsModified(); }

  // Before the edits are left: when modified, asks yes/no/cancel naming the
  // program; yes applies, no reloads the program, cancel keeps everything.
  // Returns whether the caller may go on.
  bool ConfirmLeave(CEclairagePublicDoc& doc);
  // Asks as above, then selects `key` and loads it. False when cancelled,
  // or when the key is unknown or its button disabled.
  bool Select(CEclairagePublicDoc& doc, int key);
  // Writes the four times into the program, marks the document modified
  // and updates every view.
  void Apply(CEclairagePublicDoc& doc);
  // Reloads the selected program from the record: the edits are dropped.
  void Reload(const ConfigRecord& rec);
  // The page caption for the selected program; empty while none is.
  std::string Caption(const ConfigRecord& rec) const;
  // The name the buttons show for the selected program (UTF-8).
  std::string SelectedLabel(const ConfigRecord& rec) const;
  // After another configuration was loaded: nothing selected any more.
  void Reset();

private:
  ProgramSet set_;
  ProgramEditor editor_;
  int selected_ = -1;
};

} // namespace qel
