#include "server/http_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <thread>

namespace qv::host {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// One connection: reads a request, answers it, and goes on while the client
// keeps the connection alive.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, const Router& router, const HostClock& clock)
      : stream_(std::move(socket)), router_(router), clock_(clock) {}

  void read() {
    parser_.emplace();
    parser_->body_limit(1 << 20);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, size_t) { self->answer(ec); });
  }

 private:
  void answer(beast::error_code ec) {
    if (ec) return close();
    const auto& request = parser_->get();
    std::string_view target(request.target().data(), request.target().size());
    answer_ = router_.answer(target, clock_.nowSeconds());
    std::string_view bytes = answer_.body.bytes();
    bool head = request.method() == http::verb::head;

    response_.emplace();
    response_->version(request.version());
    response_->result(answer_.status);
    for (const auto& [name, value] : answer_.headers) response_->set(name, value);
    response_->body() =
        head ? beast::span<const char>() : beast::span<const char>(bytes.data(), bytes.size());
    response_->keep_alive(request.keep_alive());
    response_->prepare_payload();
    if (head) response_->content_length(bytes.size());
    http::async_write(stream_, *response_, [self = shared_from_this()](beast::error_code werr, size_t) {
      if (werr || !self->response_->keep_alive()) return self->close();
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
  std::optional<http::response<http::span_body<const char>>> response_;
  Response answer_;
  const Router& router_;
  const HostClock& clock_;
};

class BeastServer final : public HttpServer {
 public:
  BeastServer() : acceptor_(io_) {}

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
    return !ec;
  }

  void start(const Router& router, const HostClock& clock) override {
    router_ = &router;
    clock_ = &clock;
    accept();
    std::thread([this] { io_.run(); }).detach();
  }

 private:
  void accept() {
    acceptor_.async_accept([this](beast::error_code ec, tcp::socket socket) {
      if (!ec) std::make_shared<Session>(std::move(socket), *router_, *clock_)->read();
      accept();
    });
  }

  asio::io_context io_{1};
  tcp::acceptor acceptor_;
  const Router* router_ = nullptr;
  const HostClock* clock_ = nullptr;
};

}  // namespace

std::unique_ptr<HttpServer> HttpServer::listen(std::uint16_t port) {
  auto server = std::make_unique<BeastServer>();
  if (!server->bind(port)) return nullptr;
  return server;
}

}  // namespace qv::host
