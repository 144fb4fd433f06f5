#pragma once
// qelctl's connection to a cabinet, made through the link exactly as the
// application's pages use it: --tcp HOST[:PORT], --serial COMn or
// --modem NUMBER (the modem on COM1, or on the port given by --serial),
// then --slave N, or the only cabinet found, or a numbered choice on the
// terminal. --last N ends the search after slave N (default 247).
// The connection files of the application are neither read nor written.
#include <functional>
#include <memory>
#include <string>

#include "Command.h"
#include "link/ConsoleLinkWindows.h"
#include "link/Liaison.h"

namespace qelctl {

// Options taking a value, for Positionals().
extern const std::vector<std::string> kLinkOptions;
inline constexpr const char* kLinkUsage =
    "(--tcp HÔTE[:PORT] | --serial COMn | --modem NUMÉRO) [--slave N] [--last N]";

class LinkSession {
public:
  LinkSession();
  ~LinkSession();
  // Connects and selects a cabinet; false with a message printed.
  bool Open(const Args& args, bool selectCabinet = true);
  qel::CLiaison& link() { return *link_; }
  qel::ConfigRecord& record() { return record_; }
  const std::string& error() const { return error_; }

private:
  bool Fail(const std::string& message);
  qel::ConfigRecord record_{};
  qel::ConsoleLinkWindows windows_;
  std::unique_ptr<qel::CLiaison> link_;
  std::string error_;
};

// Runs `transfer`, printing a progress line when it lasts over a second.
bool Timed(const char* what, const std::function<bool()>& transfer);

} // namespace qelctl
