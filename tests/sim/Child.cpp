/*
 * Runs a program as a child process with its standard output on a pipe and collects that output,
 * both whole and as a queue of lines. Start must come first. ReadSome is the only reader of the
 * pipe; it appends to buffer_, which WaitLine consumes line by line, and to output_, which is kept
 * whole. Finish and Stop both end through Reap, close the pipe and leave pid_ at -1, so a later
 * Stop, such as the destructor's, returns -1 at once.
 */
#include "Child.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace simtest {

using Clock = std::chrono::steady_clock;

bool Child::Start(const std::vector<std::string>& argv) {
  int fds[2];
  // An empty argv fails before a pipe exists. O_CLOEXEC keeps both ends out of other programs;
  // dup2 gives the child a fresh descriptor 1 without that flag, so its stdout survives execv.
  if (argv.empty() || pipe2(fds, O_CLOEXEC) != 0) return false;
  std::vector<char*> args;
  for (const auto& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  // execv needs the pointer array to end in null.
  args.push_back(nullptr);
  pid_ = fork();
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    dup2(fds[1], 1);
    execv(args[0], args.data());
    // If execv fails, _exit skips the parent's atexit handlers and stream flushes copied by fork,
    // and the parent reaps status 127.
    _exit(127);
  }
  // The parent must drop its write end, or read would never return 0 and eof_ would never be set.
  close(fds[1]);
  out_ = fds[0];
  return true;
}

bool Child::ReadSome(int timeoutMs) {
  if (eof_ || out_ < 0) return false;
  pollfd p{out_, POLLIN, 0};
  const int r = poll(&p, 1, timeoutMs);
  // A timeout gives false; an interrupted poll gives true so that draining loops try again.
  if (r <= 0) return r < 0 && errno == EINTR;
  char buf[4096];
  const ssize_t n = read(out_, buf, sizeof buf);
  // A read error is treated like end of output.
  if (n <= 0) {
    eof_ = true;
    return false;
  }
  buffer_.append(buf, static_cast<size_t>(n));
  output_.append(buf, static_cast<size_t>(n));
  return true;
}

std::string Child::WaitLine(const std::string& prefix, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    size_t nl;
    // Takes whole lines only; unmatched lines leave buffer_ but stay in output_, and a partial
    // last line waits for more bytes.
    while ((nl = buffer_.find('\n')) != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      if (line.rfind(prefix, 0) == 0) return line;
    }
    // The remaining time is recomputed each round: of 20000 ms with 15000 spent, poll gets 5000.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // After end of output, an unterminated tail in buffer_ is never returned.
    if (left <= 0 || eof_) return {};
    ReadSome(static_cast<int>(left));
  }
}

int Child::Reap(int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  int status = 0;
  for (;;) {
    // Polls every 10 ms; a result of 0 means the child is still running.
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) break;
    if (r < 0) {
      status = -1;
      break;
    }
    // Past the deadline the child is killed and waited for, and -1 is returned whatever its
    // status.
    if (Clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      pid_ = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pid_ = -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // Like a shell: a child ended by signal 15 gives 143.
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

int Child::Finish(int timeoutMs) {
  if (pid_ < 0) return -1;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!eof_ && Clock::now() < deadline)
    ReadSome(100);
  // If output ended, the child gets 10 s to exit; otherwise Reap(0) kills it at once.
  const int status = Reap(eof_ ? 10000 : 0);
  if (out_ >= 0) {
    close(out_);
    out_ = -1;
  }
  return status;
}

int Child::Stop(int sig) {
  if (pid_ < 0) return -1;
  kill(pid_, sig);
  // Drains until end of output or 50 ms of quiet, so a child writing into a full pipe is not
  // blocked.
  while (ReadSome(50)) {
  }
  const int status = Reap(10000);
  if (out_ >= 0) {
    close(out_);
    out_ = -1;
  }
  return status;
}

int RunProgram(const std::vector<std::string>& argv, std::string& output, int timeoutMs) {
  Child child;
  if (!child.Start(argv)) return -1;
  const int status = child.Finish(timeoutMs);
  output = child.output();
  return status;
}

bool StartSimulator(Child& child, const std::vector<std::string>& args, int readyLines,
                    std::vector<std::string>& ready) {
  std::vector<std::string> argv{QEL_SIM_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  if (!child.Start(argv)) return false;
  for (int i = 0; i < readyLines; ++i) {
    const std::string line = child.WaitLine("READY ");
    if (line.empty()) return false;
    ready.push_back(line);
  }
  return true;
}

int ReadyPort(const std::string& line) {
  const size_t colon = line.rfind(':');
  return colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
}

} // namespace simtest
