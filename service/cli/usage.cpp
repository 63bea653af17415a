#include "cli/usage.h"

#include <string>

namespace qv::service {
namespace {

constexpr std::string_view kProgram = R"(Usage: quorvane-service COMMAND [OPTIONS]

The Quorvane account service.

Commands:
  serve     answer calls over HTTP (migrates the store first)
  account   create, list, switch off and re-key company accounts
  migrate   apply the store's schema migrations

quorvane-service COMMAND --help tells more.
)";

constexpr std::string_view kStore = R"(
  --data DIR        the data folder (default: $XDG_DATA_HOME/quorvane-service,
                    else ~/.local/share/quorvane-service)
  --db URL          sqlite (default: service.db in the data folder) or
                    postgres://USER:PASSWORD@HOST/DATABASE
)";

constexpr std::string_view kServe = R"(Usage: quorvane-service serve [OPTIONS]

Answers calls until SIGTERM or SIGINT, then finishes the requests in flight
and exits. Writes one JSON line per request to standard error (or --log).

  --listen HOST:PORT     where to listen (default 127.0.0.1:47916; port 0: any)
  --public-url URL       the service's own address (links sent to customers
                         start with it); its origin may call it
  --allow-origin URL     an origin whose pages may call the service; repeat for
                         more (default http://127.0.0.1:47915, the desktop host)
  --updates DIR          the folder quorvane-publish writes, served under
                         /desktop/ (default: DATA/desktop)
  --tls-cert FILE        serve HTTPS with this PEM certificate chain ...
  --tls-key FILE         ... and this PEM key (both or neither; behind a
                         reverse proxy, leave TLS to the proxy)
  --log FILE             append the access log here instead
  --threads N            threads answering calls (default: one per processor,
                         at least 2)
  --account-rate N       calls a second one account may make (default 50) ...
  --account-burst N      ... in bursts of up to N (default 200)
  --failure-rate N       failed sign-ins a second from one address (default 1) ...
  --failure-burst N      ... in bursts of up to N (default 30)
  --link-rate N          link calls a second from one address (default 10) ...
  --link-burst N         ... in bursts of up to N (default 100)
  --receipt-key FILE     the Ed25519 PEM key (0600) that signs signature
                         receipts (default: DATA/receipt-key.pem, made on the
                         first start); give every process behind one address
                         the same one
)";

constexpr std::string_view kAccount = R"(Usage: quorvane-service account COMMAND [OPTIONS]

  create --name NAME   make a company account; prints its id and key once
  list                 every account: id, on or off, created, name
  disable ID           switch an account off: its key is refused from now on
  rotate ID            give an account a new key (printed once); the old one
                       stops working
  devices ID           the devices that have called with the account

  --json               print JSON instead
)";

constexpr std::string_view kMigrate = R"(Usage: quorvane-service migrate [OPTIONS]

Applies the numbered schema migrations the store lacks (serve does this at
start too).
)";

}  // namespace

std::string_view usageOf(std::string_view command) {
  static const std::string serve = std::string(kServe) + std::string(kStore.substr(1));
  static const std::string account = std::string(kAccount) + std::string(kStore.substr(1));
  static const std::string migrate = std::string(kMigrate) + std::string(kStore);
  if (command.empty()) return kProgram;
  if (command == "serve") return serve;
  if (command == "account") return account;
  if (command == "migrate") return migrate;
  return {};
}

}  // namespace qv::service
