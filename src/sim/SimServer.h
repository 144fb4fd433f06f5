#pragma once
// The simulator's event loop: TCP listeners and their clients, RTU lines
// (optionally behind the modem emulation), delayed answers; one thread,
// one poll().
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Cabinet.h"
#include "Faults.h"
#include "ModemEmulator.h"
#include "Responder.h"
#include "SimOptions.h"
#include "modbus/RtuFrame.h"
#include "modbus/SerialPort.h"
#include "modbus/TcpFrame.h"

namespace qelsim {

class SimServer {
public:
  SimServer(const SimOptions& options, std::map<int, std::unique_ptr<Cabinet>>& cabinets);
  ~SimServer();
  SimServer(const SimServer&) = delete;
  SimServer& operator=(const SimServer&) = delete;

  // Opens every line. Fills `ready` with one "READY ..." line per line.
  bool Start(std::vector<std::string>& ready, std::string& error);
  // Serves until `stopFd` becomes readable.
  void Run(int stopFd);

private:
  struct Listener {
    int fd;
    // Out of descriptors with no client to let go: not polled until then.
    double pausedUntilMs = 0;
  };
  struct Client {
    int fd;
    qel::modbus::TcpAssembler in;
    int requests = 0;
    bool closing = false;
    // Closed: erased by Reap() once no loop holds it any more.
    bool dead = false;
    double lastActiveMs = 0;
    // Answers not yet taken by the socket (a client slow to read), sent
    // when it becomes writable; the line is closed after them when asked.
    qel::modbus::Bytes out;
    bool closeWhenSent = false;
  };
  struct RtuLine {
    std::string device;
    qel::modbus::SerialPort port;
    qel::modbus::RtuAssembler in{false};
    double lastRxMs = 0;
    std::unique_ptr<ModemEmulator> modem;
    int requests = 0;
    bool dead = false;
  };
  struct Pending {
    double dueMs;
    bool tcp;
    int id;
    qel::modbus::Bytes bytes;
    bool thenClose; // last answer before the fault option cuts the line
  };

  void Accept(Listener& l, double nowMs);
  // Closes the client idle for the longest time; false when there is none.
  bool DropLongestIdle();
  size_t LiveClients() const;
  void Reap();
  void ReadClient(int id, double nowMs);
  void ReadLine(RtuLine& line, double nowMs);
  void RtuFrame(RtuLine& line, const qel::modbus::Bytes& frame, double nowMs);
  void Queue(bool tcp, int id, qel::modbus::Bytes bytes, bool thenClose, double nowMs);
  void Send(const Pending& p);
  void CloseClient(int id);
  // Sends what the socket takes of the client's waiting answers.
  void Flush(int id);
  void Timers(double nowMs);
  int PollTimeout(double nowMs) const;
  void Log(const char* what, const qel::modbus::Bytes& bytes) const;

  const SimOptions& options_;
  std::map<int, std::unique_ptr<Cabinet>>& cabinets_;
  FaultState faults_;
  Responder responder_;
  std::vector<Listener> listeners_;
  std::map<int, Client> clients_; // by id
  int nextClientId_ = 1;
  std::vector<std::unique_ptr<RtuLine>> lines_;
  std::vector<Pending> pending_;
};

double MonotonicMs();

} // namespace qelsim
