#pragma once
// The link's start with the application and its stop when the main frame
// closes.
#include <optional>
#include <string>

namespace qel {
class CLiaison;
class LinkWindows;
} // namespace qel

namespace qelgui {

// An IP connection asked on the command line (qel --ip a.b.c.d[:PORT]).
struct IpRequest {
  unsigned char ip[4] = {};
  int port = 0; // 0: the Ligne/PortTCP setting
};

// Create, the windows, an IP port for this run (before the driver is
// made), Start; then the IP connection when asked. False when the poll
// thread could not start.
bool StartLink(qel::CLiaison& link, qel::LinkWindows& windows,
               const std::optional<IpRequest>& ip = std::nullopt);

// Stop (parameters saved, poll thread ended, modem hung up) run beside an
// event loop of the calling GUI thread: the poll thread may be waiting on
// a window of this thread (a message box) and must be able to finish.
// Then the windows are forgotten and the request object freed.
void StopLinkDispatching(qel::CLiaison& link);

} // namespace qelgui
