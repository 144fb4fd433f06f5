// qelctl against a hostile cabinet: a scripted Modbus TCP server on
// 127.0.0.1 that answers as the simulator's cabinet would, then spoils the
// answers of the requests a case aims at (garbage, frames cut short, wrong
// transaction ids, wrong byte counts, another slave, an absurd logbook
// length, exceptions, silence). Whatever the case, qelctl never crashes,
// never reports a failed job as done, and never leaves a partial file
// where it claims success.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "Cabinet.h"
#include "Child.h"
#include "Responder.h"
#include "TempDir.h"
#include "config/ConfigFiles.h"
#include "modbus/TcpFrame.h"
#include "transfer/LogbookDecode.h"

namespace {

using qel::modbus::Bytes;

// Each value is a way for Answer to damage an aimed answer; None sends the honest frame.
enum class Spoil {
  None,
  Garbage,
  CutShort,
  OtherTransaction,
  ByteCount,
  OtherSlave,
  Exception,
  Silence,
  AbsurdLength
};
// Which requests get spoiled; Aimed decides from the request PDU alone.
enum class Aim { AllButLive, Config, LogLength, FileRecords, Everything };

// The function is PDU byte 0 and the start register is bytes 1 and 2, big-endian: PDU 03 1F 40 …
// gives start 8000, which LogLength aims at. An empty PDU gives function 0, and a PDU shorter than
// 3 bytes gives start -1.
bool Aimed(Aim aim, const Bytes& pdu) {
  const uint8_t f = pdu.empty() ? 0 : pdu[0];
  const int start = pdu.size() >= 3 ? pdu[1] << 8 | pdu[2] : -1;
  // Function 3 reads below register 2000 are the poll's live blocks; AllButLive spoils every other
  // request.
  const bool live = f == 0x03 && start < 2000; // the poll's blocks
  switch (aim) {
  case Aim::Everything:
    return true;
  case Aim::AllButLive:
    return !live;
  case Aim::Config:
    // Config aims at both reads (3) and writes (0x10) whose start lies in [2000, 4452).
    return (f == 0x03 || f == 0x10) && start >= 2000 && start < 4452;
  case Aim::LogLength:
    return f == 0x03 && start == 8000;
  case Aim::FileRecords:
    return f == 0x14;
  }
  return false;
}

// The scripted cabinet: slave 1 of the simulator's model, its answers
// spoiled as the case says.
class HostilePeer {
public:
  // The generator is seeded with 7, so Garbage sends the same bytes on each run. The sockaddr's
  // port is zero, so the system picks a free loopback port, which getsockname reads back. If any
  // of these socket steps fails, port_ stays 0.
  HostilePeer(Spoil spoil, Aim aim) : spoil_(spoil), aim_(aim), rng_(7) {
    qelsim::LogbookOptions logbook;
    logbook.days = 4;
    logbook.maxEventsPerDay = 2;
    cabinets_[1] = std::make_unique<qelsim::Cabinet>(1, logbook, Now());
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::listen(listener_, 4) == 0 &&
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      port_ = ntohs(a.sin_port);
    // Serve runs only if the stop pipe exists; a byte on its read end is what ends the thread.
    if (::pipe(stop_) == 0) thread_ = std::thread([this] { Serve(); });
  }
  // The byte written to the pipe wakes poll, so Serve breaks out and the join returns before the
  // descriptors it polls are closed.
  ~HostilePeer() {
    if (thread_.joinable()) {
      (void)!::write(stop_[1], "x", 1);
      thread_.join();
    }
    ::close(stop_[0]);
    ::close(stop_[1]);
    ::close(listener_);
  }
  int port() const { return port_; }
  const qelsim::Cabinet& cabinet() const { return *cabinets_.at(1); }

private:
  static double Now() { return static_cast<double>(std::time(nullptr)); }

