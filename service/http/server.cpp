/*
 * Implements Server behind a pointer to Impl. The constructor loads TLS and binds the listening
 * socket. run() serves on one io_context shared by a pool of threads, accepting connections in a
 * loop. Each accepted socket gets its own strand and a Session that shares the Connections state.
 * SIGINT or SIGTERM closes the acceptor and asks every live session to close when idle, and run
 * returns once the io_context has nothing left to run.
 */
#include "http/server.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <csignal>
#include <stdexcept>
#include <thread>
#include <vector>

#include "http/session.h"

namespace qv::service {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

class Server::Impl {
 public:
  Impl(const ServerSettings& settings, Respond respond, const AccessLog& log)
      : acceptor_(io_),
        retry_(io_),
        signals_(io_, SIGINT, SIGTERM),
        connections_(std::move(respond), log),
        threads_(std::max(1, settings.threads)) {
    // TLS loads before binding, so a bad certificate or key throws before the port is taken.
    if (settings.tls) loadTls(*settings.tls);
    beast::error_code ec;
    // A host name such as "localhost" is refused, not resolved, since only a literal parses.
    auto address = asio::ip::make_address(settings.address, ec);
    if (ec)
      throw std::runtime_error("The address to listen on, " + settings.address + ", is not an IP address.");
    tcp::endpoint endpoint(address, settings.port);
    acceptor_.open(endpoint.protocol(), ec);
    // Lets a restarted service bind past connections of the last one that
    // are still closing.
    if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
    // Each step runs only if all before it succeeded, so ec holds the first failure for the
    // message.
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    // With port 0 the system picks a free port; local_endpoint reports the one actually bound.
    if (!ec) port_ = acceptor_.local_endpoint(ec).port();
    if (ec)
      throw std::runtime_error("Cannot listen on " + settings.address + ":" + std::to_string(settings.port) +
                               ": " + ec.message() + ".");
  }

  std::uint16_t port() const { return port_; }

  void run() {
    // Only a delivered signal stops the server; a wait that ends with an error does nothing.
    signals_.async_wait([this](beast::error_code ec, int) {
      if (!ec) stop();
    });
    accept();
    std::vector<std::thread> pool;
    // The calling thread is one of the threads_ running io_, so threads_ = 2 starts one extra
    // thread.
    for (int i = 1; i < threads_; ++i) pool.emplace_back([this] { io_.run(); });
    io_.run();
    for (auto& thread : pool) thread.join();
  }

 private:
  void loadTls(const TlsFiles& files) {
    tls_.emplace(ssl::context::tls_server);
    tls_->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                      ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
    beast::error_code ec;
    tls_->use_certificate_chain_file(files.certificate.string(), ec);
    if (ec)
      throw std::runtime_error("The TLS certificate " + files.certificate.string() + " cannot be read.");
    tls_->use_private_key_file(files.key.string(), ssl::context::pem, ec);
    if (ec)
      throw std::runtime_error("The TLS key " + files.key.string() + " cannot be read or does not match.");
  }

  void accept() {
    // A fresh strand per socket keeps each session's handlers from running at the same time, even
    // with several threads.
    acceptor_.async_accept(asio::make_strand(io_), [this](beast::error_code ec, tcp::socket socket) {
      // After stop() closes the acceptor, the aborted accept ends here without accepting again.
      if (!acceptor_.is_open()) return;
      if (!ec) {
        // Turns off Nagle's delay so small answers leave at once; a failure here is ignored and
        // the connection is served anyway.
        socket.set_option(tcp::no_delay(true), ec);
        if (tls_) {
          using TlsStream = beast::ssl_stream<beast::tcp_stream>;
          // The session keeps itself alive through the shared pointers its handlers capture; this
          // one is dropped right after start().
          std::make_shared<Session<TlsStream>>(TlsStream(beast::tcp_stream(std::move(socket)), *tls_),
                                               connections_)
              ->start();
        } else {
          std::make_shared<Session<beast::tcp_stream>>(beast::tcp_stream(std::move(socket)), connections_)
              ->start();
        }
        return accept();
      }
      // Out of file handles, or another failure that would come back at once:
      // wait for connections to close instead of trying again in a busy loop.
      retry_.expires_after(std::chrono::milliseconds(100));
      // A wait cancelled by stop() does not resume accepting.
      retry_.async_wait([this](beast::error_code waitError) {
        if (!waitError) accept();
      });
    });
  }

  void stop() {
    beast::error_code ignored;
    // Closing the acceptor and cancelling the retry timer ends the accept loop, so io_.run() can
    // return once the sessions finish.
    acceptor_.close(ignored);
    retry_.cancel();
    connections_.stop();
  }

  asio::io_context io_;
  tcp::acceptor acceptor_;
  asio::steady_timer retry_;
  asio::signal_set signals_;
  // Empty means plain HTTP.
  std::optional<ssl::context> tls_;
  Connections connections_;
  int threads_;
  std::uint16_t port_ = 0;
};

Server::Server(const ServerSettings& settings, Respond respond, const AccessLog& log)
    : impl_(std::make_unique<Impl>(settings, std::move(respond), log)) {}

// Defined here, where Impl is complete, so the unique_ptr can destroy it.
Server::~Server() = default;

std::uint16_t Server::port() const {
  return impl_->port();
}

void Server::run() {
  impl_->run();
}

}  // namespace qv::service
