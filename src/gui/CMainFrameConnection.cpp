// The main frame's connection menu: the link's commands and dialogs, the
// recent connections and the driver's modems.
#include <QAction>
#include <QMenu>
#include <cstdio>
#include <cstring>

#include "CMainFrame.h"
#include "GuiText.h"
#include "dialogs/CDlgNumeroModem.h"
#include "dialogs/CDlgParamIP.h"
#include "dialogs/CDlgParamModem.h"
#include "dialogs/SerialPortDialog.h"
#include "link/Liaison.h"
#include "link/RecentGroups.h"
#include "text/Format.h"

namespace qelgui {

namespace {

// The descriptions of the recent connections, read without touching the
// file (the poll thread rewrites it when it records a connection).
std::vector<std::string> RecentDescriptions(const std::string& path) {
  std::vector<std::string> out;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  // Reads one byte more than the file should hold, so `n` equals kGroupFileSize only when the file
  // has exactly that size; a shorter or longer file, or one that cannot be opened, gives an empty
  // list.
  std::vector<char> bytes(qel::kGroupFileSize + 1);
  const size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  if (n != qel::kGroupFileSize) return out;
  int32_t count = 0;
  // The first four bytes hold the record count in native byte order, and the records follow from
  // byte 4; a count below zero or above kMaxRecentGroups discards the whole file.
  std::memcpy(&count, bytes.data(), sizeof count);
  if (count < 0 || count > qel::kMaxRecentGroups) return out;
  for (int i = 0; i < count; ++i) {
    qel::RecentGroup g;
    std::memcpy(&g, bytes.data() + 4 + i * sizeof g, sizeof g);
    // The description field may not be terminated, so its size bounds the text.
    out.push_back(qel::FieldText(g.devices.description, sizeof g.devices.description));
  }
  return out;
}

} // namespace

void CMainFrame::BuildConnectionMenu() {
  using namespace qel::res;
  connectionMenu_ = new QMenu(Tr(kMenuConnection), this);
  qel::CLiaison* link = ctx_.liaison;
  if (!link) {
    connectionMenu_->addAction(Tr(kMenuNoLink))->setEnabled(false);
    // With no link the menu keeps one disabled item, and counting it as fixed keeps
    // RebuildConnectionMenu from removing it.
    connectionFixedItems_ = static_cast<int>(connectionMenu_->actions().size());
    return;
  }
  connect(AddCommand(connectionMenu_, cmd::kSerialLink, kMenuSerialLink), &QAction::triggered, this,
          [link] { link->ResetToSerial(); });
  connect(
      AddCommand(connectionMenu_, cmd::kSerialPortDialog, kMenuSerialPort), &QAction::triggered,
      this,
      [this, link] {
        // Each dialog is modal and runs on a stack copy that ends with the lambda; kAfterHandler
        // delays it until the triggering handler has returned.
        SerialPortDialog dlg(*link, this);
        dlg.exec();
      },
      kAfterHandler);
  connect(
      AddCommand(connectionMenu_, cmd::kIpDialog, kMenuIpAddress), &QAction::triggered, this,
      [this, link] {
        CDlgParamIP dlg(*link, this);
        dlg.exec();
      },
      kAfterHandler);
  connect(
      AddCommand(connectionMenu_, cmd::kModemDialog, kMenuModemParams), &QAction::triggered, this,
      [this, link] {
        CDlgParamModem dlg(*link, this);
        dlg.exec();
      },
      kAfterHandler);
  connect(
      AddCommand(connectionMenu_, cmd::kDialDialog, kMenuDial), &QAction::triggered, this,
      [this, link] {
        CDlgNumeroModem dlg(*link, this);
        dlg.exec();
      },
      kAfterHandler);
  // A new connection of the kind in use: the poll thread searches again.
  connect(AddCommand(connectionMenu_, cmd::kConnect, kMenuConnect), &QAction::triggered, this,
          [link] { link->RequestConnection(link->requestedKind.load()); });
  connect(AddCommand(connectionMenu_, cmd::kShowDeviceList, kMenuDeviceList), &QAction::triggered,
          this, [link] { link->ShowDeviceList(); });
  connectionMenu_->addSeparator();
  recentMenu_ = connectionMenu_->addMenu(Tr(kMenuRecentConnections));
  // The submenu is refilled each time it opens, so it shows the file as the poll thread last wrote
  // it.
  connect(recentMenu_, &QMenu::aboutToShow, this, &CMainFrame::RebuildRecentConnections);
  connectionMenu_->addSeparator();
  // The fixed count covers the seven commands, both separators and the submenu's own action (ten
  // with a link); RebuildConnectionMenu removes only what comes after them.
  connectionFixedItems_ = static_cast<int>(connectionMenu_->actions().size());
  // Fills the submenu once now, so commands 5000+i exist before it is first opened.
  RebuildRecentConnections();
}

void CMainFrame::RebuildRecentConnections() {
  if (!recentMenu_ || !ctx_.liaison) return;
  // The ids are dropped before clear() deletes the menu-owned actions, so Command() returns no
  // deleted action.
  for (int i = 0; i < qel::kMaxRecentGroups; ++i)
    commands_.remove(cmd::kRecentFirst + i);
  recentMenu_->clear();
  qel::CLiaison* link = ctx_.liaison;
  const std::vector<std::string> groups = RecentDescriptions(link->Groups().Path());
  for (size_t i = 0; i < groups.size(); ++i) {
    const int index = static_cast<int>(i);
    QAction* a = recentMenu_->addAction(FromAnsi(groups[i]));
    a->setData(cmd::kRecentFirst + index);
    a->setCheckable(true);
    // Only the entry whose index equals currentGroup is checked; -1 or a value past the list
    // checks none.
    a->setChecked(link->currentGroup.load() == index);
    commands_.insert(cmd::kRecentFirst + index, a);
    connect(a, &QAction::triggered, this, [link, index] { link->SelectRecentGroup(index); });
  }
  // An empty or rejected file leaves one disabled placeholder.
  if (groups.empty())
    recentMenu_->addAction(Tr(qel::res::kMenuNoRecentConnection))->setEnabled(false);
}

void CMainFrame::RebuildConnectionMenu(const std::vector<std::string>& modems, int selected) {
  // A copy, because removeAction changes the menu's own list while the loop runs.
  QList<QAction*> items = connectionMenu_->actions();
  for (int i = connectionFixedItems_; i < items.size(); ++i) {
    connectionMenu_->removeAction(items[i]);
    // Removed from the menu at once but deleted only later by the event loop.
    items[i]->deleteLater();
  }
  for (int i = 0; i < cmd::kModemCount; ++i)
    commands_.remove(cmd::kModemFirst + i);
  for (size_t i = 0; i < modems.size(); ++i) {
    const int index = static_cast<int>(i);
    QAction* a = connectionMenu_->addAction(FromAnsi(qel::StrPrintf("%s", modems[i].c_str())));
    a->setData(cmd::kModemFirst + index);
    a->setCheckable(true);
    // A `selected` of -1 or past the list leaves every modem unchecked.
    a->setChecked(index == selected);
    // Eleven commands: a twelfth modem is listed but cannot be chosen.
    a->setEnabled(index < cmd::kModemCount);
    if (index < cmd::kModemCount) {
      commands_.insert(cmd::kModemFirst + index, a);
      const std::string name = modems[i];
      // The handler checks its own item; other items keep their state until the next rebuild.
      connect(a, &QAction::triggered, this, [this, a, name] {
        a->setChecked(true);
        if (!ctx_.liaison) return;
        // The name goes into a copy of the parameters, which is then stored back whole.
        qel::ConnParams p = ctx_.liaison->GetConnParams();
        qel::SetFieldText(p.modem.modemName, sizeof p.modem.modemName, name);
        ctx_.liaison->SetConnParams(p);
      });
    }
  }
}

} // namespace qelgui
