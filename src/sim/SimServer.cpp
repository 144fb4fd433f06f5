/*
 * Serves Modbus requests from TCP clients and serial lines in one poll() loop, handing each
 * complete request to the responder and its answer to a send queue. Bytes from recv() or the
 * serial port (through the modem emulator when enabled) go into an assembler; each complete frame
 * goes to Responder::Handle, and the encoded answer goes through Queue. Queue sends at once or
 * holds the answer in pending_ until Timers finds it due. For TCP, Send appends to the client's
 * out buffer and Flush writes what the socket accepts. Closing a client only marks it dead, and
 * Reap erases it at the top of the next Run pass, so references taken during a pass stay valid;
 * Start must succeed before Run.
 */
#include "SimServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "SimClock.h"
#include "text/Format.h"

namespace qelsim {

using namespace qel::modbus;

namespace {
// How long a listener rests when no descriptor can be freed for a client.
constexpr double kAcceptPauseMs = 200;
// Answers a client may leave unread before it is let go (it keeps sending
// requests without reading what they answer).
constexpr size_t kMaxUnsentBytes = 8 * 1024 * 1024;
} // namespace

// Steady-clock milliseconds with microsecond resolution, so deadlines are not moved by wall-clock
// changes.
double MonotonicMs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count() / 1000.0;
}

// responder_ gets a reference to faults_, which is declared before it and so is already
// constructed.
SimServer::SimServer(const SimOptions& options, std::map<int, std::unique_ptr<Cabinet>>& cabinets)
    : options_(options), cabinets_(cabinets), faults_(options.faults),
      responder_(cabinets, faults_) {}

// Clients marked dead but not yet reaped hold -1 here.
SimServer::~SimServer() {
  for (const auto& l : listeners_)
    ::close(l.fd);
  for (const auto& [id, c] : clients_)
    ::close(c.fd);
}

// getsockname reads back the port actually bound, so with port 0 the READY line shows the port the
// system chose. When a failure returns false, listeners already opened stay in listeners_ for the
// destructor to close. Serial lines use default SerialParams, and each gets a modem emulator when
// the modem option is set.
bool SimServer::Start(std::vector<std::string>& ready, std::string& error) {
  for (const auto& e : options_.tcp) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(e.port));
    inet_pton(AF_INET, e.host.c_str(), &addr.sin_addr);
    socklen_t len = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd, 8) != 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      error = qel::StrPrintf("Impossible d'écouter sur %s:%d : %s", e.host.c_str(), e.port,
                             std::strerror(errno));
      if (fd >= 0) ::close(fd);
      return false;
    }
    listeners_.push_back({fd});
    ready.push_back(qel::StrPrintf("READY tcp %s:%d", e.host.c_str(), ntohs(addr.sin_port)));
  }
  for (const auto& device : options_.rtu) {
    auto line = std::make_unique<RtuLine>();
    line->device = device;
    if (!line->port.Open(device, SerialParams{}, &error)) return false;
    if (options_.modem)
      line->modem =
          std::make_unique<ModemEmulator>(options_.modemGuardMs, options_.faults.refuseDial);
    lines_.push_back(std::move(line));
    ready.push_back("READY rtu " + device);
  }
  return true;
}

// Prints the label, then each byte as two hex digits; bytes 1 and 3 after "TX" give "TX 01 03".
void SimServer::Log(const char* what, const Bytes& bytes) const {
  if (!options_.verbose) return;
  std::string text = what;
  for (uint8_t b : bytes)
    text += qel::StrPrintf(" %02X", b);
  std::fprintf(stderr, "%s\n", text.c_str());
}

// Dead clients stay in the map until Reap, so they are filtered out here.
size_t SimServer::LiveClients() const {
  return static_cast<size_t>(std::count_if(clients_.begin(), clients_.end(),
                                           [](const auto& e) { return !e.second.dead; }));
}

// The comparison is strict and the map iterates in id order, so of two equally idle clients the
// lower id is closed.
bool SimServer::DropLongestIdle() {
  auto oldest = clients_.end();
  for (auto it = clients_.begin(); it != clients_.end(); ++it)
    if (!it->second.dead &&
        (oldest == clients_.end() || it->second.lastActiveMs < oldest->second.lastActiveMs))
      oldest = it;
  if (oldest == clients_.end()) return false;
  if (options_.verbose) std::fprintf(stderr, "Client %d inactif fermé.\n", oldest->first);
  CloseClient(oldest->first);
  return true;
}

