/*
 * Runs a loopback HTTP server for tests. The constructor queues an accept and runs the io_context
 * on one background thread. Each accepted connection is served inline in the handler: one request
 * is read, its target is recorded under the mutex, the answer comes from the fixed map, and the
 * socket is shut down. The next accept is queued only afterwards, so connections are handled one
 * at a time. The destructor stops the io_context and joins the thread.
 */
#include "test_support/file_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace qv::host::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

struct FileServer::Impl {
  std::map<std::string, std::string> files;
  asio::io_context io;
  // Port 0 lets the system pick a free port; folder() reads it back from the acceptor.
  asio::ip::tcp::acceptor acceptor{io, {asio::ip::address_v4::loopback(), 0}};
  // The server thread appends to requests while the test thread copies it through requests(), so
  // both go through this mutex.
  mutable std::mutex mutex;
  std::vector<std::string> requests;
  std::thread thread;

  void serve(asio::ip::tcp::socket socket) {
    beast::error_code ec;
    beast::flat_buffer buffer;
    http::request<http::empty_body> request;
    http::read(socket, buffer, request, ec);
    if (ec) return;
    std::string path(request.target());
    {
      std::lock_guard lock(mutex);
      requests.push_back(path);
    }
    http::response<http::string_body> response;
    // The map is keyed by the full target, query included. It is written before the thread starts
    // and only read afterwards.
    auto found = files.find(path);
    response.result(found == files.end() ? http::status::not_found : http::status::ok);
    if (found != files.end()) response.body() = found->second;
    response.prepare_payload();
    http::write(socket, response, ec);
    socket.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
  }

  void accept() {
    acceptor.async_accept([this](beast::error_code ec, asio::ip::tcp::socket socket) {
      if (ec) return;
      serve(std::move(socket));
      // Re-arms the accept; after an error the chain ends and no further connection is taken.
      accept();
    });
  }
};

FileServer::FileServer(std::map<std::string, std::string> files) : impl_(std::make_unique<Impl>()) {
  impl_->files = std::move(files);
  impl_->accept();
  // The accept is queued before run() starts, so run() has pending work and does not return at
  // once.
  impl_->thread = std::thread([this] { impl_->io.run(); });
}

FileServer::~FileServer() {
  impl_->io.stop();
  impl_->thread.join();
}

std::string FileServer::folder() const {
  return "http://127.0.0.1:" + std::to_string(impl_->acceptor.local_endpoint().port()) + "/desktop/";
}

std::vector<std::string> FileServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

}  // namespace qv::host::testing
