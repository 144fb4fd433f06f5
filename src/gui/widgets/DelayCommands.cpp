/*
 * Builds four rows of caption, seconds entry and send button from one command table, and sends the
 * typed delay for the row whose button was clicked. Send checks the link, then the entry, and only
 * then calls the transfer layer under a wait cursor. Each outcome is reported in a message box,
 * or, without a link, in the entry's placeholder. Entry index, object names and table index share
 * the same order.
 */
#include "widgets/DelayCommands.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CMainFrame.h"
#include "GuiText.h"
#include "link/Liaison.h"
#include "platform/UserInterface.h"
#include "text/Numbers.h"
#include "transfer/DocumentTransfer.h"

namespace qelgui {

namespace {

// Entry i: its send command and, for modes, the mode number (0: general).
struct Command {
  int command;
  int mode;
  unsigned caption;
};
// Mode captions are consecutive resources from kDelayEntryMode1; mode 0 marks the general delay,
// which uses a different send call.
constexpr Command kCommands[4] = {{1211, 1, qel::res::kDelayEntryMode1},
                                  {1223, 2, qel::res::kDelayEntryMode1 + 1},
                                  {1221, 3, qel::res::kDelayEntryMode1 + 2},
                                  {1218, 0, qel::res::kDelayEntryGeneral}};

} // namespace

DelayCommands::DelayCommands(CMainFrame& frame, QWidget* parent) : QWidget(parent), frame_(frame) {
  setObjectName(QStringLiteral("delayCommands"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(2);
  for (int i = 0; i < 4; ++i) {
    grid->addWidget(new QLabel(Tr(kCommands[i].caption), this), i, 0);
    entries_[i] = new QLineEdit(this);
    entries_[i]->setObjectName(QStringLiteral("delayEntry%1").arg(kCommands[i].command));
    entries_[i]->setMaximumWidth(80);
    grid->addWidget(entries_[i], i, 1);
    buttons_[i] = new QPushButton(Tr(qel::res::kDelaySend), this);
    buttons_[i]->setObjectName(QStringLiteral("cmd%1").arg(kCommands[i].command));
    grid->addWidget(buttons_[i], i, 2);
    connect(buttons_[i], &QPushButton::clicked, this, [this, i] { Send(i); });
  }
}

QPushButton* DelayCommands::SendButton(int command) const {
  for (int i = 0; i < 4; ++i)
    if (kCommands[i].command == command) return buttons_[i];
  return nullptr;
}

void DelayCommands::Clear() {
  for (QLineEdit* e : entries_)
    e->clear();
}

void DelayCommands::SetCommunicating(bool communicating) {
  for (int i = 0; i < 4; ++i)
    entries_[i]->setPlaceholderText(communicating ? QString() : Tr(qel::res::kLiveNoLink));
}

void DelayCommands::Send(int index) {
  qel::CLiaison* link = frame_.Context().liaison;
  if (!link || !link->IsCommOK()) {
    // Nothing is sent: the entry says why.
    entries_[index]->clear();
    entries_[index]->setPlaceholderText(Tr(qel::res::kLiveNoLink));
    return;
  }
  const std::string text = entries_[index]->text().trimmed().toStdString();
  // An empty or malformed entry would send 0 s: refused.
  const std::optional<double> seconds = qel::ParseLocaleDouble(text);
  // Negative delays are refused too; the checked value is not what is sent, the trimmed text is.
  if (!seconds || *seconds < 0) {
    qel::ShowMessage(qel::LoadString(qel::res::kDelayBadEntry), qel::MessageIcon::Warning);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  qel::CEclairagePublicDoc& doc = frame_.Context().doc;
  const Command& c = kCommands[index];
  const bool ok = c.mode == 0 ? qel::SendDelayCommand(doc, *link, text)
                              : qel::SendModeDelay(doc, *link, c.mode, text);
  QApplication::restoreOverrideCursor();
  // All four entries are emptied after any attempt, whether it succeeded or not.
  Clear();
  qel::ShowMessage(qel::LoadString(ok ? qel::res::kDelaySent : qel::res::kDelayFailed),
                   ok ? qel::MessageIcon::Information : qel::MessageIcon::Error);
}

} // namespace qelgui
