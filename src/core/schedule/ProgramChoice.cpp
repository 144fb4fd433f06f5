/*
 * Tracks which program of a set (the contactor programs, or the cycle and special programs) is
 * open in the editor. It lists the set's keys, resolves keys to buttons and record programs, and
 * switches programs only after the user settles any unsaved edits.
 */
#include "schedule/ProgramChoice.h"

#include "platform/UserInterface.h"
#include "resources/Strings.h"
#include "schedule/CycleProperties.h"
#include "text/Format.h"

namespace qel {

// The device keys skip from the last cycle button to 16, matching DeviceProgramButton.
std::vector<int> ProgramChoice::Keys() const {
  std::vector<int> keys;
  if (set_ == ProgramSet::Contactor) {
    for (int n = 1; n <= kContactorProgramCount; ++n)
      keys.push_back(n);
    return keys;
  }
  for (int k = 0; k < 2 * kDeviceCycleCount; ++k)
    keys.push_back(k);
  for (int k = 16; k < 16 + kSpecialProgramCount; ++k)
    keys.push_back(k);
  return keys;
}

ProgramButton ProgramChoice::Button(const ConfigRecord& rec, int key) const {
  if (set_ == ProgramSet::Contactor) {
    // An unknown key gives a disabled, unlabelled button, so Select refuses it.
    if (key < 1 || key > kContactorProgramCount) return {"", kUnusedProgramColour, false};
    return ContactorProgramButton(rec, key);
  }
  const std::optional<ProgramButton> b = DeviceProgramButton(rec, key);
  return b ? *b : ProgramButton{"", kUnusedProgramColour, false};
}

DayProgram* ProgramChoice::ProgramOf(ConfigRecord& rec, int key) const {
  if (set_ == ProgramSet::Contactor)
    return key >= 1 && key <= kContactorProgramCount ? &rec.contactorPrograms[key - 1] : nullptr;
  return DeviceProgramOfButton(rec, key);
}

// Yes writes the edits into the record, No reloads the record's program over them, and Cancel or
// any other answer keeps the current program and refuses the switch.
bool ProgramChoice::ConfirmLeave(CEclairagePublicDoc& doc) {
  if (!IsModified()) return true;
  const std::string name = SelectedLabel(doc.Record());
  switch (ShowMessage(StrPrintf(LoadString(res::kProgramChangedQuestion), name.c_str()),
                      MessageIcon::Question, MessageButtons::YesNoCancel)) {
  case MessageAnswer::Yes:
    Apply(doc);
    return true;
  case MessageAnswer::No:
    Reload(doc.Record());
    return true;
  default:
    return false;
  }
}

bool ProgramChoice::Select(CEclairagePublicDoc& doc, int key) {
  DayProgram* program = ProgramOf(doc.Record(), key);
  // Device buttons are always enabled, so only contactor programs that no period uses are refused
  // here.
  if (!program || !Button(doc.Record(), key).enabled) return false;
  if (key == selected_) return true; // the same program: the edits stay
  if (!ConfirmLeave(doc)) return false;
  selected_ = key;
  editor_.Load(*program);
  return true;
}

void ProgramChoice::Apply(CEclairagePublicDoc& doc) {
  DayProgram* program = selected_ >= 0 ? ProgramOf(doc.Record(), selected_) : nullptr;
  if (!program) return;
  editor_.Apply(*program);
  doc.SetModifiedFlag(true);
  doc.UpdateAllViews();
}

void ProgramChoice::Reload(const ConfigRecord& rec) {
  // ProgramOf needs a non-const record to return its mutable pointer.
  if (selected_ < 0) return;
  // The record is only read here.
  if (const DayProgram* program = ProgramOf(const_cast<ConfigRecord&>(rec), selected_))
    editor_.Load(*program);
}

std::string ProgramChoice::SelectedLabel(const ConfigRecord& rec) const {
  return selected_ < 0 ? std::string() : Button(rec, selected_).label;
}

std::string ProgramChoice::Caption(const ConfigRecord& rec) const {
  if (selected_ < 0) return {};
  const unsigned id =
      set_ == ProgramSet::Contactor ? res::kContactorProgramCaption : res::kProgramCaption;
  return StrPrintf(LoadString(id), SelectedLabel(rec).c_str());
}

// With no selection, Apply, Reload, SelectedLabel and Caption do nothing or give empty text.
void ProgramChoice::Reset() {
  selected_ = -1;
  editor_ = ProgramEditor();
}

} // namespace qel
