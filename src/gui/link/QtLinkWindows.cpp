#include "link/QtLinkWindows.h"

#include <QApplication>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "link/CDlgChoixConnexion.h"
#include "link/CDlgListeEquipements.h"
#include "link/Liaison.h"

namespace qelgui {

namespace {

// The answer of a choice asked from the poll thread.
struct PendingChoice {
  std::mutex mutex;
  std::condition_variable done;
  int result = 0;
  bool answered = false;
  bool abandoned = false; // the asking thread gave up (the link stops)
};

} // namespace

QtLinkWindows::QtLinkWindows(QObject* parent) : QObject(parent) {}

QtLinkWindows::~QtLinkWindows() {
  delete list_.data();
}

CDlgListeEquipements* QtLinkWindows::DeviceList() const {
  return list_.data();
}

CDlgChoixConnexion* QtLinkWindows::Choice() const {
  return choice_.data();
}

bool QtLinkWindows::OnGuiThread() const {
  return QThread::currentThread() == thread();
}

QWidget* QtLinkWindows::DialogParent() const {
  return parentWidget_ ? parentWidget_.data() : QApplication::activeWindow();
}

void QtLinkWindows::Shutdown() {
  shutDown_ = true;
  CloseListNow();
}

int QtLinkWindows::RunChoice() {
  if (shutDown_) return qel::kChoiceStop;
  CDlgChoixConnexion dlg(DialogParent());
  choice_ = &dlg;
  const int result = dlg.exec();
  choice_ = nullptr;
  return result;
}

int QtLinkWindows::AskConnection(qel::CLiaison& link) {
  if (OnGuiThread()) return RunChoice();
  auto pending = std::make_shared<PendingChoice>();
  QMetaObject::invokeMethod(
      this,
      [this, pending] {
        {
          std::lock_guard lock(pending->mutex);
          if (pending->abandoned) return;
        }
        const int result = RunChoice();
        std::lock_guard lock(pending->mutex);
        pending->result = result;
        pending->answered = true;
        pending->done.notify_all();
      },
      Qt::QueuedConnection);
  // Not a blocking call: a GUI thread busy stopping the link would never
  // show the window, and the poll thread would never see the stop.
  std::unique_lock lock(pending->mutex);
  while (!pending->answered) {
    if (link.stopRequest.load()) {
      pending->abandoned = true;
      return qel::kChoiceStop;
    }
    pending->done.wait_for(lock, std::chrono::milliseconds(50));
  }
  return pending->result;
}

void QtLinkWindows::EndConnectionChoice() {
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (choice_) choice_->done(qel::kChoiceStop);
      },
      OnGuiThread() ? Qt::DirectConnection : Qt::QueuedConnection);
}

void QtLinkWindows::ShowDeviceList(qel::CLiaison& link) {
  // Shown from now on for the search, which asks right after.
  shown_.store(true);
  if (OnGuiThread()) {
    ShowListNow(link);
    return;
  }
  QMetaObject::invokeMethod(
      this, [this, &link] { ShowListNow(link); }, Qt::QueuedConnection);
}

void QtLinkWindows::ShowListNow(qel::CLiaison& link) {
  if (shutDown_) return;
  if (!list_) {
    auto* created = new CDlgListeEquipements(link, DialogParent());
    list_ = created;
    // Closed: forgotten at once (it deletes itself later).
    connect(created, &QDialog::finished, this, [this, created] {
      if (list_ != created) return;
      list_ = nullptr;
      shown_.store(false);
    });
  }
  shown_.store(true);
  list_->ShowAgain();
}

void QtLinkWindows::CloseDeviceList() {
  shown_.store(false);
  if (OnGuiThread()) {
    CloseListNow();
    return;
  }
  QMetaObject::invokeMethod(
      this, [this] { CloseListNow(); }, Qt::QueuedConnection);
}

void QtLinkWindows::CloseListNow() {
  if (list_) list_->close();
}

void QtLinkWindows::DeviceListChanged() {
  // One refresh in flight at most: the search reports every probe.
  if (tickPosted_.exchange(true)) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        tickPosted_.store(false);
        if (list_) list_->Tick();
      },
      Qt::QueuedConnection);
}

void QtLinkWindows::PumpEvents() {
  if (OnGuiThread()) QCoreApplication::processEvents();
}

} // namespace qelgui