  // A single thread polls the stop pipe, the listener and every client, with a one-second timeout
  // that only restarts the loop. Each client has its own TcpAssembler, so a frame split across
  // several recv calls is rebuilt, and several complete frames in one recv are all answered in
  // order.
  void Serve() {
    std::vector<int> clients;
    std::map<int, qel::modbus::TcpAssembler> in;
    for (;;) {
      std::vector<pollfd> fds{{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
      for (int c : clients)
        fds.push_back({c, POLLIN, 0});
      if (::poll(fds.data(), fds.size(), 1000) < 0) return;
      if (fds[0].revents) break;
      if (fds[1].revents & POLLIN) {
        const int c = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c >= 0) clients.push_back(c);
      }
      std::vector<int> gone;
      // Entries 0 and 1 are the stop pipe and the listener; clients start at index 2.
      for (size_t i = 2; i < fds.size(); ++i) {
        if (!fds[i].revents) continue;
        const int c = fds[i].fd;
        uint8_t buf[2048];
        const ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) {
          gone.push_back(c);
          continue;
        }
        auto& assembler = in[c];
        assembler.Feed(buf, static_cast<size_t>(n));
        while (assembler.state() == qel::modbus::TcpAssembler::State::Complete) {
          qel::modbus::Mbap h;
          Bytes pdu;
          assembler.Take(h, pdu);
          Answer(c, h, pdu);
        }
        // Framing that the assembler cannot parse drops the client, the same as a closed
        // connection.
        if (assembler.state() == qel::modbus::TcpAssembler::State::Invalid) gone.push_back(c);
      }
      // Clients are closed only after the scan, so the indexes into fds stay valid while it runs.
      for (int c : gone) {
        ::close(c);
        in.erase(c);
        std::erase(clients, c);
      }
    }
    for (int c : clients)
      ::close(c);
  }

  // The honest answer is always built first. If the responder declines, nothing is sent at all, so
  // the request goes silent whatever the case.
  void Answer(int client, const qel::modbus::Mbap& h, const Bytes& pdu) {
    Bytes answer;
    if (!responder_.Handle(h.unit, pdu, Now(), answer)) return;
    // The transaction and unit are copied so that OtherTransaction and OtherSlave change only the
    // MBAP header, not the PDU.
    uint16_t transaction = h.transaction;
    uint8_t unit = h.unit;
    if (Aimed(aim_, pdu)) {
      switch (spoil_) {
      case Spoil::None:
        break;
      case Spoil::Silence:
        return;
      case Spoil::Exception:
        // Modbus exception: the request's function with its high bit set, followed by exception
        // code 0x04.
        answer = {static_cast<uint8_t>(pdu[0] | 0x80), 0x04};
        break;
      case Spoil::OtherTransaction:
        transaction = static_cast<uint16_t>(transaction + 1);
        break;
      case Spoil::OtherSlave:
        unit = static_cast<uint8_t>(unit + 1);
        break;
      case Spoil::ByteCount:
        // Byte 1 of a read answer is its byte count; adding 2 makes it disagree with the bytes
        // that follow.
        if (answer.size() > 1) answer[1] = static_cast<uint8_t>(answer[1] + 2);
        break;
      case Spoil::AbsurdLength:
        // Only a six-byte answer, a read of two registers (function, count 4, four data bytes), is
        // replaced; any other answer passes unchanged.
        if (answer.size() == 6) answer = {0x03, 4, 0x7F, 0xFF, 0xFF, 0xFF};
        break;
      case Spoil::Garbage: {
        // Between 1 and 40 random bytes with no MBAP header are sent in place of the frame.
        Bytes junk(1 + rng_() % 40);
        for (auto& b : junk)
          b = static_cast<uint8_t>(rng_());
        Send(client, junk);
        return;
      }
      case Spoil::CutShort: {
        // The whole frame is encoded and then halved, so an 11-byte frame sends 5 bytes and the
        // answer never completes.
        Bytes frame = qel::modbus::TcpEncode(transaction, unit, answer);
        frame.resize(frame.size() / 2);
        Send(client, frame);
        return;
      }
      }
    }
    Send(client, qel::modbus::TcpEncode(transaction, unit, answer));
  }

  // MSG_NOSIGNAL keeps a client that has already closed from raising SIGPIPE in the test process.
  static void Send(int client, const Bytes& bytes) {
    (void)!::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }

