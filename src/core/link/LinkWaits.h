#pragma once
// The link's shared flags wake whoever waits on them: every change is
// signalled on one condition variable, so that a stop, a pause, a park or a
// release takes effect at once instead of at the next turn of a polling
// loop, and waits end on absolute deadlines.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace qel {

class LinkWaker {
public:
  using Clock = std::chrono::steady_clock;

  // Wakes every waiter so that it looks at the flags again.
  void Notify() {
    { std::lock_guard lock(mutex_); }
    changed_.notify_all();
  }
  // Waits until `done()` or the deadline; returns done().
  template <typename Done> bool WaitUntil(Clock::time_point deadline, Done done) {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, done);
  }
  template <typename Done> bool WaitFor(std::chrono::milliseconds span, Done done) {
    return WaitUntil(Clock::now() + span, done);
  }

private:
  std::mutex mutex_;
  std::condition_variable changed_;
};

// A 32-bit flag of the link (std::atomic<int>'s calls), whose changes wake
// the link's waiters.
class LinkFlag {
public:
  LinkFlag(LinkWaker& waker, int value) : waker_(waker), value_(value) {}
  LinkFlag(const LinkFlag&) = delete;
  LinkFlag& operator=(const LinkFlag&) = delete;

  // As std::atomic<int>: assignment stores, reading loads.
  LinkFlag& operator=(int v) {
    store(v);
    return *this;
  }
  operator int() const { return load(); }

  int load() const { return value_.load(); }
  void store(int v) {
    value_.store(v);
    waker_.Notify();
  }
  int fetch_add(int v) {
    const int old = value_.fetch_add(v);
    waker_.Notify();
    return old;
  }
  int fetch_sub(int v) {
    const int old = value_.fetch_sub(v);
    waker_.Notify();
    return old;
  }
  int exchange(int v) {
    const int old = value_.exchange(v);
    waker_.Notify();
    return old;
  }
  bool compare_exchange_strong(int& expected, int desired) {
    const bool done = value_.compare_exchange_strong(expected, desired);
    if (done) waker_.Notify();
    return done;
  }

private:
  LinkWaker& waker_;
  std::atomic<int> value_;
};

} // namespace qel
