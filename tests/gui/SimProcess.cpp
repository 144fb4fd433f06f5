/*
 * Starts the simulator as a child process with its standard output on a pipe, reads until the
 * first newline or for up to 30 s, and takes the port from a line that begins with "READY tcp".
 * port_ stays 0 when any step fails. The destructor stops the child with SIGTERM, then SIGKILL,
 * and reaps it.
 */
#include "SimProcess.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qeltest {

namespace {
constexpr int kReadyWaitMs = 30000; // a loaded machine may be slow to start it
}

SimProcess::SimProcess(const std::vector<std::string>& args) {
  int fds[2];
  // O_CLOEXEC keeps both pipe ends out of the executed simulator; dup2 onto descriptor 1 gives it
  // a copy without that flag.
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  std::vector<std::string> argv = {QEL_SIM_BINARY, "--tcp", "127.0.0.1:0"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  for (auto& a : argv)
    raw.push_back(a.data());
  raw.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(fds[1], 1);
    execv(raw[0], raw.data());
    // Reached only if execv fails; 127 is the child's exit status then.
    _exit(127);
  }
  // With the parent's write end closed, read returns 0 once the child exits, which ends the wait
  // early.
  close(fds[1]);
  if (pid_ < 0) {
    close(fds[0]);
    return;
  }
  std::string out;
  for (int waited = 0; waited < kReadyWaitMs && out.find('\n') == std::string::npos;
       waited += 100) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 100) > 0) {
      char buf[256];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
  }
  // Later output goes nowhere; the simulator writes nothing more unless
  // verbose.
  close(fds[0]);
  const size_t colon = out.rfind(':');
  if (out.rfind("READY tcp", 0) == 0 && colon != std::string::npos)
    port_ = std::atoi(out.c_str() + colon + 1);
}

SimProcess::~SimProcess() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Up to 100 checks 50 ms apart, so about 5 s, before SIGKILL.
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    usleep(50000);
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

} // namespace qeltest