  Spoil spoil_;
  Aim aim_;
  std::mt19937 rng_;
  std::map<int, std::unique_ptr<qelsim::Cabinet>> cabinets_;
  // Declaration order matters here: faults_ is built from noFaults_, and responder_ from cabinets_
  // and faults_, so these members must stay declared above the ones that use them.
  qelsim::FaultOptions noFaults_;
  qelsim::FaultState faults_{noFaults_};
  qelsim::Responder responder_{cabinets_, faults_};
  int listener_ = -1;
  int port_ = 0;
  int stop_[2] = {-1, -1};
  std::thread thread_;
};

struct QelctlRun {
  int status;
  std::string output;
};

// Each run rewrites QEL.conf in the folder, and the environment variables point both the settings
// file and the data directory at it, so qelctl's files stay in the temporary folder. exec replaces
// the shell, stdin is /dev/null, stderr is merged into the output, and the program gets up to
// 180000 ms.
QelctlRun Qelctl(const qeltest::TempDir& dir, const std::string& args) {
  qeltest::WriteBytes(dir.file("QEL.conf"), "[Ligne]\nDelaiTCP=300\n");
  const std::string command = "cd '" + dir.path().string() + "' && QEL_SETTINGS_FILE='" +
                              dir.file("QEL.conf") + "' QEL_DATA_DIR='" + dir.path().string() +
                              "' exec " QELCTL_BINARY " " + args + " </dev/null 2>&1";
  QelctlRun r;
  r.status = simtest::RunProgram({"/bin/sh", "-c", command}, r.output, 180000);
  return r;
}

void NoCrash(const QelctlRun& r) {
  EXPECT_GE(r.status, 0) << r.output;   // ended by itself
  EXPECT_LT(r.status, 128) << r.output; // no signal
  // The output must hold none of these texts of sanitizer reports or an abnormal end.
  for (const char* sign : {"Sanitizer", "runtime error", "terminate called", "Abandon"})
    EXPECT_EQ(r.output.find(sign), std::string::npos) << r.output;
}

// MaySucceed checks no exit status; the callers still check the files according to the status the
// run actually had.
enum class Expect { Fails, MaySucceed, Succeeds };

// qelctl's `command` for cabinet 1 of the peer, run in `dir`: no crash,
// and the exit status `expect` asks for.
QelctlRun QelctlAgainst(HostilePeer& peer, const qeltest::TempDir& dir, const std::string& command,
                        Expect expect) {
  const QelctlRun r =
      Qelctl(dir, command + " --slave 1 --tcp 127.0.0.1:" + std::to_string(peer.port()));
  NoCrash(r);
  if (expect == Expect::Fails) {
    EXPECT_NE(r.status, 0) << r.output;
  } else if (expect == Expect::Succeeds) {
    EXPECT_EQ(r.status, 0) << r.output;
  }
  return r;
}

// Lines of a daily export that hold a day.
size_t DayLines(const std::string& text) {
  // Only lines after a newline are counted, so the first line never is. For "h\nab/cd/efghi", pos
  // is 2, the size 13 is more than 10, and text[4] and text[7] are '/', so the count is 1.
  size_t n = 0;
  size_t pos = 0;
  while ((pos = text.find('\n', pos)) != std::string::npos) {
    ++pos;
    if (text.size() > pos + 8 && text[pos + 2] == '/' && text[pos + 5] == '/') ++n;
  }
  return n;
}

// The record read-config saves from a peer without faults.
void ReadConfig(HostilePeer& peer, Expect expect,
                const std::optional<qel::ConfigRecord>& reference = std::nullopt) {
  SCOPED_TRACE("read-config");
  qeltest::TempDir dir;
  // Known contents are written first, so a failed run can be shown to have left both files
  // untouched rather than partly written.
  qeltest::WriteBytes(dir.file("Lu.qel"), "ancien qel");
  qeltest::WriteBytes(dir.file("Lu.qid"), "ancien qid");
  const QelctlRun r = QelctlAgainst(peer, dir, "read-config -o Lu.qel", expect);
  if (r.status != 0) {
    EXPECT_EQ(qeltest::ReadBytes(dir.file("Lu.qel")), "ancien qel");
    EXPECT_EQ(qeltest::ReadBytes(dir.file("Lu.qid")), "ancien qid");
    return;
  }
  // Done: the pair is whole and holds what a read without faults gives.
  qel::ConfigRecord read{};
  std::string error;
  ASSERT_TRUE(qel::LoadConfigFiles(dir.file("Lu.qel"), read, &error)) << error;
  EXPECT_EQ(qeltest::ReadBytes(dir.file("Lu.qid")).size(), qel::kSiteSectionSize);
  EXPECT_EQ(qeltest::ReadBytes(dir.file("Lu.qel")).size(), qel::kOperatingSectionSize);
  if (reference) {
    // savedAt and configName are copied from the reference before comparing, so only the cabinet's
    // data has to match byte for byte.
    std::memcpy(read.savedAt, reference->savedAt, sizeof read.savedAt);
    std::memcpy(read.configName, reference->configName, sizeof read.configName);
    EXPECT_EQ(std::memcmp(read.Bytes(), reference->Bytes(), qel::kConfigRecordSize), 0);
  }
}

// A failed run must neither report registers read nor touch either file. A successful one must
// export every daily record that the peer's own logbook holds.
void Logbook(HostilePeer& peer, Expect expect) {
  SCOPED_TRACE("logbook");
  qeltest::TempDir dir;
  qeltest::WriteBytes(dir.file("jdb.txt"), "ancien journal");
  qeltest::WriteBytes(dir.file("jdb_Evt.txt"), "anciens événements");
  const QelctlRun r = QelctlAgainst(peer, dir, "logbook -o jdb.txt", expect);
  if (r.status != 0) {
    EXPECT_EQ(r.output.find("registres lus"), std::string::npos) << r.output;
    EXPECT_EQ(qeltest::ReadBytes(dir.file("jdb.txt")), "ancien journal");
    EXPECT_EQ(qeltest::ReadBytes(dir.file("jdb_Evt.txt")), "anciens événements");
    return;
  }
  // Done: every day of the cabinet's logbook is in the export.
  struct Count : qel::LogbookVisitor {
    size_t days = 0;
    void OnDailyRecord(const qel::DailyRecord&) override { ++days; }
    void OnEventRecord(const qel::EventRecord&) override {}
  } count;
  // The expected count of days comes from walking the simulated cabinet's logbook directly, not
  // from qelctl's output.
  qel::WalkLogbook(peer.cabinet().Logbook(), 260, count);
  EXPECT_NE(r.output.find("registres lus"), std::string::npos) << r.output;
  EXPECT_EQ(DayLines(qeltest::ReadBytes(dir.file("jdb.txt"))), count.days);
}

} // namespace

