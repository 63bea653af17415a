#include "server/http_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "content/embedded_fs.h"
#include "test_support/temp_dir.h"

namespace qv::host {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// More than the loopback socket buffers take in, so a reader that stops
// reading leaves the answer half sent.
const std::string kBigFile(8 << 20, 'w');
const EmbeddedFile kTree[] = {{"big.wasm", kBigFile.data(), kBigFile.data() + kBigFile.size()}};

// One client connection on a plain socket.
class Client {
 public:
  explicit Client(std::uint16_t port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~Client() { close(fd_); }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  bool connected() const { return connected_; }
  void send(std::string_view bytes) const { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

  // Reads what arrives within `wait`; false once the server has closed.
  bool readFor(milliseconds wait) {
    const auto until = Clock::now() + wait;
    for (;;) {
      auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now()).count();
      pollfd p{fd_, POLLIN, 0};
      if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return true;
      char chunk[65536];
      ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
      if (n <= 0) return false;
      received_.append(chunk, static_cast<size_t>(n));
    }
  }
  const std::string& received() const { return received_; }

 private:
  int fd_;
  bool connected_ = false;
  std::string received_;
};

class HttpServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = HttpServer::listen(0);
    ASSERT_TRUE(server_);
    server_->start(router_, clock_);
  }
  std::string request(std::string_view target, std::string_view connection = "keep-alive",
                      std::string_view method = "GET") const {
    return std::string(method) + " " + std::string(target) +
           " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server_->port()) +
           "\r\nConnection: " + std::string(connection) + "\r\n\r\n";
  }
  // How long until the server closes the client; nothing if it is still open
  // after two seconds, far beyond the time-out. `meanwhile` runs between reads.
  template <class Meanwhile>
  static std::optional<milliseconds> closedAfter(Client& client, Meanwhile meanwhile) {
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::seconds(2)) {
      meanwhile();
      if (!client.readFor(milliseconds(20))) {
        return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
      }
    }
    return std::nullopt;
  }

  // One host second is 10 ms: the 30 s time-out is 300 ms.
  const HostClock clock_{0.01};
  const milliseconds timeout_{300};
  EmbeddedFS fs_{kTree};
  HostState state_{0};
  testing::TempDir setupDir_;
  Router router_{fs_, "<html>entry</html>", {setupDir_.path()}, state_};
  std::unique_ptr<HttpServer> server_;
};

TEST_F(HttpServerTest, IdleAndSlowClientsAreClosedAfterTheTimeOut) {
  struct Case {
    const char* what;
    std::string first;    // sent on connecting
    std::string trickle;  // then sent a byte at a time, one every 20 ms
  };
  const Case cases[] = {
      {"connects and sends nothing", "", ""},
      {"sends its request a byte at a time", "", request("/__ping")},
      {"sends half a request", "GET /__ping HTTP/1.1\r\nHost: 127.0.0.1", ""},
      {"keeps the connection after an answer", request("/__ping"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Client client(server_->port());
    ASSERT_TRUE(client.connected());
    client.send(c.first);
    size_t sent = 0;
    std::optional<milliseconds> closed = closedAfter(client, [&] {
      if (sent < c.trickle.size()) client.send(c.trickle.substr(sent++, 1));
    });
    ASSERT_TRUE(closed) << "still open after 2 s";
    EXPECT_GE(*closed, timeout_ - milliseconds(50));
    EXPECT_LT(*closed, timeout_ + milliseconds(1000));
  }
}

// Every kind of body reaches the client byte for byte: bytes made for one
// request (the ready update's version, short enough to live inside the
// string that holds it, so a view of it taken before a move reads a zeroed
// first byte), bytes the server borrows, and a file read from disk.
TEST_F(HttpServerTest, EveryKindOfBodyArrivesWhole) {
  state_.setReadyUpdate("1.80");
  setupDir_.write("setup.json", R"({"settings":{"company":"B"}})");
  struct Case {
    std::string_view method;
    std::string_view target;
    std::string_view body;
  };
  const Case cases[] = {
      {"GET", "/__update", "1.80"},
      {"HEAD", "/__update", "1.80"},
      {"GET", "/__ping", "quorvane"},
      {"GET", "/", "<html>entry</html>"},
      {"GET", "/missing.js", "404 page not found"},
      {"GET", "/setup.json", R"({"settings":{"company":"B"}})"},
      {"HEAD", "/setup.json", R"({"settings":{"company":"B"}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + std::string(c.target));
    Client client(server_->port());
    ASSERT_TRUE(client.connected());
    client.send(request(c.target, "close", c.method));
    bool open = true;
    for (auto end = Clock::now() + std::chrono::seconds(5); open && Clock::now() < end;) {
      open = client.readFor(milliseconds(200));
    }
    EXPECT_FALSE(open) << "not closed after the answer";
    const std::string& got = client.received();
    size_t headEnd = got.find("\r\n\r\n");
    ASSERT_NE(headEnd, std::string::npos) << got;
    const std::string head = got.substr(0, headEnd + 2);
    EXPECT_NE(head.find("\r\nContent-Length: " + std::to_string(c.body.size()) + "\r\n"), std::string::npos)
        << head;
    EXPECT_EQ(got.substr(headEnd + 4), c.method == "HEAD" ? "" : c.body);
  }
}

TEST_F(HttpServerTest, AReaderThatStopsReadingIsClosedWithTheAnswerHalfSent) {
  Client stalled(server_->port());
  stalled.send(request("/big.wasm"));
  std::this_thread::sleep_for(timeout_ + milliseconds(500));
  // Whatever the socket buffers held is still there to read, then the end.
  bool open = true;
  for (auto end = Clock::now() + std::chrono::seconds(5); open && Clock::now() < end;) {
    open = stalled.readFor(milliseconds(200));
    ASSERT_LT(stalled.received().size(), kBigFile.size()) << "the whole answer came";
  }
  EXPECT_FALSE(open);

  // A reader that keeps reading gets the whole answer.
  Client reader(server_->port());
  reader.send(request("/big.wasm", "close"));
  open = true;
  for (auto end = Clock::now() + std::chrono::seconds(5); open && Clock::now() < end;) {
    open = reader.readFor(milliseconds(200));
  }
  EXPECT_FALSE(open);
  EXPECT_TRUE(reader.received().ends_with(kBigFile));
}

}  // namespace
}  // namespace qv::host
