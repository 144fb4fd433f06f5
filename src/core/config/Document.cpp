/*
 * Implements the document over a record it does not own. New, open and save call ResetToDefaults,
 * LoadConfigFiles or SaveConfigFiles, then set the modified flag and path and notify observers in
 * registration order. A successful open also runs each observer's initial update, requests a
 * repaint, pumps UI events and finally raises JustOpenedFlag. The clock and message texts are
 * copied under textMutex_.
 */
#include "config/Document.h"

#include <algorithm>

#include "config/ConfigFiles.h"
#include "config/Defaults.h"
#include "platform/UserInterface.h"
#include "resources/Strings.h"

namespace qel {

std::atomic<bool>& JustOpenedFlag() {
  static std::atomic<bool> flag{false};
  return flag;
}

CEclairagePublicDoc::CEclairagePublicDoc(ConfigRecord& record)
    : logBuffer(kLogBufferSize, 0), record_(record) {}

bool CEclairagePublicDoc::OnNewDocument() {
  ResetToDefaults(record_);
  static constexpr uint16_t kPhases[4] = {1, 1, 1, 0};
  for (int i = 0; i < 4; ++i)
    phaseFlags[i].store(kPhases[i]);
  liveStatus.fill(0);
  modified_.store(false);
  pathName_.clear();
  title_ = LoadString(res::kDefaultDocTitle);
  UpdateAllViews();
  return true;
}

bool CEclairagePublicDoc::OnOpenDocument(const std::string& qelPath) {
  lastError_.clear();
  // On failure the record, path and modified flag keep their previous values, and the views still
  // refresh.
  if (!LoadConfigFiles(qelPath, record_, &lastError_)) {
    ShowMessage(lastError_, MessageIcon::Information);
    UpdateAllViews();
    return false;
  }
  modified_.store(false);
  pathName_ = qelPath;
  UpdateAllViews();
  // Initial updates run only after a successful open and after the general update; the flag is
  // raised last, after events are pumped.
  for (DocumentObserver* o : observers_)
    o->OnInitialUpdate(*this);
  needsRepaint.store(true);
  Ui().PumpEvents();
  JustOpenedFlag().store(true);
  return true;
}

bool CEclairagePublicDoc::OnSaveDocument(const std::string& qelPath) {
  lastError_.clear();
  // On failure the modified flag stays as it was and the caller reads LastError().
  if (!SaveConfigFiles(qelPath, record_, &lastError_)) {
    UpdateAllViews();
    return false;
  }
  pathName_ = qelPath;
  modified_.store(false);
  UpdateAllViews();
  return true;
}

void CEclairagePublicDoc::AddObserver(DocumentObserver* o) {
  observers_.push_back(o);
}

void CEclairagePublicDoc::RemoveObserver(DocumentObserver* o) {
  // Removes every occurrence, since AddObserver accepts duplicates, and a duplicate gets OnUpdate
  // once per registration.
  observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}

void CEclairagePublicDoc::UpdateAllViews() {
  for (DocumentObserver* o : observers_)
    o->OnUpdate(*this);
}

std::string CEclairagePublicDoc::ClockText() const {
  // Returns a copy taken under the lock, so the caller never reads while a worker writes.
  std::lock_guard lock(textMutex_);
  return clockText_;
}

void CEclairagePublicDoc::SetClockText(const std::string& clock) {
  std::lock_guard lock(textMutex_);
  clockText_ = clock;
}

std::string CEclairagePublicDoc::MessageText() const {
  std::lock_guard lock(textMutex_);
  // `text` is public: the lock protects it only when access goes through these two accessors.
  return text;
}

void CEclairagePublicDoc::SetMessageText(const std::string& message) {
  std::lock_guard lock(textMutex_);
  text = message;
}

} // namespace qel
