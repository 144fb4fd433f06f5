// The simulator's TCP clients: pipelined requests cut by a reset or by
// --close-after, the connection cap, the idle time-out, and running out of
// descriptors.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "Child.h"
#include "modbus/TcpFrame.h"

using namespace simtest;

namespace {

class Socket {
public:
  // `receiveBuffer` > 0: a small window, as a client slow to read has.
  explicit Socket(int port, int receiveBuffer = 0) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (receiveBuffer > 0)
      setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  bool connected() const { return connected_; }
  bool Send(const qel::modbus::Bytes& b) {
    return ::send(fd_, b.data(), b.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(b.size());
  }
  // Everything that comes within `ms`; `closed` tells whether the peer
  // closed the connection meanwhile.
  qel::modbus::Bytes Receive(int ms, bool* closed = nullptr) {
    qel::modbus::Bytes got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    if (closed) *closed = false;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            end - std::chrono::steady_clock::now())
                            .count();
      if (left <= 0) return got;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left)) <= 0) return got;
      uint8_t buf[4096];
      const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) {
        if (closed) *closed = true;
        return got;
      }
      got.insert(got.end(), buf, buf + n);
    }
  }
  // Closes with a reset rather than a clean end.
  void Reset() {
    const linger l{1, 0};
    setsockopt(fd_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    ::close(fd_);
    fd_ = -1;
  }

private:
  int fd_ = -1;
  bool connected_ = false;
};

qel::modbus::Bytes ReadRequest(uint16_t transaction) {
  return qel::modbus::TcpEncode(transaction, 1, {0x03, 0x00, 100, 0x00, 10});
}

// Requests pipelined in one write.
qel::modbus::Bytes Pipelined(int n) {
  qel::modbus::Bytes all;
  for (int i = 0; i < n; ++i) {
    const auto one = ReadRequest(static_cast<uint16_t>(i + 1));
    all.insert(all.end(), one.begin(), one.end());
  }
  return all;
}

// A read answer of 10 registers: 9 bytes of header and PDU prefix, 20 of data.
constexpr size_t kAnswerSize = 7 + 2 + 20;

bool Serves(int port) {
  Socket s(port);
  return s.connected() && s.Send(ReadRequest(77)) && s.Receive(500).size() == kAnswerSize;
}

// User plus system CPU time of a process, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string f;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i)
    if (i == 14 || i == 15) ticks += std::stod(f);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Sim {
  Child child;
  std::vector<std::string> ready;
  int port = 0;
  explicit Sim(std::vector<std::string> args, const std::string& shellPrefix = "") {
    args.insert(args.begin(), {"--tcp", "127.0.0.1:0"});
    bool ok;
    if (shellPrefix.empty()) {
      ok = StartSimulator(child, args, 1, ready);
    } else {
      std::string command = shellPrefix + " exec " QEL_SIM_BINARY;
      for (const auto& a : args)
        command += " " + a;
      ok = child.Start({"/bin/sh", "-c", command});
      const std::string line = ok ? child.WaitLine("READY ") : "";
      ok = !line.empty();
      ready.push_back(line);
    }
    port = ok ? ReadyPort(ready[0]) : 0;
  }
};

} // namespace

