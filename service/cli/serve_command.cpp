#include "cli/serve_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <thread>

#include "api/service_api.h"
#include "api/share_sweeper.h"
#include "cli/listen_address.h"
#include "cli/store_place.h"
#include "http/origins.h"
#include "http/server.h"

namespace qv::service {
namespace {

const OptionSpec kServeOptions{
    {"--listen", "--data", "--db", "--updates", "--allow-origin", "--public-url", "--tls-cert", "--tls-key",
     "--log", "--threads", "--account-rate", "--account-burst", "--failure-rate", "--failure-burst",
     "--link-rate", "--link-burst", "--receipt-key"},
    {"--allow-origin"},
    {},
    0};

// How often expired links lose their payload and old ones go.
constexpr std::chrono::seconds kSweepEvery{600};

// The desktop host's own address: its pages call from there.
constexpr const char* kDesktopOrigin = "http://127.0.0.1:47915";

std::vector<std::string> allowedOrigins(const Options& options) {
  std::vector<std::string> origins;
  std::vector<std::string> given = options.values("--allow-origin");
  if (given.empty()) given.emplace_back(kDesktopOrigin);
  for (const std::string& text : given) {
    auto origin = originOf(text);
    if (!origin)
      throw UsageError("--allow-origin takes an address such as https://app.example.com, not " + text + ".");
    origins.push_back(*origin);
  }
  if (auto url = options.value("--public-url")) {
    auto origin = originOf(*url);
    if (!origin)
      throw UsageError("--public-url takes the service's own http or https address, not " + *url + ".");
    origins.push_back(*origin);
  }
  return origins;
}

std::optional<TlsFiles> tlsFiles(const Options& options) {
  auto certificate = options.value("--tls-cert");
  auto key = options.value("--tls-key");
  if (!certificate && !key) return std::nullopt;
  if (!certificate || !key) throw UsageError("--tls-cert and --tls-key go together.");
  return TlsFiles{*certificate, *key};
}

RateLimits rateLimits(const Options& options) {
  RateLimits limits;
  limits.accountPerSecond = options.positive("--account-rate").value_or(limits.accountPerSecond);
  limits.accountBurst = options.positive("--account-burst").value_or(limits.accountBurst);
  limits.failurePerSecond = options.positive("--failure-rate").value_or(limits.failurePerSecond);
  limits.failureBurst = options.positive("--failure-burst").value_or(limits.failureBurst);
  limits.linkPerSecond = options.positive("--link-rate").value_or(limits.linkPerSecond);
  limits.linkBurst = options.positive("--link-burst").value_or(limits.linkBurst);
  return limits;
}

int threadCount(const Options& options) {
  if (auto given = options.positive("--threads")) return static_cast<int>(*given);
  return std::max(2, static_cast<int>(std::thread::hardware_concurrency()));
}

// --receipt-key, else receipt-key.pem in the data folder, made on the first
// start. Several processes behind one address share one key through the
// option.
ReceiptKey receiptKey(const Options& options) {
  if (auto file = options.value("--receipt-key")) return ReceiptKey::load(*file, false);
  return ReceiptKey::load(dataFolder(options) / "receipt-key.pem", true);
}

std::string publicUrl(const Options& options, const std::string& listening) {
  std::string url = options.value("--public-url").value_or(listening);
  while (url.ends_with('/')) url.pop_back();
  return url;
}

int openLog(const Options& options) {
  auto file = options.value("--log");
  if (!file) return STDERR_FILENO;
  int fd = ::open(file->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("The log file " + *file + " cannot be opened.");
  return fd;
}

}  // namespace

int serveCommand(const std::vector<std::string>& args) {
  Options options = Options::parse(args, kServeOptions);
  ListenAddress listen = parseListenAddress(options.value("--listen").value_or("127.0.0.1:47916"));
  AllowedOrigins origins(allowedOrigins(options));
  ServerSettings settings{listen.host, listen.port, tlsFiles(options), threadCount(options)};
  RateLimits limits = rateLimits(options);
  std::filesystem::path updates =
      options.value("--updates").value_or((dataFolder(options) / "desktop").string());
  AccessLog log(openLog(options));

  std::signal(SIGPIPE, SIG_IGN);
  auto store = openMigratedStore(options);
  ReceiptKey receipts = receiptKey(options);
  // Made once the port is known, before the server answers anything.
  std::optional<ServiceApi> api;
  Server server(
      settings,
      [&](const Request& request) {
        Answer answer =
            request.method == "OPTIONS" ? origins.preflight(request.origin) : api->answer(request);
        origins.addHeaders(answer, request.origin);
        return answer;
      },
      log);
  std::string host = listen.host.find(':') == std::string::npos ? listen.host : "[" + listen.host + "]";
  std::string listening =
      std::string(settings.tls ? "https" : "http") + "://" + host + ":" + std::to_string(server.port());
  api.emplace(*store, updates, limits, receipts, publicUrl(options, listening));
  ShareSweeper sweeper(*store, kSweepEvery);
  std::cout << "quorvane-service listening on " << listening << std::endl;
  server.run();
  store->close();
  std::cout << "quorvane-service stopped." << std::endl;
  return 0;
}

}  // namespace qv::service
