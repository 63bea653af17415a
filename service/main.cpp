// quorvane-service: the account service (serve, account, migrate).
#include <iostream>
#include <string>
#include <vector>

#include "cli/account_commands.h"
#include "cli/options.h"
#include "cli/serve_command.h"
#include "cli/store_place.h"
#include "cli/usage.h"

namespace {

using namespace qv::service;

int migrate(const std::vector<std::string>& args) {
  Options options = Options::parse(args, {{"--data", "--db"}, {}, {}, 0});
  int applied = 0;
  // The number of migrations applied comes back through the pointer.
  openMigratedStore(options, &applied);
  // Picks the plural by count: 1 gives "Applied 1 migration.", 3 gives "Applied 3 migrations.".
  std::cout << (applied == 0
                    ? "The store is up to date."
                    : "Applied " + std::to_string(applied) + (applied == 1 ? " migration." : " migrations."))
            << "\n";
  return 0;
}

int run(const std::string& command, const std::vector<std::string>& args) {
  if (command == "serve") return serveCommand(args);
  if (command == "account") return accountCommand(args);
  // Every other command reaches migrate, since main only lets through commands that have a usage
  // text.
  return migrate(args);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args.front() == "--help" || args.front() == "-h" || args.front() == "help") {
    (args.empty() ? std::cerr : std::cout) << usageOf("");
    return args.empty() ? 2 : 0;
  }
  std::string command = args.front();
  args.erase(args.begin());
  // An empty usage text marks an unknown command.
  if (usageOf(command).empty()) {
    std::cerr << "quorvane-service: unknown command " << command << " (see quorvane-service --help).\n";
    return 2;
  }
  // --help anywhere among a command's arguments prints its usage instead of running it.
  for (const auto& arg : args)
    if (arg == "--help" || arg == "-h") {
      std::cout << usageOf(command);
      return 0;
    }
  try {
    return run(command, args);
  } catch (const UsageError& e) {
    std::cerr << "quorvane-service " << command << ": " << e.what() << " (see quorvane-service " << command
              << " --help)\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "quorvane-service " << command << ": " << e.what() << "\n";
    return 1;
  }
}
