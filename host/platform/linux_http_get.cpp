// Downloads on Linux: Beast over plain TCP (loopback only) or OpenSSL TLS
// with the system's certificate store and host name checks.
#include <openssl/ssl.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <limits>
#include <stdexcept>

#include "platform/http_get.h"
#include "update/update_url.h"

namespace qv::host::platform {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;

// Every step runs asynchronously so that the stream's deadline, set once,
// bounds the whole exchange.
template <class Start>
void await(asio::io_context& io, Start&& start) {
  // Preset to operation_aborted, so a handler that never ran still counts as a failure.
  beast::error_code result = asio::error::operation_aborted;
  start([&](beast::error_code ec, auto&&...) { result = ec; });
  // run leaves the context stopped once it has no work left, so without restart every step after
  // the first would return at once.
  io.restart();
  io.run();
  if (result) throw std::runtime_error(result.message());
}

template <class Stream>
void exchange(asio::io_context& io, Stream& stream, const UpdateUrl& url, const StatusSink& onStatus,
              const BodySink& onBody) {
  // 11 is HTTP/1.1, which needs the Host header set next.
  http::request<http::empty_body> request(http::verb::get, url.target, 11);
  request.set(http::field::host, url.host);
  request.set(http::field::user_agent, "Quorvane");
  await(io, [&](auto done) { http::async_write(stream, request, done); });

  beast::flat_buffer buffer;
  http::response_parser<http::buffer_body> parser;
  // Lifts Beast's default body limit so a body of any size is read.
  parser.body_limit(std::numeric_limits<std::uint64_t>::max());
  await(io, [&](auto done) { http::async_read_header(stream, buffer, parser, done); });
  const auto& head = parser.get();
  std::string text = std::to_string(head.result_int()) + " " + std::string(head.reason());
  // When the server sends no reason phrase, the standard one for the code is used, as in "404 Not
  // Found".
  if (head.reason().empty())
    text = std::to_string(head.result_int()) + " " + std::string(obsolete_reason(head.result()));
  // A false answer leaves the body unread, and the connection closes when the stream goes out of
  // scope.
  if (!onStatus(head.result_int(), text)) return;

  // Each round lends the parser this 64 KiB buffer; the parser lowers body().size by what it
  // wrote, so n below is the number of bytes filled in that round.
  char piece[1 << 16];
  while (!parser.is_done()) {
    parser.get().body().data = piece;
    parser.get().body().size = sizeof piece;
    beast::error_code result;
    http::async_read(stream, buffer, parser, [&](beast::error_code ec, size_t) { result = ec; });
    io.restart();
    io.run();
    // need_buffer only means the piece is full, which is the normal end of a round and not a
    // failure.
    if (result && result != http::error::need_buffer) throw std::runtime_error(result.message());
    size_t n = sizeof piece - parser.get().body().size;
    if (!onBody(std::string_view(piece, n))) return;
  }
}

}  // namespace

void httpGet(const std::string& address, std::chrono::seconds timeout, const StatusSink& onStatus,
             const BodySink& onBody) {
  // Each call has its own io_context, resolver and stream; nothing outlives the call.
  const UpdateUrl url = UpdateUrl::parse(address);
  asio::io_context io;
  asio::ip::tcp::resolver resolver(io);
  asio::ip::tcp::resolver::results_type endpoints;
  await(io, [&](auto done) {
    // The resolver's handler is wrapped so the endpoints are stored before its error is passed on.
    resolver.async_resolve(url.host, std::to_string(url.port),
                           [&, done](beast::error_code ec, asio::ip::tcp::resolver::results_type r) {
                             endpoints = r;
                             done(ec);
                           });
  });

  if (!url.secure) {
    beast::tcp_stream stream(io);
    // The expiry is set once, so one deadline covers the connect, the write and every read after
    // it.
    stream.expires_after(timeout);
    await(io, [&](auto done) { stream.async_connect(endpoints, done); });
    exchange(io, stream, url, onStatus, onBody);
    return;
  }
  ssl::context context(ssl::context::tls_client);
  // Trusts the system's certificate store and requires the peer to present a chain that verifies.
  context.set_default_verify_paths();
  context.set_verify_mode(ssl::verify_peer);
  beast::ssl_stream<beast::tcp_stream> stream(io, context);
  // Checks the certificate against the host name; the SNI name set next tells the server which
  // certificate to present.
  stream.set_verify_callback(ssl::host_name_verification(url.host));
  if (!SSL_set_tlsext_host_name(stream.native_handle(), url.host.c_str())) {
    throw std::runtime_error("The update server's name can't be used for TLS.");
  }
  // The deadline sits on the TCP layer beneath TLS, so it covers the handshake as well.
  beast::get_lowest_layer(stream).expires_after(timeout);
  await(io, [&](auto done) { beast::get_lowest_layer(stream).async_connect(endpoints, done); });
  await(io, [&](auto done) { stream.async_handshake(ssl::stream_base::client, done); });
  exchange(io, stream, url, onStatus, onBody);
}

}  // namespace qv::host::platform
