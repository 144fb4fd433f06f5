/*
 * Holds a list of commands that CommandRegistration objects fill, plus helpers that read flags,
 * option values and positional arguments from an argument list.
 */
#include "Command.h"

#include <cstdio>

namespace qelctl {
namespace {

std::vector<Command>& Table() {
  // The function-local static is created on first use, so registrations from static objects in
  // other files find the table ready whatever their initialisation order.
  static std::vector<Command> table;
  return table;
}

} // namespace

const std::vector<Command>& Commands() {
  return Table();
}

CommandRegistration::CommandRegistration(const Command& c) {
  Table().push_back(c);
}

int Fail(const std::string& message, int status) {
  std::fprintf(stderr, "qelctl : %s\n", message.c_str());
  return status;
}

bool HasFlag(const Args& args, const char* flag) {
  for (const auto& a : args)
    if (a == flag) return true;
  return false;
}

const std::string* OptionValue(const Args& args, const char* option) {
  // Stopping at i + 1 < size means an option given as the last argument has no value and yields
  // nullptr. The pointer points into args and is valid only while args is.
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == option) return &args[i + 1];
  return nullptr;
}

std::vector<std::string> Positionals(const Args& args, const std::vector<std::string>& valued) {
  std::vector<std::string> out;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Any argument starting with "--" is dropped, and a listed valued option drops the next
    // argument too. For example, {"a", "--out", "f", "b"} with valued {"--out"} gives {"a", "b"}.
    if (a.rfind("--", 0) == 0) {
      for (const auto& v : valued)
        if (a == v) {
          ++i;
          break;
        }
      continue;
    }
    out.push_back(a);
  }
  return out;
}

} // namespace qelctl
