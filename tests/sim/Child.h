#pragma once
// A child program for the tests (simulator, mbpoll, python scripts): its
// standard output read line by line; stopped and reaped by the destructor.
#include <string>
#include <sys/types.h>
#include <vector>

namespace simtest {

class Child {
public:
  Child() = default;
  ~Child() { Stop(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Starts argv[0] (a path) with stdout piped to us; stderr is inherited.
  bool Start(const std::vector<std::string>& argv);
  // The next line starting with `prefix` (earlier lines are kept in
  // output()), or "" when the child ends or `timeoutMs` passes first.
  std::string WaitLine(const std::string& prefix, int timeoutMs = 20000);
  // Reads until the child closes its output; returns its exit status
  // (-1 when it had to be killed after `timeoutMs`).
  int Finish(int timeoutMs = 60000);
  // Sends `sig` and reaps the child (SIGKILL after 10 s). Exit status, or
  // 128 + signal number.
  int Stop(int sig = 15);
  const std::string& output() const { return output_; }
  pid_t pid() const { return pid_; }

private:
  bool ReadSome(int timeoutMs);
  int Reap(int timeoutMs);
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_; // not yet consumed by WaitLine
  std::string output_; // everything read
  bool eof_ = false;
};

// Runs a program to its end: its exit status, its standard output.
int RunProgram(const std::vector<std::string>& argv, std::string& output, int timeoutMs = 60000);

// The simulator started with `args` (plus its path) and its READY lines:
// false when it did not become ready.
bool StartSimulator(Child& child, const std::vector<std::string>& args, int readyLines,
                    std::vector<std::string>& ready);

// Port of a "READY tcp HOST:PORT" line.
int ReadyPort(const std::string& line);

} // namespace simtest
