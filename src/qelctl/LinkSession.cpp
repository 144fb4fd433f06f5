/*
 * Turns command-line options into a running link to one cabinet. Open validates the line options,
 * fills ConnParams and a copy of the driver settings, and creates and starts a CLiaison whose
 * driver is built from those settings. It then polls the link's atomic flags, which the poll
 * thread updates, until the search ends or the given slave is selected. Next it lets the user pick
 * a cabinet if several answered, and waits for communication. The destructor stops and destroys
 * the link. Timed runs a transfer on the calling thread while a second thread prints elapsed time.
 */
#include "LinkSession.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unistd.h>

#include "driver/DriverSettings.h"
#include "link/ConnectionDialogs.h"
#include "link/DeviceListModel.h"
#include "platform/SerialDevices.h"
#include "resources/Strings.h"

namespace qelctl {
namespace {

using Clock = std::chrono::steady_clock;

// Checks the condition every 20 ms. It returns false only once the deadline has passed with the
// condition still false.
bool WaitUntil(const std::function<bool()>& condition, int seconds) {
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  while (!condition()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Accepts only a whole decimal number in [low, high]. Empty text, trailing characters such as
// "12x", or "248" with high 247 all fail and leave out untouched.
bool ParseNumber(const std::string& text, int low, int high, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < low || v > high) return false;
  out = static_cast<int>(v);
  return true;
}

} // namespace

// These options take a value, so Positionals skips the value that follows each of them.
const std::vector<std::string> kLinkOptions = {"--tcp", "--serial", "--modem", "--slave", "--last"};

LinkSession::LinkSession() = default;

// Stop comes before Destroy. Nothing is done when Open never got as far as creating the link.
LinkSession::~LinkSession() {
  if (link_) {
    link_->Stop();
    link_->Destroy();
  }
}

// Keeps the message for error() and prints it through the shared Fail. Returning false lets Open
// write "return Fail(...)".
bool LinkSession::Fail(const std::string& message) {
  error_ = message;
  qelctl::Fail(message);
  return false;
}

bool LinkSession::Open(const Args& args, bool selectCabinet) {
  const std::string* tcp = OptionValue(args, "--tcp");
  const std::string* serial = OptionValue(args, "--serial");
  const std::string* modem = OptionValue(args, "--modem");
  const std::string* slaveText = OptionValue(args, "--slave");
  const std::string* lastText = OptionValue(args, "--last");
  // Counts the lines asked for: tcp, serial without modem, and modem. Serial together with modem
  // counts once, because the serial option then names the modem's port. For example, --modem N
  // --serial COM2 gives 0+0+1 = 1 and is accepted, while --tcp with --modem gives 2 and is
  // rejected.
  if ((tcp != nullptr) + (serial != nullptr && modem == nullptr) + (modem != nullptr) != 1 ||
      (tcp && serial))
    return Fail("indiquez une ligne : --tcp HÔTE[:PORT], --serial COMn|PÉRIPHÉRIQUE ou --modem NUMÉRO.");
  // A slave of 0 means no --slave was given. The search bound defaults to 247, the highest address
  // accepted.
  int slave = 0, last = 247;
  if (slaveText && !ParseNumber(*slaveText, 1, 247, slave))
    return Fail("--slave : numéro d'esclave entre 1 et 247 attendu.");
  if (lastText && !ParseNumber(*lastText, 1, 247, last))
    return Fail("--last : numéro d'esclave entre 1 et 247 attendu.");

  qel::driver::DriverSettings driverSettings = qel::driver::LoadDriverSettings();
  qel::ConnParams params;
  qel::SetDefaultConnParams(params);
  // Serial is the kind used unless --tcp or --modem sets another.
  int kind = qel::kKindSerial;
  if (tcp) {
    std::string host = *tcp;
    // A port after ':' replaces the driver's TCP port setting, and only the part before the colon
    // is parsed as an IPv4 address.
    const size_t colon = host.find(':');
    if (colon != std::string::npos) {
      int port = 0;
      if (!ParseNumber(host.substr(colon + 1), 1, 65535, port))
        return Fail("--tcp : port incorrect dans « " + *tcp + " ».");
      driverSettings.tcpPort = port; // the driver address has no port
      host.resize(colon);
    }
    if (!qel::ParseIpAddress(host, params.ip))
      return Fail("--tcp : adresse IPv4 attendue (a.b.c.d), pas « " + host + " ».");
    kind = qel::kKindIP;
  }
  if (serial) {
    const auto target = qel::ParseSerialTarget(*serial);
    if (!target)
      return Fail("--serial : port COMn ou chemin d'un périphérique (/dev/ttyUSB0) attendu.");
    int com = target->com;
    if (!target->device.empty()) {
      // A device named directly stands for COM1 of this run only.
      com = 1;
      driverSettings.comDevice = [device = target->device](int) { return device; };
    }
    // The COM number goes into both the serial and the modem parameters, so --serial also picks
    // the port the modem uses.
    params.serial.com = static_cast<uint8_t>(com);
    params.modem.com = static_cast<uint8_t>(com);
  }
  if (modem) {
    const std::string number = qel::NormalisePhoneNumber(*modem);
    // An empty normalised number means the text given is not a usable phone number.
    if (number.empty()) return Fail(qel::LoadString(qel::res::kLinkBadPhoneNumber));
    qel::SetFieldText(params.modem.phone, sizeof params.modem.phone, number);
    kind = qel::kKindModem;
  }

  qel::LinkOptions options;
  options.persist = false;
  // The factory captures its own copy of driverSettings, including any port or device override
  // made above.
  options.makeDriver = [driverSettings]() -> std::unique_ptr<qel::LinkDriver> {
    return std::make_unique<qel::DriverLink>(driverSettings);
  };
  link_ = std::make_unique<qel::CLiaison>(record_, options);
  link_->Create();
  link_->SetConnParams(params);
  // The console windows are wired to the link before Start.
  windows_.SetLink(link_.get());
  windows_.SetLastSlave(last);
  windows_.SetVerbose(isatty(2) != 0);
  link_->SetWindows(&windows_);
  if (!link_->Start()) return Fail("impossible de démarrer la liaison.");
  // A requested slave is handed over only after the link has started.
  if (slave != 0) link_->SetPendingSlave(slave);
  // Clears searchDone before waiting, so the wait cannot succeed on a flag already set.
  link_->searchDone.store(0);
  // For TCP or modem, resets currentKind and requests the new kind. For serial, no request is
  // made.
  if (kind != qel::kKindSerial) {
    link_->currentKind.store(0);
    link_->requestedKind.store(kind);
  }
  // The connection and its search run on the poll thread.
  const int searchLimit = kind == qel::kKindModem ? 120 : 600;
  // A given slave is taken without a search.
  if (!WaitUntil(
          [&] {
            // With a given slave, waits until that slave is selected. Otherwise it waits until the
            // search is done and probeSlave is back to 0.
            return slave != 0 ? link_->selectedSlave.load() == slave
                              : link_->searchDone.load() && link_->probeSlave.load() == 0;
          },
          searchLimit))
    return Fail("la recherche des armoires n'a pas abouti.");
  // Blanks the terminal's progress line by overwriting 40 columns and returning to column 0.
  if (isatty(2)) std::fprintf(stderr, "\r%40s\r", "");
  // Callers that do not need a cabinet stop once the search is over.
  if (!selectCabinet) return true;
  if (slave == 0) {
    // One cabinet found is taken directly (index 0). Several cabinets need an interactive stdin;
    // otherwise the user must use --slave.
    qel::DeviceListModel model(*link_);
    model.Tick();
    const auto& lines = model.Lines();
    if (lines.empty()) return Fail("aucune armoire trouvée sur la ligne.");
    int index = 0;
    if (lines.size() > 1) {
      if (!isatty(0))
        return Fail("plusieurs armoires trouvées : choisissez-en une avec --slave N.");
      for (size_t i = 0; i < lines.size(); ++i)
        std::printf("%zu. %s\n", i + 1, lines[i].c_str());
      std::printf("Armoire (1..%zu) : ", lines.size());
      std::fflush(stdout);
      char answer[32] = {};
      // Strips CR/LF before parsing the answer, then converts it to a 0-based index. For example,
      // "2\n" with three lines gives 2, so index 1.
      if (!std::fgets(answer, sizeof answer, stdin) ||
          !ParseNumber(std::string(answer, strcspn(answer, "\r\n")), 1,
                       static_cast<int>(lines.size()), index))
        return Fail("choix incorrect.");
      --index;
    }
    model.ConnectTo(model.SlaveOfLine(index));
  }
  // Runs for both a given and a chosen slave, and allows the cabinet up to 30 s to answer.
  if (!WaitUntil([&] { return link_->IsCommOK(); }, 30)) return Fail("l'armoire ne répond pas.");
  return true;
}

// The progress thread wakes every 100 ms. From the tenth tick (1 s) it prints on every fifth tick,
// so every 500 ms, on the same line. done is set after the transfer, and the thread is joined
// before the locals it references go away. The final summary appears only when the transfer took
// over a second.
bool Timed(const char* what, const std::function<bool()>& transfer) {
  std::atomic<bool> done{false};
  const auto start = Clock::now();
  std::thread progress([&] {
    int ticks = 0;
    while (!done.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (++ticks >= 10 && ticks % 5 == 0 && !done.load()) {
        std::fprintf(stderr, "\r%s... %.1f s", what,
                     std::chrono::duration<double>(Clock::now() - start).count());
        std::fflush(stderr);
      }
    }
  });
  const bool ok = transfer();
  done.store(true);
  progress.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (seconds > 1.0)
    std::fprintf(stderr, "\r%s : %s en %.1f s\n", what, ok ? "terminé" : "échec", seconds);
  return ok;
}

} // namespace qelctl
