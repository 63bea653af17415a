#include "server/http_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <thread>

#include "server/answer_request.h"

namespace qv::host {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// One connection: reads a request, answers it, and goes on while the client
// keeps the connection alive. Waiting for a request, reading it and writing
// the answer each have the time-out as their deadline.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, const Router& router, const HostClock& clock, std::uint16_t port,
          std::chrono::milliseconds timeout)
      : stream_(std::move(socket)), router_(router), clock_(clock), port_(port), timeout_(timeout) {}

  void read() {
    parser_.emplace();
    parser_->body_limit(1 << 20);
    stream_.expires_after(timeout_);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, size_t) { self->answer(ec); });
  }

 private:
  void answer(beast::error_code ec) {
    if (ec) return close();
    const auto& request = parser_->get();
    auto view = [](beast::string_view text) { return std::string_view(text.data(), text.size()); };
    auto hosts = request.equal_range(http::field::host);
    std::string_view host;
    if (hosts.first != hosts.second && std::next(hosts.first) == hosts.second)
      host = view(hosts.first->value());
    RequestHead head{view(request.method_string()), view(request.target()), host};
    Response answer = answerRequest(router_, head, port_, clock_.nowSeconds());
    bool headOnly = request.method() == http::verb::head;

    // Each body goes out in a message that holds it: a file is read as it is
    // sent, bytes made for this answer move into the message, and only
    // bytes that outlive the server (the built-in tree, the entry page) are
    // sent from where they lie. No view points into the answer, which moves.
    if (headOnly) {
      auto response = std::make_shared<http::response<http::empty_body>>();
      prepare(*response, answer, request);
      response->content_length(answer.body.size());
      return send(std::move(response));
    }
    if (answer.body.isFile()) {
      auto response = std::make_shared<http::response<http::file_body>>();
      prepare(*response, answer, request);
      beast::error_code fileError;
      response->body().reset(answer.body.takeFile(), fileError);
      if (fileError) return close();
      response->prepare_payload();
      return send(std::move(response));
    }
    if (answer.body.isOwned()) {
      auto response = std::make_shared<http::response<http::string_body>>();
      prepare(*response, answer, request);
      response->body() = answer.body.takeOwned();
      response->prepare_payload();
      return send(std::move(response));
    }
    auto response = std::make_shared<http::response<http::span_body<const char>>>();
    prepare(*response, answer, request);
    std::string_view bytes = answer.body.bytes();
    response->body() = beast::span<const char>(bytes.data(), bytes.size());
    response->prepare_payload();
    send(std::move(response));
  }

  template <class Body>
  static void prepare(http::response<Body>& response, const Response& answer,
                      const http::request<http::string_body>& request) {
    response.version(request.version());
    response.result(answer.status);
    for (const auto& [name, value] : answer.headers) response.set(name, value);
    response.keep_alive(request.keep_alive());
  }

  template <class Body>
  void send(std::shared_ptr<http::response<Body>> response) {
    stream_.expires_after(timeout_);
    http::async_write(stream_, *response,
                      [self = shared_from_this(), response](beast::error_code ec, size_t) {
                        if (ec || !response->keep_alive()) return self->close();
                        self->read();
                      });
  }

  void close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  const Router& router_;
  const HostClock& clock_;
  const std::uint16_t port_;
  const std::chrono::milliseconds timeout_;
};

class BeastServer final : public HttpServer {
 public:
  BeastServer() : acceptor_(io_), retry_(io_) {}

  ~BeastServer() override {
    io_.stop();
    if (thread_.joinable()) thread_.join();
  }

  bool bind(std::uint16_t port) {
    beast::error_code ec;
    acceptor_.open(tcp::v4(), ec);
#ifndef _WIN32
    // On Linux this only lets a restarted host bind past connections still
    // closing; on Windows the same option would let two programs share the
    // port, so it stays off there.
    if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
#endif
    if (!ec) acceptor_.bind(tcp::endpoint(asio::ip::address_v4::loopback(), port), ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (!ec) port_ = acceptor_.local_endpoint(ec).port();
    return !ec;
  }

  std::uint16_t port() const override {
    return port_;
  }

  void start(const Router& router, const HostClock& clock) override {
    router_ = &router;
    clock_ = &clock;
    timeout_ = std::chrono::milliseconds(clock.scaledMillis(kConnectionTimeoutMillis));
    accept();
    thread_ = std::thread([this] { io_.run(); });
  }

 private:
  void accept() {
    acceptor_.async_accept([this](beast::error_code ec, tcp::socket socket) {
      if (!ec) {
        std::make_shared<Session>(std::move(socket), *router_, *clock_, port_, timeout_)->read();
        return accept();
      }
      // Out of file handles, or another failure that would come back at once:
      // wait for connections to close instead of trying again in a busy loop.
      retry_.expires_after(std::chrono::milliseconds(100));
      retry_.async_wait([this](beast::error_code) { accept(); });
    });
  }

  asio::io_context io_{1};
  tcp::acceptor acceptor_;
  asio::steady_timer retry_;
  std::thread thread_;
  std::uint16_t port_ = 0;
  const Router* router_ = nullptr;
  const HostClock* clock_ = nullptr;
  std::chrono::milliseconds timeout_{};
};

}  // namespace

std::unique_ptr<HttpServer> HttpServer::listen(std::uint16_t port) {
  auto server = std::make_unique<BeastServer>();
  if (!server->bind(port)) return nullptr;
  return server;
}

}  // namespace qv::host
