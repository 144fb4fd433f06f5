#include "link/LinkLifetime.h"

#include <QCoreApplication>
#include <atomic>
#include <chrono>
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
  std::atomic<bool> stopped{false};
  std::thread stopper([&] {
    link.Stop();
    stopped.store(true);
  });
  while (!stopped.load()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  stopper.join();
  link.SetWindows(nullptr);
  link.Destroy();
}

} // namespace qelgui
