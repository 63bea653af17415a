/*
 * Drives one HTTP connection through a chain of asynchronous steps. Each handler holds a
 * shared_ptr to the session, so the session lives as long as an operation on it is pending. A
 * request passes through readHead, onHead, an optional 100 Continue, readBody, onBody, answer,
 * send and write. write logs the exchange, then reads the next head, closes, or drains after a
 * 413. From Connections, the session uses respond to compute the answer, log to record it, and
 * stopping() to end keep-alive. Every step first sets a timeout on the lowest tcp_stream, whose
 * expiry fails the pending operation.
 */
#pragma once

#include <array>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <type_traits>

#include "api/failure.h"
#include "http/connections.h"
#include "http/limits.h"

namespace qv::service {

namespace beast = boost::beast;
namespace http = beast::http;

// One connection, plain (beast::tcp_stream) or TLS
// (beast::ssl_stream<beast::tcp_stream>): reads a request's head, refuses a
// body over the limit before reading it, reads the body, answers, and goes
// on while the client keeps the connection alive and the server is not
// stopping. Every step runs on the connection's strand.
template <class Stream>
class Session final : public Connection, public std::enable_shared_from_this<Session<Stream>> {
  // True for any stream other than a plain tcp_stream; it selects the handshake and the TLS
  // shutdown.
  static constexpr bool kTls = !std::is_same_v<Stream, beast::tcp_stream>;

 public:
  Session(Stream stream, Connections& connections) : stream_(std::move(stream)), connections_(connections) {}

  void start() {
    // Registered before the first read, so a stop during the handshake still reaches the session.
    // weak_from_this is empty unless a shared_ptr already owns the object.
    connections_.add(this->weak_from_this());
    if constexpr (kTls) {
      // The TLS handshake has the same time limit as a request head.
      lowest().expires_after(kHeaderTimeout);
      stream_.async_handshake(boost::asio::ssl::stream_base::server,
                              [self = this->shared_from_this()](beast::error_code ec) {
                                if (ec) return self->close();
                                self->readHead();
                              });
    } else {
      readHead();
    }
  }

  void stopWhenIdle() override {
    // Posted to the stream's strand, where idle_ is written. Cancelling aborts the pending head
    // read, whose handler then closes the connection.
    boost::asio::post(stream_.get_executor(), [self = this->shared_from_this()] {
      if (self->idle_) self->lowest().cancel();
    });
  }

 private:
  beast::tcp_stream& lowest() { return beast::get_lowest_layer(stream_); }

