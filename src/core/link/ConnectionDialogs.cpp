/*
 * Turns the three connection dialogs' controls into stored link parameters and back. The IP and
 * dial paths take a copy of the link's ConnParams, change only their own field and hand the copy
 * back through SetConnParams. They then raise the atomic flags that the poll thread reads. The
 * modem path only converts between a ModemBlock and the text controls. Dial then waits on
 * modemLineOpen while the poll thread works, and Cancel resets the same flags to a serial line
 * with nothing selected.
 */
#include "link/ConnectionDialogs.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "link/Liaison.h"
#include "platform/UserInterface.h"
#include "resources/Strings.h"
#include "text/Format.h"

namespace qel {

bool ParseIpAddress(const std::string& text, uint8_t ip[4]) {
  in_addr a{};
  if (inet_pton(AF_INET, text.c_str(), &a) != 1) return false;
  std::memcpy(ip, &a.s_addr, 4);
  return true;
}

void ApplyIpDialog(CLiaison& link, const uint8_t ip[4]) {
  // Working on a copy means only the four IP bytes change; the serial and modem blocks go back as
  // they were read.
  ConnParams p = link.GetConnParams();
  std::memcpy(p.ip, ip, 4);
  link.SetConnParams(p);
  link.RequestConnection(kKindIP);
}

ModemDialogState OpenModemDialog(const ModemBlock& m, const std::string& modemList,
                                 std::vector<std::string>& messages) {
  ModemDialogState s;
  // Each check either fills its control's text or appends a message, so messages arrive in the
  // order COM, speed, parity, data bits, stop bits. Flow control and the modem name never add one.
  if (m.com < 1 || m.com > 9)
    messages.push_back("Erreur de COM (Paramètres Modem)");
  else
    s.com = StrPrintf("COM%d", m.com);
  if (m.baud < 1200 || m.baud > 38400)
    messages.push_back("Erreur de Vitesse (Paramètres Modem)");
  else
    s.baud = StrPrintf("%u", m.baud);
  if (m.parity == 'E' || m.parity == 'N' || m.parity == 'O')
    s.parity = m.parity;
  else
    messages.push_back("Erreur de Parité");
  if (m.dataBits == 7 || m.dataBits == 8)
    s.dataBits = StrPrintf("%d", m.dataBits);
  else
    messages.push_back("Erreur de taille des data");
  if (m.stopBits == 1 || m.stopBits == 2)
    s.stopBits = StrPrintf("%d", m.stopBits);
  else
    messages.push_back("Erreur de Stop Bit");
  // Index 0 is a placeholder so that flowControl indexes directly; 0 or anything above 3 leaves
  // flow empty.
  static const char* const kFlow[] = {"", "NONE", "RTS", "RTS-CTS"};
  if (m.flowControl >= 1 && m.flowControl <= 3) s.flow = kFlow[m.flowControl];
  const std::string name = FieldText(m.modemName, sizeof m.modemName);
  size_t pos = 0;
  // Splits the comma-separated list into at most 10 names. For "A,B": pos 0 finds the comma at 1
  // and gives "A"; pos 2 finds npos, clamped to 3, and gives "B"; pos 4 ends the loop. A trailing
  // comma adds no empty name, and when a name repeats the last match is selected.
  while (pos < modemList.size() && s.modems.size() < 10) {
    const size_t comma = std::min(modemList.find(',', pos), modemList.size());
    s.modems.push_back(modemList.substr(pos, comma - pos));
    if (s.modems.back() == name) s.selectedModem = static_cast<int>(s.modems.size()) - 1;
    pos = comma + 1;
  }
  return s;
}

void ApplyModemDialog(const ModemDialogState& s, ModemBlock& m) {
  if (s.selectedModem >= 0 && s.selectedModem < static_cast<int>(s.modems.size()))
    SetFieldText(m.modemName, sizeof m.modemName, s.modems[s.selectedModem]);
  // "COM3" gives atoi("3") = 3. A text of three characters or fewer, such as an empty one, stores
  // 0, and empty speed or bit fields also store 0 through atoi.
  m.com = static_cast<uint8_t>(s.com.size() > 3 ? std::atoi(s.com.c_str() + 3) : 0);
  m.baud = static_cast<uint32_t>(std::atoi(s.baud.c_str()));
  m.dataBits = static_cast<uint8_t>(std::atoi(s.dataBits.c_str()));
  m.stopBits = static_cast<uint8_t>(std::atoi(s.stopBits.c_str()));
  // A parity of 0 (no button) keeps the stored parity.
  if (s.parity == 'O' || s.parity == 'E' || s.parity == 'N') m.parity = s.parity;
  // Any other text, including empty, stores 0, "none chosen".
  m.flowControl = s.flow == "NONE" ? 1 : s.flow == "RTS" ? 2 : s.flow == "RTS-CTS" ? 3 : 0;
}

std::string DialModel::StoredNumber() const {
  const ConnParams p = link_.GetConnParams();
  return FieldText(p.modem.phone, sizeof p.modem.phone);
}

bool DialModel::Dial(const std::string& number, const std::function<void()>& pump) {
  const std::string phone = NormalisePhoneNumber(number);
  // NormalisePhoneNumber returns "" for an invalid number, so nothing has been stored yet when it
  // is refused.
  if (phone.empty()) {
    ShowMessage(LoadString(res::kLinkBadPhoneNumber), MessageIcon::Warning);
    return false;
  }
  ConnParams p = link_.GetConnParams();
  SetFieldText(p.modem.phone, sizeof p.modem.phone, phone);
  link_.SetConnParams(p);
  // Asks the poll thread for a modem line. lost and cancelSearch end a running search so the new
  // kind is taken up.
  link_.requestedKind.store(kKindModem);
  link_.currentGroup.store(-1);
  link_.SetConnected(false);
  link_.lost.store(1);
  link_.cancelSearch.store(1);
  // 301 steps of 100 ms is about 30 s. A stop ends the wait early, and an opened line gets 2 s
  // more before the list is shown.
  for (int step = 0; step < 301; ++step) {
    if (link_.stopRequest.load()) break;
    if (link_.modemLineOpen.load()) {
      std::this_thread::sleep_for(std::chrono::seconds(2));
      break;
    }
    if (pump) pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Checked again after the loop, so a line that opened on the last step still counts.
  if (link_.modemLineOpen.load()) {
    link_.ShowDeviceList();
    return true;
  }
  // On failure the number stays stored and the link falls back to serial.
  link_.requestedKind.store(kKindSerial);
  return false;
}

// Unlike ResetToSerial, currentKind is left untouched here.
void DialModel::Cancel() {
  link_.currentGroup.store(-1);
  link_.requestedKind.store(kKindSerial);
  link_.SetConnected(false);
  link_.slaveChosen.store(0);
  link_.lost.store(1);
  link_.cancelSearch.store(1);
  link_.selectedSlave.store(0);
  link_.searchDone.store(0);
  link_.commOK.store(0);
  link_.retryBudget.store(-1);
}

} // namespace qel