// Accepts until accept4 fails; EAGAIN and unexpected errors just return. When out of descriptors,
// closing the longest-idle client frees one and accepting is retried. With no client to close, the
// listener is paused for 200 ms: Run leaves it out of the poll set, and PollTimeout wakes at
// pausedUntilMs.
void SimServer::Accept(Listener& l, double nowMs) {
  for (;;) {
    const int fd = ::accept4(l.fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // The connection waits in the backlog: make room and take it, or
        // stop polling the listener for a while instead of spinning on it.
        if (DropLongestIdle()) continue;
        l.pausedUntilMs = nowMs + kAcceptPauseMs;
      }
      return;
    }
    const int one = 1;
    // Disables Nagle's algorithm so short answers leave without delay.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // At the cap, the client idle the longest makes room for the new one.
    while (LiveClients() >= static_cast<size_t>(options_.maxClients) && DropLongestIdle()) {
    }
    Client c{};
    c.fd = fd;
    c.lastActiveMs = nowMs;
    // Ids only grow and are never reused, so an answer queued for a closed client finds no entry
    // or a dead one in Send and cannot reach a later connection.
    clients_.emplace(nextClientId_++, std::move(c));
  }
}

// Only marks the entry, because callers still hold references into clients_; a second call does
// nothing.
void SimServer::CloseClient(int id) {
  const auto it = clients_.find(id);
  if (it == clients_.end() || it->second.dead) return;
  ::close(it->second.fd);
  it->second.fd = -1;
  it->second.dead = true;
}

// Runs only at the top of Run, when no loop holds a Client reference.
void SimServer::Reap() {
  std::erase_if(clients_, [](const auto& e) { return e.second.dead; });
}

// With a responder delay of 300 at nowMs 1000, the answer is due at 1300 and Timers sends it; a
// delay of zero or less sends it at once.
void SimServer::Queue(bool tcp, int id, Bytes bytes, bool thenClose, double nowMs) {
  const int delayMs = responder_.answerDelayMs();
  Pending p{nowMs + delayMs, tcp, id, std::move(bytes), thenClose};
  if (delayMs <= 0)
    Send(p);
  else
    pending_.push_back(std::move(p));
}

// TCP answers are appended behind any unsent bytes, so order is kept; once closeWhenSent is set it
// stays set. Past 8 MiB unsent the client is closed. For RTU, id is the line's index in lines_.
void SimServer::Send(const Pending& p) {
  if (p.tcp) {
    const auto it = clients_.find(p.id);
    if (it == clients_.end() || it->second.dead) return;
    Log("TX", p.bytes);
    Client& c = it->second;
    c.out.insert(c.out.end(), p.bytes.begin(), p.bytes.end());
    c.closeWhenSent = c.closeWhenSent || p.thenClose;
    if (c.out.size() > kMaxUnsentBytes) {
      CloseClient(p.id);
      return;
    }
    Flush(p.id);
    return;
  }
  if (p.id < 0 || static_cast<size_t>(p.id) >= lines_.size()) return;
  RtuLine& line = *lines_[static_cast<size_t>(p.id)];
  if (line.modem && !line.modem->online()) return; // the call ended meanwhile
  Log("TX", p.bytes);
  line.port.Write(p.bytes.data(), p.bytes.size());
  // On a modem line, the carrier-drop bytes from the emulator are written right after the last
  // answer.
  if (p.thenClose && line.modem) {
    Bytes reply;
    line.modem->DropCarrier(reply);
    line.port.Write(reply.data(), reply.size());
  }
}

// Sends until the buffer is empty or the socket would block, erasing the sent prefix each time.
// Bytes left over go out when Run sees POLLOUT, which it requests while out is not empty.
// closeWhenSent closes only once everything is sent.
void SimServer::Flush(int id) {
  const auto it = clients_.find(id);
  if (it == clients_.end() || it->second.dead) return;
  Client& c = it->second;
  // A non-blocking socket may take part of an answer: the rest waits for
  // the socket to be writable again, never dropped.
  while (!c.out.empty()) {
    const ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) CloseClient(id);
      return;
    }
    c.out.erase(c.out.begin(), c.out.begin() + n);
  }
  if (c.closeWhenSent) CloseClient(id);
}

