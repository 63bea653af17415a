#include "cli/account_commands.h"

#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>

#include "api/call_body.h"
#include "api/secrets.h"
#include "cli/store_place.h"

namespace qv::service {
namespace {

const OptionSpec kStoreOptions{{"--data", "--db"}, {}, {"--json"}, 0};

OptionSpec withArguments(OptionSpec spec, size_t arguments) {
  spec.arguments = arguments;
  return spec;
}

std::string utcText(std::int64_t seconds) {
  std::time_t t = seconds;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &tm);
  return text;
}

void printKey(const Options& options, const Account& account, const std::string& key) {
  if (options.has("--json")) {
    std::cout << jsonText({{"company", account.id}, {"name", account.name}, {"key", key}}) << "\n";
    return;
  }
  std::cout << "Company id:  " << account.id << "\n"
            << "Account key: " << key << "\n"
            << "The key is shown only this once: keep it somewhere safe.\n";
}

int create(const std::vector<std::string>& args) {
  OptionSpec spec = kStoreOptions;
  spec.valued.insert("--name");
  Options options = Options::parse(args, spec);
  std::string name = options.value("--name").value_or("");
  if (name.empty()) throw UsageError("--name is needed: the company's name.");
  auto store = openMigratedStore(options);
  std::string key = newAccountKey();
  printKey(options, store->createAccount(name, keyHash(key)), key);
  return 0;
}

int list(const std::vector<std::string>& args) {
  Options options = Options::parse(args, kStoreOptions);
  auto accounts = openMigratedStore(options)->accounts();
  if (options.has("--json")) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& a : accounts)
      out.push_back({{"company", a.id}, {"name", a.name}, {"disabled", a.disabled}, {"created", a.created}});
    std::cout << jsonText(out) << "\n";
    return 0;
  }
  if (accounts.empty()) std::cout << "No accounts yet: make one with quorvane-service account create.\n";
  for (const auto& a : accounts)
    std::cout << a.id << "  " << (a.disabled ? "off" : "on ") << "  " << utcText(a.created) << "  " << a.name
              << "\n";
  return 0;
}

// The account named by the one argument; exit 1 with a sentence when there
// is none.
int noSuchAccount(const std::string& id) {
  std::cerr << "quorvane-service: there is no account " << id << ".\n";
  return 1;
}

int disable(const std::vector<std::string>& args) {
  Options options = Options::parse(args, withArguments(kStoreOptions, 1));
  const std::string& id = options.arguments().front();
  if (!openMigratedStore(options)->disableAccount(id)) return noSuchAccount(id);
  if (options.has("--json")) {
    std::cout << jsonText({{"company", id}, {"disabled", true}}) << "\n";
  } else {
    std::cout << "Account " << id << " is switched off.\n";
  }
  return 0;
}

int rotate(const std::vector<std::string>& args) {
  Options options = Options::parse(args, withArguments(kStoreOptions, 1));
  const std::string& id = options.arguments().front();
  auto store = openMigratedStore(options);
  std::string key = newAccountKey();
  if (!store->setKeyHash(id, keyHash(key))) return noSuchAccount(id);
  for (const auto& account : store->accounts())
    if (account.id == id) printKey(options, account, key);
  return 0;
}

int devices(const std::vector<std::string>& args) {
  Options options = Options::parse(args, withArguments(kStoreOptions, 1));
  const std::string& id = options.arguments().front();
  auto store = openMigratedStore(options);
  bool known = false;
  for (const auto& account : store->accounts()) known = known || account.id == id;
  if (!known) return noSuchAccount(id);
  auto list = store->devices(id);
  if (options.has("--json")) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& d : list)
      out.push_back({{"device", d.id}, {"firstSeen", d.firstSeen}, {"lastSeen", d.lastSeen}});
    std::cout << jsonText(out) << "\n";
    return 0;
  }
  if (list.empty()) std::cout << "No device has called with this account yet.\n";
  for (const auto& d : list)
    std::cout << d.id << "  first " << utcText(d.firstSeen / 1000) << "  last " << utcText(d.lastSeen / 1000)
              << "\n";
  return 0;
}

}  // namespace

int accountCommand(const std::vector<std::string>& args) {
  if (args.empty()) throw UsageError("Name what to do: create, list, disable, rotate or devices.");
  std::vector<std::string> rest(args.begin() + 1, args.end());
  const std::string& what = args.front();
  if (what == "create") return create(rest);
  if (what == "list") return list(rest);
  if (what == "disable") return disable(rest);
  if (what == "rotate") return rotate(rest);
  if (what == "devices") return devices(rest);
  throw UsageError("Unknown account command " + what + ".");
}

}  // namespace qv::service
