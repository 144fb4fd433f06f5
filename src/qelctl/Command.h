#pragma once
// qelctl's command table. A command lives in its own cmd_<name>.cpp and
// registers itself with a static CommandRegistration.
#include <string>
#include <vector>

namespace qelctl {

using Args = std::vector<std::string>; // arguments after the command name

struct Command {
  const char* name;
  const char* usage;   // French, one line: "show FICHIER.qel [--json]"
  const char* summary; // French, one line
  int (*run)(const Args& args);
};

const std::vector<Command>& Commands();

struct CommandRegistration {
  explicit CommandRegistration(const Command& c);
};

// Error reporting shared by the commands: prints "qelctl: <message>" on
// stderr (UTF-8) and returns the exit status to use.
int Fail(const std::string& message, int status = 1);

// Small option helpers: "--name value" pairs and flags.
bool HasFlag(const Args& args, const char* flag);
// Value after `option`, or nullptr; sets `missing` when the option is the
// last argument.
const std::string* OptionValue(const Args& args, const char* option);
// Positional arguments (those not starting with "--" and not an option's
// value). `valued` lists the options that take a value.
std::vector<std::string> Positionals(const Args& args, const std::vector<std::string>& valued);

} // namespace qelctl
