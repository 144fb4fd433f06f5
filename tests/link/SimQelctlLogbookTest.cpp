// qelctl logbook against the simulator: a failed read is a failure, and the
// previous export files stay as they were.
#include <gtest/gtest.h>

#include <filesystem>

#include "Child.h"
#include "TempDir.h"

namespace {

// Result of one qelctl run: its exit status and everything it printed, stderr merged into stdout
// by the `2>&1` in the command.
struct QelctlRun {
  int status;
  std::string output; // stdout and stderr
};

// qelctl in `dir` (its working folder), with a short TCP answer time-out.
QelctlRun Qelctl(const qeltest::TempDir& dir, const std::string& args) {
  // Each lost answer costs one of these time-outs per try, so a short one keeps the fault cases
  // well inside the 120000 ms bound given to RunProgram.
  qeltest::WriteBytes(dir.file("QEL.conf"), "[Ligne]\nDelaiTCP=400\n");
  // Running from `dir` makes the relative `-o jdb.txt` land in the temporary folder, and `exec`
  // makes the shell's exit status qelctl's own.
  const std::string command = "cd '" + dir.path().string() + "' && QEL_SETTINGS_FILE='" +
                              dir.file("QEL.conf") + "' QEL_DATA_DIR='" + dir.path().string() +
                              "' exec " QELCTL_BINARY " " + args + " 2>&1";
  QelctlRun r;
  r.status = simtest::RunProgram({"/bin/sh", "-c", command}, r.output, 120000);
  return r;
}

// The simulator listens on port 0, so the real port is read back from its first READY line.
std::string LogbookArgs(const simtest::Child&, const std::vector<std::string>& ready) {
  return "logbook -o jdb.txt --slave 1 --tcp 127.0.0.1:" +
         std::to_string(simtest::ReadyPort(ready[0]));
}

} // namespace

// Each case gets a fresh folder holding old export files and a fresh simulator, so a file left
// unchanged can only mean the failed read wrote nothing.
TEST(QelctlLogbook, AFailedReadExitsNonZeroAndKeepsThePreviousFiles) {
  const struct {
    const char* what;
    std::vector<std::string> faults;
  } cases[] = {
      {"file records refused", {"--fault-on", "20", "--exception", "4"}},
      {"length refused", {"--fault-on", "3:8000-8001", "--exception", "4"}},
      {"length never answered", {"--fault-on", "3:8000-8001", "--drop", "100"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qeltest::TempDir dir;
    qeltest::WriteBytes(dir.file("jdb.txt"), "ancien journal");
    qeltest::WriteBytes(dir.file("jdb_Evt.txt"), "anciens événements");
    simtest::Child sim;
    std::vector<std::string> ready;
    // The fault arguments of the case are appended after these common ones.
    std::vector<std::string> args = {"--tcp", "127.0.0.1:0", "--logbook-days", "3"};
    args.insert(args.end(), c.faults.begin(), c.faults.end());
    ASSERT_TRUE(simtest::StartSimulator(sim, args, 1, ready));
    const QelctlRun r = Qelctl(dir, LogbookArgs(sim, ready));
    EXPECT_NE(r.status, 0) << r.output;
    // A failure must print the failure message and must not print the summary of registers read.
    EXPECT_NE(r.output.find("a échoué"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("registres lus"), std::string::npos) << r.output;
    EXPECT_EQ(qeltest::ReadBytes(dir.file("jdb.txt")), "ancien journal");
    EXPECT_EQ(qeltest::ReadBytes(dir.file("jdb_Evt.txt")), "anciens événements");
  }
}

// `--drop-count 1` loses a single length answer, unlike `--drop 100` above; the retry gets it, and
// "3 jours" matches `--logbook-days 3`.
TEST(QelctlLogbook, OneLostLengthAnswerIsAskedAgain) {
  qeltest::TempDir dir;
  simtest::Child sim;
  std::vector<std::string> ready;
  ASSERT_TRUE(
      simtest::StartSimulator(sim,
                              {"--tcp", "127.0.0.1:0", "--logbook-days", "3", "--logbook-events",
                               "0", "--fault-on", "3:8000-8001", "--drop-count", "1"},
                              1, ready));
  const QelctlRun r = Qelctl(dir, LogbookArgs(sim, ready));
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("3 jours"), std::string::npos) << r.output;
}