// One recv of up to 1024 bytes per readiness; 0 means the peer closed. Every complete request
// already buffered is then answered in turn.
void SimServer::ReadClient(int id, double nowMs) {
  // Closing a client only marks it (see Reap): `c` stays valid through the
  // answers sent below, even when one of them fails or closes the line.
  const auto it = clients_.find(id);
  if (it == clients_.end() || it->second.dead) return;
  Client& c = it->second;
  uint8_t buf[1024];
  const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
  if (n <= 0) {
    if (n == 0 || (errno != EAGAIN && errno != EINTR)) CloseClient(id);
    return;
  }
  c.lastActiveMs = nowMs;
  c.in.Feed(buf, static_cast<size_t>(n));
  while (!c.dead) {
    const auto state = c.in.state();
    if (state == TcpAssembler::State::Invalid) {
      CloseClient(id); // a server cannot resynchronise a TCP stream
      return;
    }
    // Once closing is set, later complete requests stay unanswered in the assembler.
    if (state != TcpAssembler::State::Complete || c.closing) return;
    Mbap h;
    Bytes pdu;
    c.in.Take(h, pdu);
    Log("RX", TcpEncode(h.transaction, h.unit, pdu));
    ++c.requests;
    // With closeAfter 3, the third request is the last: its answer carries thenClose, so the
    // socket closes after that answer is sent.
    const bool last = options_.faults.closeAfter > 0 && c.requests >= options_.faults.closeAfter;
    Bytes answer;
    const bool reply = responder_.Handle(h.unit, pdu, NowSeconds(), answer);
    if (last) c.closing = true;
    if (reply)
      Queue(true, id, TcpEncode(h.transaction, h.unit, answer), last, MonotonicMs());
    else if (last)
      Queue(true, id, {}, true, MonotonicMs());
  }
}

// The PDU is the frame without the address byte and the two CRC bytes, so an 8-byte frame gives 5
// bytes. Requests count only when Handle answers, and closeAfter applies only to modem lines. The
// counter restarts at zero after the last answer, ready for the next call.
void SimServer::RtuFrame(RtuLine& line, const Bytes& frame, double nowMs) {
  Log("RX", frame);
  if (!RtuCrcOk(frame.data(), frame.size()) || frame[0] == 0)
    return; // damaged frame or broadcast: no answer
  const Bytes pdu(frame.begin() + 1, frame.end() - 2);
  Bytes answer;
  if (!responder_.Handle(frame[0], pdu, NowSeconds(), answer)) return;
  ++line.requests;
  const bool last =
      line.modem && options_.faults.closeAfter > 0 && line.requests >= options_.faults.closeAfter;
  // The line's index in lines_ is the id that Send later uses to find it again.
  const int id = static_cast<int>(
      std::find_if(lines_.begin(), lines_.end(), [&](const auto& l) { return l.get() == &line; }) -
      lines_.begin());
  Queue(false, id, RtuEncode(frame[0], answer), last, nowMs);
  if (last) line.requests = 0;
}

// A negative read marks the line dead: Run stops polling it and nothing reopens it. With a modem,
// Feed splits the input into the emulator's own reply, written back, and data passed on to the
// assembler.
void SimServer::ReadLine(RtuLine& line, double nowMs) {
  uint8_t buf[512];
  const int n = line.port.Read(buf, sizeof buf, 0);
  if (n < 0) {
    std::fprintf(stderr, "Ligne %s perdue.\n", line.device.c_str());
    line.dead = true;
    return;
  }
  if (n == 0) return;
  Bytes data;
  if (line.modem) {
    Bytes reply;
    line.modem->Feed(buf, static_cast<size_t>(n), nowMs, reply, data);
    if (!reply.empty()) line.port.Write(reply.data(), reply.size());
  } else {
    data.assign(buf, buf + n);
  }
  if (data.empty()) return;
  // Only data bytes restart the silence timer, so a frame is judged complete from its last byte.
  line.lastRxMs = nowMs;
  line.in.Feed(data.data(), data.size());
  while (line.in.state() == RtuAssembler::State::Complete)
    RtuFrame(line, line.in.Take(), nowMs);
  // A buffer grown past the largest possible frame is discarded rather than kept growing.
  if (line.in.size() > kMaxRtuFrame) line.in.Clear();
}

