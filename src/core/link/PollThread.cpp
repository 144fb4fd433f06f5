// The poll thread: keeps the connection, runs the device search when
// needed and refreshes the live blocks; and the handshake by which a
// foreground exchange parks it.
#include <chrono>

#include "link/Liaison.h"
#include "platform/UserInterface.h"

namespace qel {
namespace {

using std::chrono::milliseconds;
using Clock = LinkWaker::Clock;

// Foreground waits dispatch the window messages at least this often.
constexpr milliseconds kPumpStep{10};
// How long a released poll thread waits for the next exchange of the same
// foreground job before it resumes polling.
constexpr milliseconds kParkStep{50};

} // namespace

CLiaison::Exchange::Exchange(CLiaison& link) : link_(link) {
  // One foreground exchange at a time.
  for (;;) {
    int expected = 0;
    if (link.pauseRequest.compare_exchange_strong(expected, 1)) break;
    if (link.stopRequest.load()) {
      link.pauseRequest.store(1);
      break;
    }
    Ui().PumpEvents();
    link.waker_.WaitFor(
        kPumpStep, [&] { return link.pauseRequest.load() == 0 || link.stopRequest.load() != 0; });
  }
  const auto parkedOrGone = [&] {
    return link.parked.load() || link.stopRequest.load() || !link.threadRunning_.load();
  };
  while (!parkedOrGone()) {
    Ui().PumpEvents();
    link.waker_.WaitFor(kPumpStep, parkedOrGone);
  }
  // The poll thread lets go of the driver only while parked or ended, so
  // this also covers a park that was seen a moment too early.
  lock_ = std::unique_lock<std::mutex>(link.driverMutex_);
}

CLiaison::Exchange::~Exchange() {
  lock_.unlock();
  link_.pauseRequest.store(0);
}

void CLiaison::ParkIfRequested() {
  if (!pauseRequest.load() || std::this_thread::get_id() != pollThreadId_.load()) return;
  parked.store(1);
  pollLock_->unlock();
  holdsDriver_ = false;
  const auto released = [&] { return !pauseRequest.load() || stopRequest.load(); };
  const auto askedAgain = [&] { return pauseRequest.load() || stopRequest.load(); };
  for (;;) {
    while (!released())
      waker_.WaitFor(milliseconds(1000), released);
    // A foreground job often runs its exchanges one after the other: the
    // thread stays parked for the next one when it is asked within a park
    // step, rather than slipping a poll cycle in between.
    if (stopRequest.load() || !waker_.WaitFor(kParkStep, askedAgain) || stopRequest.load()) break;
  }
  // Stopping: the exchange may still hold the driver; the thread ends
  // without it.
  if (!stopRequest.load()) {
    pollLock_->lock();
    holdsDriver_ = true;
  }
  parked.store(0);
}

bool CLiaison::PollThreadLetGo() const {
  // holdsDriver_ is the poll thread's own: looked at only from it.
  return std::this_thread::get_id() == pollThreadId_.load() && !holdsDriver_;
}

void CLiaison::PollPause(int ms) {
  waker_.WaitFor(milliseconds(ms), [&] { return stopRequest.load() != 0; });
}

void CLiaison::ApplyPendingSlave() {
  if (PollThreadLetGo()) return;
  const int slave = pendingSlave.load();
  if (slave == -1) return;
  if (!driverConnected.load()) Connect();
  AddressSlave(slave);
  pendingSlave.store(-1);
}

void CLiaison::IdleWait(bool wasConnected) {
  const int kind = requestedKind.load();
  const auto deadline = Clock::now() + milliseconds(500);
  const auto interrupted = [&] {
    return pauseRequest.load() || stopRequest.load() || pendingSlave.load() != -1 ||
           requestedKind.load() != kind || (connected.load() && !wasConnected);
  };
  while (!interrupted() && Clock::now() < deadline) {
    if (pumpMessages.load()) {
      // The device list is open: its messages are dispatched meanwhile.
      Windows().PumpEvents();
      waker_.WaitUntil(std::min(deadline, Clock::now() + kPumpStep), interrupted);
    } else {
      waker_.WaitUntil(deadline, [&] { return interrupted() || pumpMessages.load() != 0; });
    }
  }
}

void CLiaison::AddressSlave(int slave) {
  driver_->SetModbusSlave(slave);
  driverSlave_ = slave;
}

void CLiaison::PollCycle() {
  if (PollThreadLetGo()) return;
  std::lock_guard cycle(pollMutex_);
  // Poll the cabinet selected, whatever the search probed last.
  const int selected = selectedSlave.load();
  if (selected != driverSlave_) AddressSlave(selected);
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (stopRequest.load() || requestedKind.load() != currentKind.load()) {
      SetConnected(false);
      lost.store(1);
      return;
    }
    // A stop asked during the attempt ends it before the next block.
    const auto going = [&] { return stopRequest.load() == 0; };
    const bool read =
        ReadStatusBlock() && going() && ReadMeasureBlock() && going() && ReadThirdBlock();
    if (!going()) {
      SetConnected(false);
      lost.store(1);
      return;
    }
    if (read) {
      commOK.store(1);
      retryBudget.store(kRetryBudget);
      return;
    }
    if (commOK.load()) {
      if (retryBudget.load() >= 0) {
        retryBudget.fetch_sub(1);
        PollPause(500);
      } else {
        commOK.store(0);
      }
    }
    pollErrors.fetch_add(1);
  }
  SetConnected(false);
  lost.store(1);
}

