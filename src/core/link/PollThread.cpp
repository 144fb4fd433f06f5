// The poll thread: keeps the connection, runs the device search when
// needed and refreshes the live blocks; and the handshake by which a
// foreground exchange parks it.
#include <chrono>

#include "link/Liaison.h"
#include "platform/UserInterface.h"

namespace qel {
namespace {

void SleepMs(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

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
    SleepMs(10);
  }
  while (!link.parked.load() && !link.stopRequest.load() && link.threadRunning_.load()) {
    Ui().PumpEvents();
    SleepMs(10);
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
  while (pauseRequest.load() && !stopRequest.load())
    SleepMs(50);
  pollLock_->lock();
  parked.store(0);
}

void CLiaison::ApplyPendingSlave() {
  const int slave = pendingSlave.load();
  if (slave == -1) return;
  if (!driverConnected.load()) Connect();
  AddressSlave(slave);
  pendingSlave.store(-1);
}

void CLiaison::IdleWait(bool wasConnected) {
  const int kind = requestedKind.load();
  for (int step = 0; step < 50; ++step) {
    if (pauseRequest.load() || stopRequest.load() || pendingSlave.load() != -1 ||
        requestedKind.load() != kind || (connected.load() && !wasConnected))
      return;
    if (pumpMessages.load()) Windows().PumpEvents();
    SleepMs(10);
  }
}

void CLiaison::AddressSlave(int slave) {
  driver_->SetModbusSlave(slave);
  driverSlave_ = slave;
}

void CLiaison::PollCycle() {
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
    if (ReadStatusBlock() && ReadMeasureBlock() && ReadThirdBlock()) {
      commOK.store(1);
      retryBudget.store(kRetryBudget);
      return;
    }
    if (commOK.load()) {
      if (retryBudget.load() >= 0) {
        retryBudget.fetch_sub(1);
        SleepMs(500);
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
  for (int i = 0; i < 50 && !stopRequest.load(); ++i)
    SleepMs(10);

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
  pollThreadId_.store(std::thread::id());
  pollLock_ = nullptr;
  hold.unlock();
  threadRunning_.store(false);
  stopRequest.store(0);
}

} // namespace qel
