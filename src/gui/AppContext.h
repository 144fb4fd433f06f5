#pragma once
// What the windows share: the one document, the accounts, the lamp
// catalogue and the temporary municipality file. Owned by the application.
#include <string>

#include "app/LampCatalogue.h"
#include "config/Document.h"
#include "users/UserList.h"

namespace qel {
class CLiaison;
class LiveSource;
class MainViewLink;
} // namespace qel

namespace qelgui {

struct AppContext {
  qel::CEclairagePublicDoc& doc;
  qel::UserList& users;
  // The device link for the main view's poller; none until the link
  // subsystem is plugged in.
  qel::MainViewLink* link = nullptr;
  // The device link for the connection menu and its dialogs; none: the
  // menu says that the link is not available.
  qel::CLiaison* liaison = nullptr;
  // Where the live pages read the cabinet's values; nullptr: the link's
  // live copy (the screenshots show a recorded block).
  const qel::LiveSource* live = nullptr;
};

} // namespace qelgui
