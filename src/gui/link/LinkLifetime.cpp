#include "link/LinkLifetime.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <atomic>
#include <cstring>
#include <thread>

#include "link/Liaison.h"
#include "platform/Settings.h"

namespace qelgui {

bool StartLink(qel::CLiaison& link, qel::LinkWindows& windows, const std::optional<IpRequest>& ip) {
  link.Create();
  link.SetWindows(&windows);
  // In memory only: the settings file keeps the user's port.
  if (ip && ip->port > 0) qel::AppSettings().SetInt("Ligne/PortTCP", ip->port);
  if (!link.Start()) return false;
  if (ip) {
    qel::ConnParams p = link.GetConnParams();
    std::memcpy(p.ip, ip->ip, 4);
    link.SetConnParams(p);
    link.RequestConnection(qel::kKindIP);
  }
  return true;
}

void StopLinkDispatching(qel::CLiaison& link) {
  // Waits for events, not in polling steps: the stop, on its own thread,
  // posts one when it is over, so the quit follows the poll thread's end
  // at once.
  QObject wake;
  std::atomic<bool> stopped{false};
  std::thread stopper([&] {
    link.Stop();
    stopped.store(true);
    QMetaObject::invokeMethod(
        &wake, [] {}, Qt::QueuedConnection);
  });
  while (!stopped.load())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  stopper.join();
  link.SetWindows(nullptr);
  link.Destroy();
}

} // namespace qelgui
