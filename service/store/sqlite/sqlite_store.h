#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "store/connection_pool.h"
#include "store/sqlite/sqlite_connection.h"
#include "store/store.h"

namespace qv::service {

// The embedded engine: one file, dataDir/service.db, in WAL mode, so readers
// never wait for a writer. Other processes may open the same file; SQLite's
// file locks order their writes.
class SqliteStore final : public Store {
 public:
  // Makes the folder (0700) and the file (0600) when they are missing.
  explicit SqliteStore(const std::filesystem::path& dataDir);
  ~SqliteStore() override;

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
  std::optional<ShareLink> readShare(sqlite::Connection& connection, const std::string& id);
  bool changeOne(std::string_view sql, std::initializer_list<sqlite::Param> params);
  bool take(sqlite::Connection& connection, const std::string& bucket, double perSecond, double burst,
            std::int64_t nowMs);
  void touch(sqlite::Connection& connection, const std::string& accountId, const std::string& deviceId,
             std::int64_t nowMs);

  ConnectionPool<sqlite::Connection> pool_;
  // SQLite takes one writer at a time per file. Writers of this process queue
  // here, where waking is immediate, and only meet the file lock (and its
  // sleeping busy handler) when another process writes.
  std::mutex writing_;
};

}  // namespace qv::service
