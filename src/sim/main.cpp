// qel-cabinet-sim: plays QEL cabinets on Modbus TCP and RTU lines.
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "Cabinet.h"
#include "SimClock.h"
#include "SimOptions.h"
#include "SimServer.h"
#include "config/ConfigFiles.h"

namespace {

// The signal handler writes one byte to the write end, and Run, which polls the read end, returns
// when it becomes readable.
int gStopPipe[2] = {-1, -1};

void OnSignal(int) {
  const char c = 1;
  // write() may be called from a signal handler; the result is deliberately ignored.
  [[maybe_unused]] const ssize_t n = ::write(gStopPipe[1], &c, 1);
}

} // namespace

int main(int argc, char** argv) {
  qelsim::SimOptions options;
  std::string error;
  if (!qelsim::ParseSimOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "%s\n(qel-cabinet-sim --help pour l'aide)\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(qelsim::SimHelpText(), stdout);
    return 0;
  }
  qel::ConfigRecord record{};
  if (!options.config.empty() && !qel::LoadConfigFiles(options.config, record, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  std::map<int, std::unique_ptr<qelsim::Cabinet>> cabinets;
  const double now = qelsim::NowSeconds();
  // A slave number found in more than one list keeps the identity of the later list, since the
  // assignment replaces the cabinet.
  auto add = [&](int slave, qelsim::Identity identity) {
    auto cabinet = std::make_unique<qelsim::Cabinet>(slave, options.logbook, now);
    if (!options.config.empty()) cabinet->SetConfig(record);
    cabinet->SetIdentity(identity);
    cabinets[slave] = std::move(cabinet);
  };
  for (int slave : options.slaves)
    add(slave, qelsim::Identity::Kavro);
  for (int slave : options.foreignSlaves)
    add(slave, qelsim::Identity::OtherProduct);
  for (int slave : options.shortIdentSlaves)
    add(slave, qelsim::Identity::ShortAnswer);

  // The pipe exists before the handlers are installed, so the handler never writes to -1.
  if (::pipe2(gStopPipe, O_CLOEXEC) != 0) return 1;
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  // Writes to a closed socket then fail with EPIPE instead of killing the process.
  std::signal(SIGPIPE, SIG_IGN);

  qelsim::SimServer server(options, cabinets);
  std::vector<std::string> ready;
  if (!server.Start(ready, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // READY lines appear only after every listener and line has opened, and are flushed so a reader
  // of a pipe sees them at once.
  for (const auto& line : ready)
    std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  server.Run(gStopPipe[0]);

  int status = 0;
  if (!options.saveConfig.empty()) {
    // The map is ordered, so the saved configuration comes from the lowest slave number.
    qel::ConfigRecord first = cabinets.begin()->second->Config();
    if (!qel::SaveConfigFiles(options.saveConfig, first, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      status = 1;
    }
  }
  std::printf("STOPPED\n");
  return status;
}
