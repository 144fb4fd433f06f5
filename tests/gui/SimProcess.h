#pragma once
// The cabinet simulator for a GUI test: started on 127.0.0.1 with a free
// port, ready once it printed its READY line, killed and reaped on every
// exit path (destructor).
#include <string>
#include <sys/types.h>
#include <vector>

namespace qeltest {

class SimProcess {
public:
  // `args` after "--tcp 127.0.0.1:0".
  explicit SimProcess(const std::vector<std::string>& args);
  ~SimProcess();
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;
  // 0 when the simulator did not become ready.
  int port() const { return port_; }

private:
  pid_t pid_ = -1;
  int port_ = 0;
};

} // namespace qeltest
