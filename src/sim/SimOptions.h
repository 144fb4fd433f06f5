#pragma once
// The simulator's command line.
#include <string>
#include <vector>

#include "Faults.h"
#include "Logbook.h"

namespace qelsim {

struct Endpoint {
  std::string host; // TCP
  int port = 0;
  std::string device; // RTU
};

struct SimOptions {
  std::vector<Endpoint> tcp;
  std::vector<std::string> rtu;
  std::vector<int> slaves{1};
  // Devices on the same line that are not cabinets this program drives:
  // another product of the range, and a device whose identification has
  // only five objects. Both answer the register requests as cabinets do.
  std::vector<int> foreignSlaves;
  std::vector<int> shortIdentSlaves;
  std::string config;     // .qel loaded into every cabinet
  std::string saveConfig; // .qel written at shutdown from the first cabinet
  LogbookOptions logbook;
  bool modem = false;
  int modemGuardMs = 1000;
  int silenceMs = 50; // an incomplete RTU frame is dropped after this silence
  // TCP clients served at once: a new one closes the longest idle.
  int maxClients = 32;
  int idleTimeoutMs = 0; // a silent TCP client is closed after this; 0: never
  FaultOptions faults;
  bool verbose = false;
  bool help = false;
};

// Parses argv. False with a French message for a bad command line.
bool ParseSimOptions(int argc, const char* const* argv, SimOptions& out, std::string& error);
// "1,2,5-7" -> 1 2 5 6 7 (slave numbers 1..247, no repeats).
bool ParseSlaveList(const std::string& text, std::vector<int>& out);
const char* SimHelpText();

} // namespace qelsim