  void readHead() {
    // A kept-alive connection checks for a stop before waiting for another request.
    if (connections_.stopping()) return close();
    // Idle only when no bytes of a next request are already buffered, so a pipelined request still
    // gets answered after a stop.
    idle_ = buffer_.size() == 0;
    // A new parser for each request, since a Beast parser reads one message.
    parser_.emplace();
    // With a Content-Length over the limit, the head read itself fails with body_limit, before any
    // of the body is read.
    parser_->body_limit(kBodyLimit);
    lowest().expires_after(kHeaderTimeout);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = this->shared_from_this()](beast::error_code ec, size_t) {
                              self->idle_ = false;
                              self->onHead(ec);
                            });
  }

  void onHead(beast::error_code ec) {
    // Timing starts once the head is in, so the logged duration leaves out the idle keep-alive
    // wait.
    started_ = std::chrono::steady_clock::now();
    if (ec == http::error::body_limit) return refuseTooLarge();
    if (ec) return close();
    // A request without a body, such as a GET or one with Content-Length 0, is complete after its
    // head.
    if (parser_->is_done()) return onBody({});
    auto& request = parser_->get();
    // Reached only after the body-limit check, so an oversize body gets 413 instead of Continue.
    if (beast::iequals(request[http::field::expect], "100-continue")) {
      // Owned by the handler's capture so it outlives the write; 11 means HTTP/1.1.
      auto going = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
      lowest().expires_after(kWriteTimeout);
      return http::async_write(stream_, *going,
                               [self = this->shared_from_this(), going](beast::error_code wec, size_t) {
                                 if (wec) return self->close();
                                 self->readBody();
                               });
    }
    readBody();
  }

  void readBody() {
    lowest().expires_after(kBodyTimeout);
    // Continues with the same parser and buffer, reading the rest of the body.
    http::async_read(stream_, buffer_, *parser_,
                     [self = this->shared_from_this()](beast::error_code ec, size_t) { self->onBody(ec); });
  }

  void onBody(beast::error_code ec) {
    if (ec == http::error::body_limit) return refuseTooLarge();
    if (ec) return close();
    answer(false);
  }

  // A body over the limit is not read: the call is answered 413 (through the
  // same answer path, so the browser is told whether it may read it) and the
  // connection closes.
  void refuseTooLarge() { answer(true); }

  void answer(bool tooLarge) {
    auto& request = parser_->get();
    beast::error_code peerError;
    // If the peer address cannot be read, the client address is left empty and the request is
    // still answered.
    auto peer = lowest().socket().remote_endpoint(peerError);
    remember(request);
    auto origin = request[http::field::origin];
    auto userAgent = request[http::field::user_agent];
    // The views point into the parser's request and the session's strings. They stay valid only
    // until the next readHead replaces the parser, so respond must not keep them.
    Request asked{method_,
                  path_,
                  tooLarge ? std::string_view() : std::string_view(request.body()),
                  std::string_view(origin.data(), origin.size()),
                  std::string_view(userAgent.data(), userAgent.size()),
                  peerError ? std::string() : peer.address().to_string(),
                  tooLarge};
    // No keep-alive after a 413, because the unread body would still be in the stream, nor while
    // the server is stopping.
    send(connections_.respond(asked), !tooLarge && request.keep_alive() && !connections_.stopping());
  }

  // The method and path, for the log line written once the answer is out.
  void remember(const http::request<http::string_body>& request) {
    auto method = request.method_string();
    auto target = request.target();
    method_.assign(method.data(), method.size());
    std::string_view path(target.data(), target.size());
    // Drops the query, so "/a?b=1" is logged as "/a".
    path_ = std::string(path.substr(0, path.find('?')));
  }

  template <class Body>
  void prepare(http::response<Body>& response, const Answer& answer, bool keepAlive) {
    response.result(answer.status);
    response.set("X-Content-Type-Options", "nosniff");
    // A 204 carries neither a content type nor a body.
    if (answer.status != 204) response.set(http::field::content_type, answer.contentType);
    // Only file answers may be cached.
    if (!answer.file && answer.status != 204) response.set(http::field::cache_control, "no-store");
    // set replaces an existing field, so the answer's own headers override these defaults.
    for (const auto& [name, value] : answer.headers) response.set(name, value);
    response.keep_alive(keepAlive);
  }

  void send(Answer answer, bool keepAlive) {
    if (answer.file) {
      auto response = std::make_shared<http::response<http::file_body>>();
      beast::error_code fileError;
      // Scan mode opens the file for sequential reading; if it fails, the request falls through to
      // a 404.
      response->body().open(answer.file->c_str(), beast::file_mode::scan, fileError);
      if (!fileError) {
        prepare(*response, answer, keepAlive);
        response->prepare_payload();
        return write(std::move(response), std::move(answer));
      }
      // Gone since the call found it: answered as any missing file, with
      // the headers already decided for this request.
      Answer missing = failureAnswer(Failure::NotFound);
      missing.headers = std::move(answer.headers);
      answer = std::move(missing);
    }
    auto response = std::make_shared<http::response<http::string_body>>();
    prepare(*response, answer, keepAlive);
    if (answer.status != 204) response->body() = std::move(answer.body);
    // Sets Content-Length from the body, or for a file from its size.
    response->prepare_payload();
    write(std::move(response), std::move(answer));
  }

  template <class Message>
  void write(std::shared_ptr<Message> response, Answer answer) {
    lowest().expires_after(kWriteTimeout);
    // The log gets a copy without the body; the response itself lives in the handler's capture.
    auto logged = std::make_shared<Answer>(std::move(answer));
    logged->body.clear();
    http::async_write(stream_, *response,
                      [self = this->shared_from_this(), response, logged](beast::error_code ec, size_t) {
                        self->connections_.log.write(self->method_, self->path_, *logged,
                                                     std::chrono::steady_clock::now() - self->started_);
                        if (ec) return self->close();
                        // A refused body is drained after the 413 instead of being cut off.
                        if (logged->status == 413 && !response->keep_alive()) return self->drain();
                        if (!response->keep_alive()) return self->close();
                        self->readHead();
                      });
  }

  // Reads and drops what a client still sends after its body was refused,
  // so it reads the refusal rather than a reset.
  void drain() {
    beast::error_code ignored;
    // Half-closes, so the client sees the end of the 413 while its remaining bytes are still read.
    lowest().socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    lowest().expires_after(kDrainTime);
    drainSome();
  }

  void drainSome() {
    lowest().async_read_some(boost::asio::buffer(scratch_),
                             [self = this->shared_from_this()](beast::error_code ec, size_t n) {
                               self->drained_ += n;
                               // Stops on any error, including the timer firing after kDrainTime,
                               // or after more than kDrainLimit bytes; the session then ends when
                               // this handler releases it.
                               if (ec || self->drained_ > kDrainLimit) return;
                               self->drainSome();
                             });
  }

  void close() {
    if constexpr (kTls) {
      lowest().expires_after(kDrainTime);
      // Sends the TLS close_notify within kDrainTime; its outcome is ignored.
      stream_.async_shutdown([self = this->shared_from_this()](beast::error_code) {});
    } else {
      beast::error_code ignored;
      // Half-closes only; the socket is closed when the last handler releases the session.
      lowest().socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    }
  }

  Stream stream_;
  Connections& connections_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  // True only while waiting for a new request with nothing buffered; read and written only on the
  // strand.
  bool idle_ = false;
  std::chrono::steady_clock::time_point started_;
  std::string method_;
  std::string path_;
  std::uint64_t drained_ = 0;
  std::array<char, 16384> scratch_{};
};

}  // namespace qv::service
