// qelctl: the QEL configuration tool from the command line.
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>

#include "Command.h"

namespace {

void PrintUsage() {
  std::printf("Utilisation : qelctl COMMANDE [ARGUMENTS]\n\nCommandes :\n");
  auto commands = qelctl::Commands();
  std::sort(commands.begin(), commands.end(),
            [](const auto& a, const auto& b) { return std::strcmp(a.name, b.name) < 0; });
  for (const auto& c : commands)
    std::printf("  %s\n      %s\n", c.usage, c.summary);
  std::printf("\nqelctl COMMANDE --help donne le détail d'une commande.\n");
}

} // namespace

int main(int argc, char** argv) {
  // Numbers typed on the command line follow the user's locale, as in the
  // application (decimal comma under a French locale).
  std::setlocale(LC_ALL, "");
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
    PrintUsage();
    return argc < 2 ? 2 : 0;
  }
  const qelctl::Args args(argv + 2, argv + argc);
  for (const auto& c : qelctl::Commands()) {
    if (std::strcmp(c.name, argv[1]) == 0) {
      if (qelctl::HasFlag(args, "--help")) {
        std::printf("Utilisation : qelctl %s\n%s\n", c.usage, c.summary);
        return 0;
      }
      return c.run(args);
    }
  }
  return qelctl::Fail(std::string("commande inconnue « ") + argv[1] +
                          " ». qelctl --help donne la liste des commandes.",
                      2);
}
