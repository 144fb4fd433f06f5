/*
 * Runs the main view's periodic cycle on a worker thread. The thread waits kPollPeriodMs between
 * cycles on a condition variable that Stop also uses to end it early. Each RunCycle repaints once
 * after a document open and rebuilds the connection menu when its signature changes. Under
 * DocumentMutex it then records whether the link is open and either reads the cabinet's state and
 * live values or falls back to the idle display. All output goes through the MainViewSink, so
 * thread hand-off is the sink's concern.
 */
#include "views/MainViewPoller.h"

#include <chrono>

#include "config/Document.h"
#include "resources/Strings.h"

namespace qel {

namespace {
constexpr unsigned kImageDeviceIdle = 2305;
constexpr unsigned kImageDeviceReady = 2417;
} // namespace

MainStatusDisplay MainViewStatusDisplay(int32_t deviceState) {
  MainStatusDisplay d;
  // State 0 means ready, and any other value selects the idle texts and image. Each text set is
  // three consecutive resource ids.
  const unsigned first = deviceState == 0 ? res::kMainStatusReady1 : res::kMainStatusIdle1;
  for (unsigned i = 0; i < 3; ++i)
    d.texts[i] = LoadString(first + i);
  d.buttonImage = deviceState == 0 ? kImageDeviceReady : kImageDeviceIdle;
  return d;
}

uint32_t ConnectionMenuSignature(const std::vector<std::string>& modems, int selected) {
  // Characters are XOR-ed into the signature, each shifted by an amount taken from its entry's
  // index. The selected index adds a term of its own, so most changes to the names, their order or
  // the selection change the value.
  uint32_t sig = 0;
  for (size_t i = 0; i < modems.size(); ++i) {
    const unsigned shift = static_cast<unsigned>(i) & 27u;
    for (const char ch : modems[i])
      sig ^= static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(ch)) << shift);
    if (static_cast<int>(i) == selected) sig += 117u * static_cast<uint32_t>(i);
  }
  return sig;
}

MainViewPoller::MainViewPoller(CEclairagePublicDoc& doc, MainViewSink& sink)
    : doc_(doc), sink_(sink) {}

MainViewPoller::~MainViewPoller() {
  Stop();
}

void MainViewPoller::Start() {
  // Once Stop has stored -1 the poller cannot be started again, and a second Start while the
  // thread runs does nothing.
  if (thread_.joinable() || pollState_.load() == -1) return;
  thread_ = std::thread([this] { Run(); });
}

void MainViewPoller::Stop() {
  {
    // Storing under wakeMutex_ means Run cannot test the predicate and then start waiting after
    // the store, so the notify below is never missed.
    std::lock_guard lock(wakeMutex_);
    pollState_.store(-1);
  }
  wake_.notify_all();
  // A second call, such as the destructor's after an explicit Stop, finds no joinable thread and
  // only repeats the store and notify.
  if (thread_.joinable()) thread_.join();
}

void MainViewPoller::Run() {
  while (pollState_.load() != -1) {
    {
      std::unique_lock lock(wakeMutex_);
      // Woken early only to end.
      if (wake_.wait_for(lock, std::chrono::milliseconds(kPollPeriodMs),
                         [this] { return pollState_.load() == -1; }))
        return;
    }
    // Reached only when the wait timed out without a stop request.
    RunCycle();
  }
}

void MainViewPoller::RunCycle() {
  // exchange clears the shared flag, so a document open causes exactly one repaint.
  if (JustOpenedFlag().exchange(false)) sink_.RepaintMainWindow();

  MainViewLink* link = link_.load();
  std::vector<std::string> modems;
  int selected = -1;
  if (link) {
    modems = link->ModemNames();
    selected = link->SelectedModem();
  }
  // Without a link the signature is taken of an empty list with selection -1, and the sink
  // receives that empty menu.
  const uint32_t sig = ConnectionMenuSignature(modems, selected);
  // exchange(true) forces a rebuild on the first cycle and after InvalidateConnectionMenu, even
  // when the signature has not changed.
  if (!menuKnown_.exchange(true) || sig != menuSignature_) {
    menuSignature_ = sig;
    sink_.RebuildConnectionMenu(modems, selected);
  }

  // The lock is held for the rest of the cycle, including the sink calls and SampleLiveStatus,
  // which write into the document.
  std::lock_guard lock(doc_.DocumentMutex());
  const bool open = link && link->IsOpen();
  doc_.linkOpen.store(open ? 1 : 0);
  if (!open || !link->IsConnected()) {
    // A cabinet that has gone is no longer in service: show the idle state
    // again rather than the last answer of a cabinet no longer there.
    if (link && doc_.deviceState.exchange(1) == 0)
      sink_.ShowDeviceStatus(MainViewStatusDisplay(1), std::string());
    return;
  }
  const std::optional<uint16_t> marker = link->ReadStateMarker();
  // An unreadable marker, which is an empty optional, compares unequal to kDeviceReadyMarker and
  // counts as idle, like any other value.
  const int32_t state = marker == kDeviceReadyMarker ? 0 : 1;
  doc_.deviceState.store(state);
  const std::string live = link->SampleLiveStatus(doc_);
  sink_.ShowDeviceStatus(MainViewStatusDisplay(state), live);
}

} // namespace qel