// Runs after each pass of events: idle timeouts, modem ticks, RTU frames ended by silence, then
// answers that have become due.
void SimServer::Timers(double nowMs) {
  if (options_.idleTimeoutMs > 0)
    for (auto& [id, c] : clients_)
      if (!c.dead && nowMs - c.lastActiveMs >= options_.idleTimeoutMs) CloseClient(id);
  for (auto& l : lines_) {
    RtuLine& line = *l;
    if (line.modem) {
      Bytes reply;
      line.modem->Tick(nowMs, reply);
      if (!reply.empty()) line.port.Write(reply.data(), reply.size());
    }
    // A frame cut short, or of a function we cannot size, ends at a silence.
    if (line.in.size() > 0 && nowMs - line.lastRxMs >= options_.silenceMs) {
      const auto state = line.in.state();
      const Bytes frame = line.in.Take();
      if (state == RtuAssembler::State::Unsized)
        RtuFrame(line, frame, nowMs);
      else
        Log("RX (incomplet)", frame);
    }
  }
  // Due answers are moved out of pending_ first, then sent in the order they were queued.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->dueMs <= nowMs) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& p : due)
    Send(p);
}

int SimServer::PollTimeout(double nowMs) const {
  double next = nowMs + 1000;
  for (const auto& p : pending_)
    next = std::min(next, p.dueMs);
  if (options_.idleTimeoutMs > 0)
    for (const auto& [id, c] : clients_)
      if (!c.dead) next = std::min(next, c.lastActiveMs + options_.idleTimeoutMs);
  for (const auto& l : listeners_)
    if (l.pausedUntilMs > nowMs) next = std::min(next, l.pausedUntilMs);
  for (const auto& l : lines_) {
    if (l->in.size() > 0) next = std::min(next, l->lastRxMs + options_.silenceMs);
    if (l->modem && l->modem->NextTickMs() >= 0) next = std::min(next, l->modem->NextTickMs());
  }
  return std::max(0, static_cast<int>(std::ceil(next - nowMs)));
}

// Each pass builds the poll set with the stop descriptor at index 0, then the listeners not
// paused, the clients and the live lines. The listening, clientIds and lines vectors keep that
// order, so after poll the index k walks the same entries. An event on the stop descriptor or a
// poll error other than EINTR ends Run.
void SimServer::Run(int stopFd) {
  for (;;) {
    Reap();
    const double before = MonotonicMs();
    std::vector<pollfd> fds{{stopFd, POLLIN, 0}};
    std::vector<Listener*> listening;
    for (auto& l : listeners_) {
      if (l.pausedUntilMs > before) continue;
      fds.push_back({l.fd, POLLIN, 0});
      listening.push_back(&l);
    }
    std::vector<int> clientIds;
    for (const auto& [id, c] : clients_) {
      // POLLOUT only while answers wait, otherwise poll would wake at once on every writable
      // socket.
      const short events = static_cast<short>(POLLIN | (c.out.empty() ? 0 : POLLOUT));
      fds.push_back({c.fd, events, 0});
      clientIds.push_back(id);
    }
    std::vector<RtuLine*> lines;
    for (auto& l : lines_) {
      if (!l->dead) {
        fds.push_back({l->port.fd(), POLLIN, 0});
        lines.push_back(l.get());
      }
    }
    const int r = ::poll(fds.data(), fds.size(), PollTimeout(before));
    if (r < 0 && errno != EINTR) return;
    if (fds[0].revents) return;
    const double now = MonotonicMs();
    size_t k = 1;
    for (Listener* l : listening) {
      if (fds[k++].revents & POLLIN) Accept(*l, now);
    }
    for (int id : clientIds) {
      const short revents = fds[k++].revents;
      if (revents & POLLOUT) Flush(id);
      // Any event other than POLLOUT, including hang-up or error, goes to ReadClient, where recv
      // reports the closure.
      if (revents & ~POLLOUT) ReadClient(id, now);
    }
    for (RtuLine* line : lines) {
      if (fds[k++].revents) ReadLine(*line, now);
    }
    // Fresh time, since handling the events may have taken a while.
    Timers(MonotonicMs());
  }
}

} // namespace qelsim
