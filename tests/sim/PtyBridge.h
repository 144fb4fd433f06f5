#pragma once
// Two pseudo-terminals joined back to back by a thread, standing for a
// serial cable: whatever one end's program writes, the other end's reads.
// The thread can split what passes into small pieces with pauses, so that
// a frame arrives in bits as on a slow or buffered line.
#include <atomic>
#include <string>
#include <thread>

namespace simtest {

class PtyBridge {
public:
  PtyBridge();
  ~PtyBridge();
  PtyBridge(const PtyBridge&) = delete;
  PtyBridge& operator=(const PtyBridge&) = delete;

  bool ok() const { return ok_; }
  const std::string& endA() const { return nameA_; }
  const std::string& endB() const { return nameB_; }
  // Pieces of `bytes` bytes with `pauseMs` between them (0: pass as read).
  void SetSplitting(int bytes, int pauseMs) {
    pieceBytes_ = bytes;
    pauseMs_ = pauseMs;
  }

private:
  void Run();
  void Pass(int from, int to);
  bool ok_ = false;
  int masterA_ = -1, slaveA_ = -1, masterB_ = -1, slaveB_ = -1;
  int stop_[2] = {-1, -1};
  std::string nameA_, nameB_;
  std::atomic<int> pieceBytes_{0}, pauseMs_{0};
  std::thread thread_;
};

} // namespace simtest
