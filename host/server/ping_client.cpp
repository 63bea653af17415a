/*
 * Asks whether a host of this program is answering on a loopback port. It sends one GET to
 * "/__ping" on a private io_context and accepts only a 200 whose body is exactly kPingBody.
 */
#include "server/ping_client.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <optional>

#include "host_config.h"

namespace qv::host {

bool hostAnswersPing(std::uint16_t port, std::chrono::milliseconds timeout) {
  namespace asio = boost::asio;
  namespace beast = boost::beast;
  namespace http = beast::http;

  asio::io_context io;
  beast::tcp_stream stream(io);
  beast::flat_buffer buffer;
  http::request<http::empty_body> request(http::verb::get, "/__ping", 11);
  request.set(http::field::host, "127.0.0.1:" + std::to_string(port));
  http::response_parser<http::string_body> parser;
  // A body longer than sizeof kPingBody fails the read, so a long answer from another server is
  // never read in full.
  parser.body_limit(sizeof kPingBody);
  bool answered = false;

  // One deadline covers connecting, asking and reading the answer.
  stream.expires_after(timeout);
  stream.async_connect(
      asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), port), [&](beast::error_code ec) {
        if (ec) return;
        http::async_write(stream, request, [&](beast::error_code wec, size_t) {
          if (wec) return;
          http::async_read(stream, buffer, parser, [&](beast::error_code rec, size_t) { answered = !rec; });
        });
      });
  // run returns once the chain stops, whether through an error at any step or because the deadline
  // closed the stream; in both cases answered stays false.
  io.run();
  if (!answered) return false;
  const auto& response = parser.get();
  // A program on the port that answers with any other status or body counts as no host.
  return response.result() == http::status::ok && response.body() == kPingBody;
}

}  // namespace qv::host
