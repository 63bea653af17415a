// The SQLite engine's links. A change that depends on what it reads (the
// owner, the state, the files' total) runs in one write transaction, which
// also holds out every other process's writer.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "store/sqlite/sqlite_store.h"

namespace qv::service {
using sqlite::Connection;
using sqlite::Query;
using sqlite::WriteTransaction;

namespace {

// Both placeholders are ?1, so the one id bound by readShare selects the link and counts its
// files.
constexpr const char* kLinkColumns =
    "SELECT id, owner_hash, kind, payload, expires, sign, pay, revoked, signed_at, "
    "(SELECT COUNT(*) FROM share_files WHERE link_id = ?1) FROM share_links WHERE id = ?1";

// Column order follows kLinkColumns; a signed_at of 0 means unsigned, and the last column is the
// files count.
ShareLink readLink(const Query& row) {
  return ShareLink{row.text(0), row.text(1), row.text(2),         row.text(3),         row.integer(4),
                   row.text(5), row.text(6), row.integer(7) != 0, row.integer(8) != 0, row.integer(9)};
}

// Why a link the change did not reach was left alone.
ShareOutcome whyNot(const std::optional<ShareLink>& link, const std::string& ownerHash, std::int64_t nowS) {
  // A wrong owner is checked first and reported as NotFound, so it never learns whether the link
  // is revoked or expired.
  if (!link || link->ownerHash != ownerHash) return ShareOutcome::NotFound;
  if (link->revoked) return ShareOutcome::Revoked;
  // Expiry is exclusive: a link whose expires equals nowS is already expired.
  if (link->expires <= nowS) return ShareOutcome::Expired;
  return ShareOutcome::Done;
}

}  // namespace

// Takes the connection so a caller inside a write transaction reads on that transaction's own
// connection and sees its uncommitted changes.
std::optional<ShareLink> SqliteStore::readShare(Connection& connection, const std::string& id) {
  Query row(connection, kLinkColumns, {id});
  if (!row.next()) return std::nullopt;
  return readLink(row);
}

bool SqliteStore::createShare(const NewShareLink& link) {
  auto connection = pool_.borrow();
  // writing_ is held around each write in this file, so this store's own connections write one at
  // a time.
  std::lock_guard lock(writing_);
  // RETURNING yields a row only when the insert happened; a taken id falls to DO NOTHING, yields
  // no row and makes the call return false.
  Query insert(
      *connection,
      "INSERT INTO share_links (id, owner_hash, account_id, kind, payload, expires, sign, pay, created) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) ON CONFLICT (id) DO NOTHING RETURNING id",
      {link.id, link.ownerHash, link.accountId, link.kind, link.payload, link.expires, link.sign, link.pay,
       link.created});
  bool inserted = insert.next();
  // Steps the statement to its end before the Query resets it.
  while (insert.next()) {
  }
  return inserted;
}

std::optional<ShareLink> SqliteStore::shareLink(const std::string& id) {
  auto connection = pool_.borrow();
  return readShare(*connection, id);
}

std::optional<ShareLink> SqliteStore::openShare(const std::string& id, std::int64_t nowS) {
  auto connection = pool_.borrow();
  std::lock_guard lock(writing_);
  WriteTransaction transaction(*connection);
  // One UPDATE counts the view only on a link that is not revoked and not expired; first_view is
  // set only while still 0, and MAX keeps last_view at the latest time when opens arrive out of
  // order.
  Query(*connection,
        "UPDATE share_links SET views = views + 1, "
        "first_view = CASE WHEN first_view = 0 THEN ?2 ELSE first_view END, last_view = MAX(last_view, ?2) "
        "WHERE id = ?1 AND revoked = 0 AND expires > ?2",
        {id, nowS})
      .next();
  // No row changed means the link is missing, revoked or expired; returning here leaves the
  // transaction to roll back.
  if (connection->changes() == 0) return std::nullopt;
  // Read in the same transaction, so the link returned includes the view just counted.
  auto link = readShare(*connection, id);
  transaction.commit();
  return link;
}

ShareOutcome SqliteStore::attachShareFile(const ShareKey& key, std::int64_t n, const std::string& blob,
                                          std::int64_t maxTotal, std::int64_t nowS) {
  auto connection = pool_.borrow();
  std::lock_guard lock(writing_);
  WriteTransaction transaction(*connection);
  // Any refusal returns before writing, and the transaction rolls back.
  auto refused = whyNot(readShare(*connection, key.id), key.ownerHash, nowS);
  if (refused != ShareOutcome::Done) return refused;
  {
    // The slot being written is left out of the sum, so a replaced file is counted once: with
    // slots of 60 and 40, replacing slot 0 by 60 gives 40 + 60.
    Query others(*connection, "SELECT COALESCE(SUM(size), 0) FROM share_files WHERE link_id = ?1 AND n <> ?2",
                 {key.id, n});
    others.next();
    if (others.integer(0) + static_cast<std::int64_t>(blob.size()) > maxTotal) return ShareOutcome::TooLarge;
  }
  Query(*connection,
        "INSERT INTO share_files (link_id, n, size, blob) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (link_id, n) DO UPDATE SET size = excluded.size, blob = excluded.blob",
        {key.id, n, static_cast<std::int64_t>(blob.size()), blob})
      .next();
  transaction.commit();
  return ShareOutcome::Done;
}

// Serves a slot only while its link is neither revoked nor expired; there is no owner check here.
std::optional<std::string> SqliteStore::shareFile(const std::string& id, std::int64_t n, std::int64_t nowS) {
  auto connection = pool_.borrow();
  Query row(*connection,
            "SELECT f.blob FROM share_files f JOIN share_links l ON l.id = f.link_id "
            "WHERE f.link_id = ?1 AND f.n = ?2 AND l.revoked = 0 AND l.expires > ?3",
            {id, n, nowS});
  if (!row.next()) return std::nullopt;
  return row.text(0);
}

ShareOutcome SqliteStore::updateShare(const ShareKey& key, const std::string& accountId,
                                      const std::string& payload, std::int64_t files, std::int64_t expires) {
  auto connection = pool_.borrow();
  std::lock_guard lock(writing_);
  WriteTransaction transaction(*connection);
  {
    // Both the owner hash and the account must match, else NotFound.
    Query owner(*connection, "SELECT account_id FROM share_links WHERE id = ?1 AND owner_hash = ?2",
                {key.id, key.ownerHash});
    if (!owner.next() || owner.text(0) != accountId) return ShareOutcome::NotFound;
  }
  // The owner row was just found in this transaction, so the link is there.
  auto link = readShare(*connection, key.id);
  if (link->revoked) return ShareOutcome::Revoked;
  if (link->isSigned) return ShareOutcome::AlreadySigned;
  Query(*connection, "UPDATE share_links SET payload = ?2, expires = ?3 WHERE id = ?1",
        {key.id, payload, expires})
      .next();
  // Keeps slots below files: with files = 1 only slot 0 stays.
  Query(*connection, "DELETE FROM share_files WHERE link_id = ?1 AND n >= ?2", {key.id, files}).next();
  transaction.commit();
  return ShareOutcome::Done;
}

std::vector<ShareStatus> SqliteStore::shareStatuses(const std::vector<ShareKey>& keys) {
  // The ids go in as one JSON array text expanded by json_each, so a batch of any size binds one
  // parameter; an empty batch yields "[]" and no rows.
  nlohmann::json ids = nlohmann::json::array();
  for (const auto& key : keys) ids.push_back(key.id);
  auto connection = pool_.borrow();
  std::vector<ShareStatus> found;
  for (Query row(
           *connection,
           "SELECT id, owner_hash, views, first_view, last_view, revoked, signed_copy, pay_status, "
           "pay_cents, "
           "pay_method, pay_at, signed_at, signed_ip, signed_ua, signed_hash, signed_choice, signed_blob, "
           "signed_receipt FROM share_links WHERE id IN (SELECT value FROM json_each(?1))",
           {ids.dump()});
       row.next();) {
    std::string id = row.text(0);
    std::string ownerHash = row.text(1);
    // A row is kept only if some key names both its id and its owner hash; a right id with another
    // owner is dropped without a sign.
    bool owned = std::any_of(keys.begin(), keys.end(),
                             [&](const ShareKey& key) { return key.id == id && key.ownerHash == ownerHash; });
    if (!owned) continue;
    ShareStatus status{id,
                       ownerHash,
                       row.integer(2),
                       row.integer(3),
                       row.integer(4),
                       row.integer(5) != 0,
                       row.integer(6) != 0,
                       std::nullopt,
                       std::nullopt};
    // An empty pay_status means no payment was reported.
    if (!row.text(7).empty())
      status.pay = SharePayment{row.text(7), row.integer(8), row.text(9), row.integer(10)};
    // A signed_at of 0 means unsigned; any other value is the signature's time.
    if (row.integer(11) != 0) {
      status.signature = ShareSignature{row.integer(11), row.text(12), row.text(13), row.text(14),
                                        row.text(15),    row.text(16), row.text(17)};
    }
    found.push_back(std::move(status));
  }
  return found;
}

ShareOutcome SqliteStore::revokeShare(const ShareKey& key) {
  auto connection = pool_.borrow();
  std::lock_guard lock(writing_);
  Query(*connection, "UPDATE share_links SET revoked = 1 WHERE id = ?1 AND owner_hash = ?2",
        {key.id, key.ownerHash})
      .next();
  // Success is judged by rows changed: a missing id or a wrong owner changes none and is NotFound.
  return connection->changes() > 0 ? ShareOutcome::Done : ShareOutcome::NotFound;
}

ShareOutcome SqliteStore::signShare(const std::string& id, const ShareSignature& signature) {
  auto connection = pool_.borrow();
  std::lock_guard lock(writing_);
  WriteTransaction transaction(*connection);
  // The signature is taken only while signed_at is 0, so among racing signers only the first to
  // write changes a row; the others see no change. The signature's own time is the clock for
  // expiry, and an empty sign means no signature was asked.
  Query(*connection,
        "UPDATE share_links SET signed_at = ?2, signed_ip = ?3, signed_ua = ?4, signed_hash = ?5, "
        "signed_choice = ?6, signed_blob = ?7, signed_receipt = ?8 "
        "WHERE id = ?1 AND signed_at = 0 AND revoked = 0 AND expires > ?2 AND sign <> ''",
        {id, signature.at, signature.ip, signature.ua, signature.hash, signature.choice, signature.blob,
         signature.receipt})
      .next();
  if (connection->changes() > 0) {
    transaction.commit();
    return ShareOutcome::Done;
  }
  // No row was taken, so the reason is found by reading the link; already signed is checked before
  // revoked and expired. Nothing was written, and the transaction rolls back on return.
  auto link = readShare(*connection, id);
  if (!link) return ShareOutcome::NotFound;
  if (link->isSigned) return ShareOutcome::AlreadySigned;
  if (link->revoked) return ShareOutcome::Revoked;
  if (link->expires <= signature.at) return ShareOutcome::Expired;
  return ShareOutcome::NoSignature;
}

// Only the owner of a signed link can store its signed copy; a second copy replaces the first.
ShareOutcome SqliteStore::putSignedCopy(const ShareKey& key, const std::string& blob) {
  auto connection = pool_.borrow();
  std::lock_guard lock(writing_);
  WriteTransaction transaction(*connection);
  auto link = readShare(*connection, key.id);
  if (!link || link->ownerHash != key.ownerHash) return ShareOutcome::NotFound;
  if (!link->isSigned) return ShareOutcome::NotSigned;
  Query(*connection,
        "INSERT INTO share_signed_copies (link_id, blob) VALUES (?1, ?2) "
        "ON CONFLICT (link_id) DO UPDATE SET blob = excluded.blob",
        {key.id, blob})
      .next();
  // The flag lets the owner's poll see a copy without reading the copy itself.
  Query(*connection, "UPDATE share_links SET signed_copy = 1 WHERE id = ?1", {key.id}).next();
  transaction.commit();
  return ShareOutcome::Done;
}

ShareOutcome SqliteStore::setSharePayment(const std::string& id, const SharePayment& payment) {
  auto connection = pool_.borrow();
  std::lock_guard lock(writing_);
  // A link already paid matches no row unless this report says paid too; it
  // is found again only to tell that from an unknown id.
  Query(*connection,
        "UPDATE share_links SET pay_status = ?2, pay_cents = ?3, pay_method = ?4, pay_at = ?5 "
        "WHERE id = ?1 AND (pay_status <> 'paid' OR ?2 = 'paid')",
        {id, payment.status, payment.cents, payment.method, payment.at})
      .next();
  // No change on a link that exists means a paid link ignored a later report, which is still
  // answered Done.
  if (connection->changes() > 0) return ShareOutcome::Done;
  return readShare(*connection, id) ? ShareOutcome::Done : ShareOutcome::NotFound;
}

ShareSweep SqliteStore::sweepShares(std::int64_t nowS) {
  auto connection = pool_.borrow();
  std::lock_guard lock(writing_);
  WriteTransaction transaction(*connection);
  ShareSweep sweep;
  // A link goes once expires + kShareStatusKept has passed, unless its payment is still
  // processing, which holds it until expires + kShareProcessingKept.
  Query(*connection,
        "DELETE FROM share_links WHERE expires + ?2 <= ?1 AND (pay_status <> 'processing' OR expires + ?3 <= "
        "?1)",
        {nowS, kShareStatusKept, kShareProcessingKept})
      .next();
  // Counted before the next statements, since changes() reports only the latest one.
  sweep.removed = connection->changes();
  // Then files of every expired link that remains are deleted, whether it was emptied before or
  // just now.
  Query(*connection,
        "DELETE FROM share_files WHERE link_id IN (SELECT id FROM share_links WHERE expires <= ?1)", {nowS})
      .next();
  // Only payloads not yet empty are blanked, so emptied counts each link once, in the sweep where
  // it first expires.
  Query(*connection, "UPDATE share_links SET payload = '' WHERE expires <= ?1 AND payload <> ''", {nowS})
      .next();
  sweep.emptied = connection->changes();
  transaction.commit();
  return sweep;
}

}  // namespace qv::service
