#pragma once

#include <string>

#include "store/connection_pool.h"
#include "store/postgres/pg_connection.h"
#include "store/store.h"

namespace qv::service {

// The hosted engine: any number of service processes share one PostgreSQL
// database, and every decision that must hold between them is one statement
// or one transaction on the server.
class PostgresStore final : public Store {
 public:
  // Connects once at once, so an unreachable server is a StoreError here.
  explicit PostgresStore(std::string url);
  ~PostgresStore() override;

  int migrate() override;
  Account createAccount(const std::string& name, const std::string& keyHash) override;
  std::vector<Account> accounts() override;
  std::optional<Account> accountByKeyHash(const std::string& keyHash) override;
  bool disableAccount(const std::string& id) override;
  bool setKeyHash(const std::string& id, const std::string& keyHash) override;
  void touchDevice(const std::string& accountId, const std::string& deviceId, std::int64_t nowMs) override;
  std::vector<Device> devices(const std::string& accountId) override;
  bool takeToken(const std::string& bucket, double perSecond, double burst, std::int64_t nowMs) override;
  SignIn signIn(const std::string& clientAddress, const std::string& keyHash, const std::string& deviceId,
                const SignInLimits& limits, std::int64_t nowMs) override;
  bool createShare(const NewShareLink& link) override;
  std::optional<ShareLink> shareLink(const std::string& id) override;
  std::optional<ShareLink> openShare(const std::string& id, std::int64_t nowS) override;
  ShareOutcome attachShareFile(const ShareKey& key, std::int64_t n, const std::string& blob,
                               std::int64_t maxTotal, std::int64_t nowS) override;
  std::optional<std::string> shareFile(const std::string& id, std::int64_t n, std::int64_t nowS) override;
  ShareOutcome updateShare(const ShareKey& key, const std::string& accountId, const std::string& payload,
                           std::int64_t files, std::int64_t expires) override;
  std::vector<ShareStatus> shareStatuses(const std::vector<ShareKey>& keys) override;
  ShareOutcome revokeShare(const ShareKey& key) override;
  ShareOutcome signShare(const std::string& id, const ShareSignature& signature) override;
  ShareOutcome putSignedCopy(const ShareKey& key, const std::string& blob) override;
  ShareOutcome setSharePayment(const std::string& id, const SharePayment& payment) override;
  ShareSweep sweepShares(std::int64_t nowS) override;
  void close() override;

 private:
  // Runs a call on a borrowed connection; a connection found lost (a
  // restarted server, an idle connection cut) is replaced and the call run
  // once more. A call whose reply was lost after its commit may so run
  // twice: each is written so that twice is harmless or, for a rate limit,
  // errs on the strict side.
  template <class Call>
  auto run(Call&& call);

  ConnectionPool<postgres::Connection> pool_;
};

template <class Call>
auto PostgresStore::run(Call&& call) {
  auto connection = pool_.borrow();
  try {
    try {
      return call(*connection);
    } catch (const postgres::ConnectionLost&) {
      connection.replace();
      return call(*connection);
    }
  } catch (const StoreError&) {
    // Never back into the pool in the middle of a transaction.
    if (connection.get() && !connection->idle()) connection.discard();
    throw;
  }
}

}  // namespace qv::service