void CLiaison::PollThread() {
  std::unique_lock<std::mutex> hold(driverMutex_);
  pollLock_ = &hold;
  holdsDriver_ = true;
  pollThreadId_.store(std::this_thread::get_id());
  Trace("INITIALISATION DU FICHIER TRACE");
  SetConnected(false);
  currentKind.store(kKindSerial);
  requestedKind.store(kKindSerial);
  selectedSlave.store(0);
  slaveChosen.store(0);
  pauseRequest.store(0);
  searchDone.store(0);
  lost.store(0);
  commOK.store(0);
  retryBudget.store(kRetryBudget);
  threadReady_.store(true);
  waker_.Notify();
  PollPause(500);

  bool wasConnected = false;
  while (!stopRequest.load()) {
    if (requestedKind.load() != currentKind.load()) {
      // A poll cycle may have succeeded on the line being left after the
      // change cleared commOK: the new line does not communicate before it
      // is set up and polled.
      commOK.store(0);
      Connect();
    }
    ApplyPendingSlave();
    IdleWait(wasConnected);
    ApplyPendingSlave();
    ParkIfRequested();
    if (PollThreadLetGo()) break; // stopped while parked
    wasConnected = connected.load() != 0;
    Trace("TEST BOUCLE");
    if (!commOK.load() && !(searchDone.load() && !lost.load())) {
      lost.store(0);
      searchDone.store(0);
      if (!slaveChosen.load()) {
        selectedSlave.store(0);
        ClearDeviceList();
        if (Connect()) {
          Trace("Connection OK");
          ApplyPendingSlave();
        } else {
          Trace("Connection ECHEC");
        }
      } else if (selectedSlave.load() != 0) {
        slaveChosen.store(0);
        SetConnected(true);
      }
    }
    if (selectedSlave.load() == 0) {
      commOK.store(0);
      continue;
    }
    if (pauseRequest.load()) {
      ParkIfRequested();
      continue;
    }
    PollCycle();
  }
  pollLock_ = nullptr;
  if (hold.owns_lock()) hold.unlock();
  pollThreadId_.store(std::thread::id());
  holdsDriver_ = false;
  threadRunning_.store(false);
  stopRequest.store(0);
}

} // namespace qel
