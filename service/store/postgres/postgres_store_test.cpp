// What only the PostgreSQL engine has: a server that can be away or restart.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "store/store.h"
#include "store/test_support/test_database.h"

namespace qv::service {
namespace {
using testing::Engine;
using testing::TestDatabase;

// A loopback port that takes connections into its backlog and never says a
// word: a server that hangs.
class SilentPort {
 public:
  SilentPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length);
    ::listen(socket_, 16);
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentPort() { ::close(socket_); }
  int port() const { return port_; }

 private:
  int socket_;
  int port_ = 0;
};

// A port nothing listens on: bound and closed again.
int closedPort() {
  SilentPort port;
  return port.port();
}

TEST(PostgresStore, AnUnreachableServerIsAStoreErrorWithinTheConnectTimeOut) {
  SilentPort silent;
  const std::vector<std::string> urls = {
      "postgres://nobody@127.0.0.1:" + std::to_string(closedPort()) + "/qv",
      "postgresql://nobody@127.0.0.1:" + std::to_string(silent.port()) + "/qv",
      "postgresql://nobody@no-such-host.invalid/qv",
  };
  for (const auto& url : urls) {
    EXPECT_THROW(openStore(url, "/nonexistent"), StoreError) << url;
  }
}

TEST(PostgresStore, AConnectionCutByTheServerIsReplaced) {
  std::unique_ptr<TestDatabase> database;
  try {
    database = std::make_unique<TestDatabase>(Engine::kPostgres);
  } catch (const std::exception& e) {
    FAIL() << e.what();
  }
  auto store = database->open();
  store->migrate();
  auto account = store->createAccount("Cut", "hash-cut");
  // What a server restart or a proxy's idle time-out does to pooled
  // connections.
  database->exec(
      "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
      "WHERE datname = current_database() AND pid <> pg_backend_pid()");
  ASSERT_TRUE(store->accountByKeyHash("hash-cut"));
  EXPECT_EQ(store->accountByKeyHash("hash-cut")->id, account.id);
  EXPECT_TRUE(store->takeToken("after-cut", 1, 1, 1));
}

}  // namespace
}  // namespace qv::service