TEST(HostilePeer, QelctlNeverCrashesNorClaimsAFailedJob) {
  const struct {
    const char* name;
    Spoil spoil;
    Aim aim;
    Expect readConfig, logbook;
  } cases[] = {
      {"garbage", Spoil::Garbage, Aim::AllButLive, Expect::Fails, Expect::Fails},
      {"garbage in file records", Spoil::Garbage, Aim::FileRecords, Expect::MaySucceed,
       Expect::Fails},
      {"cut short", Spoil::CutShort, Aim::AllButLive, Expect::Fails, Expect::Fails},
      {"cut short file records", Spoil::CutShort, Aim::FileRecords, Expect::MaySucceed,
       Expect::Fails},
      {"other transaction", Spoil::OtherTransaction, Aim::AllButLive, Expect::Fails, Expect::Fails},
      {"wrong byte count, configuration", Spoil::ByteCount, Aim::Config, Expect::Fails,
       Expect::MaySucceed},
      {"wrong byte count, length", Spoil::ByteCount, Aim::LogLength, Expect::MaySucceed,
       Expect::Fails},
      {"wrong byte count, file records", Spoil::ByteCount, Aim::FileRecords, Expect::MaySucceed,
       Expect::Fails},
      {"other slave", Spoil::OtherSlave, Aim::AllButLive, Expect::Fails, Expect::Fails},
      {"absurd logbook length", Spoil::AbsurdLength, Aim::LogLength, Expect::MaySucceed,
       Expect::Fails},
      {"exceptions", Spoil::Exception, Aim::AllButLive, Expect::Fails, Expect::Fails},
      {"silent length", Spoil::Silence, Aim::LogLength, Expect::MaySucceed, Expect::Fails},
      {"silent configuration", Spoil::Silence, Aim::Config, Expect::Fails, Expect::MaySucceed},
      {"silence", Spoil::Silence, Aim::Everything, Expect::Fails, Expect::Fails},
      {"no fault", Spoil::None, Aim::Everything, Expect::Succeeds, Expect::Succeeds},
  };
  // The reference record comes from an honest peer before any case runs, so the spoiled cases can
  // be compared with it.
  std::optional<qel::ConfigRecord> reference;
  {
    HostilePeer honest(Spoil::None, Aim::Everything);
    qeltest::TempDir dir;
    ASSERT_EQ(Qelctl(dir, "read-config -o Ref.qel --slave 1 --tcp 127.0.0.1:" +
                              std::to_string(honest.port()))
                  .status,
              0);
    reference.emplace();
    std::string error;
    ASSERT_TRUE(qel::LoadConfigFiles(dir.file("Ref.qel"), *reference, &error)) << error;
  }
  // Four cases at a time: each has its own peer, folder and qelctl.
  constexpr size_t kAtOnce = 4;
  const size_t count = sizeof cases / sizeof cases[0];
  // Cases run in batches of four threads, and each batch is joined before the next one starts.
  for (size_t first = 0; first < count; first += kAtOnce) {
    std::vector<std::thread> running;
    for (size_t i = first; i < std::min(count, first + kAtOnce); ++i)
      running.emplace_back([&, i] {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        HostilePeer peer(c.spoil, c.aim);
        // Port 0 means the peer could not listen. The ASSERT leaves only this case's lambda.
        ASSERT_NE(peer.port(), 0);
        ReadConfig(peer, c.readConfig, reference);
        // One wait for a dead line is enough.
        if (c.spoil != Spoil::Silence || c.aim != Aim::Everything) Logbook(peer, c.logbook);
      });
    for (auto& t : running)
      t.join();
  }
}