TEST(SimConnections, PipelinedRequestsCutShortLeaveTheSimulatorServing) {
  // --close-after: the first answer closes the connection while the rest of
  // the pipelined requests are still being handled.
  {
    Sim sim({"--close-after", "1"});
    ASSERT_NE(sim.port, 0);
    for (int round = 0; round < 5; ++round) {
      Socket s(sim.port);
      ASSERT_TRUE(s.connected());
      ASSERT_TRUE(s.Send(Pipelined(20)));
      bool closed = false;
      EXPECT_EQ(s.Receive(2000, &closed).size(), kAnswerSize);
      EXPECT_TRUE(closed);
    }
    EXPECT_EQ(::kill(sim.child.pid(), 0), 0);
  }
  // A reset right after many pipelined requests: the answers fail to go.
  Sim sim({});
  ASSERT_NE(sim.port, 0);
  for (int round = 0; round < 20; ++round) {
    Socket s(sim.port);
    ASSERT_TRUE(s.connected());
    ASSERT_TRUE(s.Send(Pipelined(30)));
    s.Reset();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(Serves(sim.port));
  EXPECT_EQ(sim.child.Stop(), 0);
}

// A client that reads its answers late (small receive window): the socket
// takes part of them; the rest waits and arrives whole and in order.
TEST(SimConnections, AnswersToASlowReaderArriveWholeAndInOrder) {
  Sim sim({});
  ASSERT_NE(sim.port, 0);
  Socket s(sim.port, 2048);
  ASSERT_TRUE(s.connected());
  // 125 registers each: 6.2 MB of answers, more than a socket takes.
  constexpr int kRequests = 24000;
  qel::modbus::Bytes all;
  for (int i = 0; i < kRequests; ++i) {
    const auto one =
        qel::modbus::TcpEncode(static_cast<uint16_t>(i + 1), 1, {0x03, 0x07, 0xD0, 0x00, 125});
    all.insert(all.end(), one.begin(), one.end());
  }
  ASSERT_TRUE(s.Send(all));
  std::this_thread::sleep_for(std::chrono::milliseconds(500)); // not reading
  constexpr size_t kBigAnswer = 7 + 2 + 250;
  qel::modbus::Bytes got;
  for (int i = 0; i < 200 && got.size() < kRequests * kBigAnswer; ++i) {
    const qel::modbus::Bytes more = s.Receive(100);
    got.insert(got.end(), more.begin(), more.end());
  }
  ASSERT_EQ(got.size(), kRequests * kBigAnswer);
  for (int i = 0; i < kRequests; ++i) {
    const uint8_t* a = got.data() + static_cast<size_t>(i) * kBigAnswer;
    EXPECT_EQ((a[0] << 8) | a[1], i + 1) << "réponse " << i;
    EXPECT_EQ(a[7], 0x03) << "réponse " << i;
    EXPECT_EQ(a[8], 250) << "réponse " << i;
  }
  EXPECT_TRUE(Serves(sim.port));
}

TEST(SimConnections, TheCapClosesTheLongestIdleClientAndIdleClientsTimeOut) {
  {
    Sim sim({"--max-clients", "2"});
    ASSERT_NE(sim.port, 0);
    Socket a(sim.port), b(sim.port);
    ASSERT_TRUE(a.Send(ReadRequest(1)));
    EXPECT_EQ(a.Receive(500).size(), kAnswerSize);
    ASSERT_TRUE(b.Send(ReadRequest(2)));
    EXPECT_EQ(b.Receive(500).size(), kAnswerSize);
    Socket c(sim.port); // a has been idle the longest
    ASSERT_TRUE(c.Send(ReadRequest(3)));
    EXPECT_EQ(c.Receive(500).size(), kAnswerSize);
    bool closed = false;
    a.Receive(500, &closed);
    EXPECT_TRUE(closed);
    ASSERT_TRUE(b.Send(ReadRequest(4)));
    EXPECT_EQ(b.Receive(500).size(), kAnswerSize);
  }
  Sim sim({"--idle-timeout", "300"});
  ASSERT_NE(sim.port, 0);
  Socket quiet(sim.port), talking(sim.port);
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(talking.Send(ReadRequest(static_cast<uint16_t>(i))));
    EXPECT_EQ(talking.Receive(100).size(), kAnswerSize);
  }
  bool closed = false;
  quiet.Receive(1000, &closed);
  EXPECT_TRUE(closed);
  ASSERT_TRUE(talking.Send(ReadRequest(9)));
  EXPECT_EQ(talking.Receive(500).size(), kAnswerSize);
}

TEST(SimConnections, OutOfDescriptorsItNeitherSpinsNorStopsServing) {
  // Few descriptors and a cap above them: accept itself runs out.
  Sim sim({"--max-clients", "1000"}, "ulimit -n 16;");
  ASSERT_NE(sim.port, 0);
  std::vector<std::unique_ptr<Socket>> idle;
  for (int i = 0; i < 12; ++i) // more than the descriptors left, fewer than the backlog
    idle.push_back(std::make_unique<Socket>(sim.port));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const double before = CpuSeconds(sim.child.pid());
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  const double spent = CpuSeconds(sim.child.pid()) - before;
  EXPECT_LT(spent, 0.3);
  // A newcomer is served: idle clients make room.
  EXPECT_TRUE(Serves(sim.port));
}
