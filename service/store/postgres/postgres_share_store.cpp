// The PostgreSQL engine's links. A change that depends on what it reads
// locks the link's row first (SELECT … FOR UPDATE), so processes on other
// machines see each decision whole; a single UPDATE whose WHERE holds the
// condition needs no more, since a waiting writer re-reads the row.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "store/postgres/postgres_store.h"

namespace qv::service {
using postgres::Connection;
using postgres::Result;
using postgres::Transaction;

namespace {

// The last column counts the link's stored files and becomes the last ShareLink field in readLink;
// $1 is used twice but needs only one parameter.
constexpr const char* kLinkRead =
    "SELECT id, owner_hash, kind, payload, expires, sign, pay, revoked, signed_at, "
    "(SELECT COUNT(*) FROM share_files WHERE link_id = $1) FROM share_links WHERE id = $1";
// The same columns as kLinkRead, with a row lock that lasts until the surrounding Transaction
// commits or rolls back, so it is only used inside one.
constexpr const char* kLinkLock =
    "SELECT id, owner_hash, kind, payload, expires, sign, pay, revoked, signed_at, "
    "(SELECT COUNT(*) FROM share_files WHERE link_id = $1) FROM share_links WHERE id = $1 FOR UPDATE";

// Column order must match kLinkRead, kLinkLock and the RETURNING list in openShare. Only row 0 is
// read, and no rows gives nullopt. revoked and signed_at are integers: any non-zero value is true,
// and a non-zero signed_at counts as signed.
std::optional<ShareLink> readLink(const Result& rows) {
  if (rows.rows() == 0) return std::nullopt;
  return ShareLink{rows.text(0, 0),         rows.text(0, 1),   rows.text(0, 2), rows.text(0, 3),
                   rows.integer(0, 4),      rows.text(0, 5),   rows.text(0, 6), rows.integer(0, 7) != 0,
                   rows.integer(0, 8) != 0, rows.integer(0, 9)};
}

// Checks in a fixed order: missing, revoked, then expired. A link held under another owner hash
// reports NotFound, the same as an unknown id. The expiry is inclusive: expires 1000 at nowS 1000
// is Expired.
ShareOutcome whyNot(const std::optional<ShareLink>& link, const std::string& ownerHash, std::int64_t nowS) {
  if (!link || link->ownerHash != ownerHash) return ShareOutcome::NotFound;
  if (link->revoked) return ShareOutcome::Revoked;
  if (link->expires <= nowS) return ShareOutcome::Expired;
  return ShareOutcome::Done;
}

}  // namespace

// With ON CONFLICT DO NOTHING, RETURNING gives no row when the id is already taken, so false means
// another link holds this id.
bool PostgresStore::createShare(const NewShareLink& link) {
  return run([&](Connection& connection) {
    return connection
               .query(
                   "INSERT INTO share_links (id, owner_hash, account_id, kind, payload, expires, sign, pay, "
                   "created) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT (id) DO NOTHING "
                   "RETURNING id",
                   {link.id, link.ownerHash, link.accountId, link.kind, link.payload, link.expires, link.sign,
                    link.pay, link.created})
               .rows() == 1;
  });
}

std::optional<ShareLink> PostgresStore::shareLink(const std::string& id) {
  return run([&](Connection& connection) { return readLink(connection.query(kLinkRead, {id})); });
}

// The count and the checks are one UPDATE, so a concurrent revoke is seen whole. An unknown,
// revoked or expired link matches no row and returns nullopt, without saying which. first_view is
// set only while it is still 0. GREATEST keeps last_view from moving back when process clocks
// differ.
std::optional<ShareLink> PostgresStore::openShare(const std::string& id, std::int64_t nowS) {
  return run([&](Connection& connection) {
    return readLink(
        connection.query("UPDATE share_links SET views = views + 1, "
                         "first_view = CASE WHEN first_view = 0 THEN $2 ELSE first_view END, "
                         "last_view = GREATEST(last_view, $2) "
                         "WHERE id = $1 AND revoked = 0 AND expires > $2 "
                         "RETURNING id, owner_hash, kind, payload, expires, sign, pay, revoked, signed_at, "
                         "(SELECT COUNT(*) FROM share_files WHERE link_id = $1)",
                         {id, nowS}));
  });
}

ShareOutcome PostgresStore::attachShareFile(const ShareKey& key, std::int64_t n, const std::string& blob,
                                            std::int64_t maxTotal, std::int64_t nowS) {
  // Each early return leaves the Transaction uncommitted, so its destructor rolls back and
  // releases the row lock.
  return run([&](Connection& connection) {
    Transaction transaction(connection);
    auto refused = whyNot(readLink(connection.query(kLinkLock, {key.id})), key.ownerHash, nowS);
    if (refused != ShareOutcome::Done) return refused;
    // File n is left out of the sum, so replacing a file counts only its new size. Example: files
    // 1 (300 bytes) and 2 (500 bytes), with maxTotal 1000. Replacing file 2 with 600 bytes gives
    // 300 + 600 = 900, which is allowed.
    auto others = connection.query(
        "SELECT COALESCE(SUM(size), 0) FROM share_files WHERE link_id = $1 AND n <> $2", {key.id, n});
    if (others.integer(0, 0) + static_cast<std::int64_t>(blob.size()) > maxTotal)
      return ShareOutcome::TooLarge;
    connection.query(
        "INSERT INTO share_files (link_id, n, size, blob) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (link_id, n) DO UPDATE SET size = excluded.size, blob = excluded.blob",
        {key.id, n, static_cast<std::int64_t>(blob.size()), blob});
    transaction.commit();
    return ShareOutcome::Done;
  });
}

std::optional<std::string> PostgresStore::shareFile(const std::string& id, std::int64_t n,
                                                    std::int64_t nowS) {
  // The join checks revocation and expiry when the file is read, so no file of a revoked or
  // expired link is served. No owner hash is asked for here.
  return run([&](Connection& connection) -> std::optional<std::string> {
    auto rows = connection.query(
        "SELECT f.blob FROM share_files f JOIN share_links l ON l.id = f.link_id "
        "WHERE f.link_id = $1 AND f.n = $2 AND l.revoked = 0 AND l.expires > $3",
        {id, n, nowS});
    if (rows.rows() == 0) return std::nullopt;
    return rows.text(0, 0);
  });
}

// The link is found by id and owner hash, then must also belong to accountId; either mismatch
// gives NotFound. Expiry is not checked, so a new expires can revive a link.
ShareOutcome PostgresStore::updateShare(const ShareKey& key, const std::string& accountId,
                                        const std::string& payload, std::int64_t files,
                                        std::int64_t expires) {
  return run([&](Connection& connection) {
    Transaction transaction(connection);
    auto owner =
        connection.query("SELECT account_id FROM share_links WHERE id = $1 AND owner_hash = $2 FOR UPDATE",
                         {key.id, key.ownerHash});
    if (owner.rows() == 0 || owner.text(0, 0) != accountId) return ShareOutcome::NotFound;
    // The row was locked just above in this transaction, so it exists and the optional is
    // dereferenced without a check.
    auto link = readLink(connection.query(kLinkRead, {key.id}));
    if (link->revoked) return ShareOutcome::Revoked;
    if (link->isSigned) return ShareOutcome::AlreadySigned;
    connection.query("UPDATE share_links SET payload = $2, expires = $3 WHERE id = $1",
                     {key.id, payload, expires});
    // Keeps only files numbered below files: with files = 3, files 0, 1 and 2 stay.
    connection.query("DELETE FROM share_files WHERE link_id = $1 AND n >= $2", {key.id, files});
    transaction.commit();
    return ShareOutcome::Done;
  });
}

std::vector<ShareStatus> PostgresStore::shareStatuses(const std::vector<ShareKey>& keys) {
  // All ids go as one JSON array in a single text parameter, so one prepared statement serves any
  // number of keys.
  nlohmann::json ids = nlohmann::json::array();
  for (const auto& key : keys) ids.push_back(key.id);
  std::string idsText = ids.dump();
  return run([&](Connection& connection) {
    auto rows = connection.query(
        "SELECT id, owner_hash, views, first_view, last_view, revoked, signed_copy, pay_status, pay_cents, "
        "pay_method, pay_at, signed_at, signed_ip, signed_ua, signed_hash, signed_choice, signed_blob, "
        "signed_receipt FROM share_links WHERE id IN (SELECT jsonb_array_elements_text($1::jsonb))",
        {idsText});
    std::vector<ShareStatus> found;
    for (int row = 0; row < rows.rows(); ++row) {
      std::string id = rows.text(row, 0);
      std::string ownerHash = rows.text(row, 1);
      // A row is kept only if some key pairs its id with its owner hash, so a right id with a
      // wrong hash reports nothing. Results follow the server's row order, not the order of keys.
      bool owned = std::any_of(keys.begin(), keys.end(), [&](const ShareKey& key) {
        return key.id == id && key.ownerHash == ownerHash;
      });
      if (!owned) continue;
      ShareStatus status{id,
                         ownerHash,
                         rows.integer(row, 2),
                         rows.integer(row, 3),
                         rows.integer(row, 4),
                         rows.integer(row, 5) != 0,
                         rows.integer(row, 6) != 0,
                         std::nullopt,
                         std::nullopt};
      // A payment is reported only once pay_status is non-empty, and a signature only once
      // signed_at is non-zero.
      if (!rows.text(row, 7).empty())
        status.pay =
            SharePayment{rows.text(row, 7), rows.integer(row, 8), rows.text(row, 9), rows.integer(row, 10)};
      if (rows.integer(row, 11) != 0) {
        status.signature =
            ShareSignature{rows.integer(row, 11), rows.text(row, 12), rows.text(row, 13), rows.text(row, 14),
                           rows.text(row, 15),    rows.text(row, 16), rows.text(row, 17)};
      }
      found.push_back(std::move(status));
    }
    return found;
  });
}

ShareOutcome PostgresStore::revokeShare(const ShareKey& key) {
  return run([&](Connection& connection) {
    // The WHERE clause does not test revoked, so revoking an already revoked link still matches
    // its row and returns Done.
    auto changed = connection
                       .query("UPDATE share_links SET revoked = 1 WHERE id = $1 AND owner_hash = $2",
                              {key.id, key.ownerHash})
                       .changed();
    return changed > 0 ? ShareOutcome::Done : ShareOutcome::NotFound;
  });
}

ShareOutcome PostgresStore::signShare(const std::string& id, const ShareSignature& signature) {
  return run([&](Connection& connection) {
    // signed_at = 0 in the WHERE clause makes the first signature win. sign <> '' refuses links
    // that ask for no signature.
    auto changed = connection
                       .query(
                           "UPDATE share_links SET signed_at = $2, signed_ip = $3, signed_ua = $4, "
                           "signed_hash = $5, signed_choice = $6, signed_blob = $7, signed_receipt = $8 "
                           "WHERE id = $1 AND signed_at = 0 AND revoked = 0 AND expires > $2 AND sign <> ''",
                           {id, signature.at, signature.ip, signature.ua, signature.hash, signature.choice,
                            signature.blob, signature.receipt})
                       .changed();
    if (changed > 0) return ShareOutcome::Done;
    // This runs only when nothing changed. It re-reads the row without a lock to name the reason,
    // in the order: missing, signed, revoked, expired, else NoSignature. Expiry is measured
    // against the signature's own time.
    auto link = readLink(connection.query(kLinkRead, {id}));
    if (!link) return ShareOutcome::NotFound;
    if (link->isSigned) return ShareOutcome::AlreadySigned;
    if (link->revoked) return ShareOutcome::Revoked;
    if (link->expires <= signature.at) return ShareOutcome::Expired;
    return ShareOutcome::NoSignature;
  });
}

ShareOutcome PostgresStore::putSignedCopy(const ShareKey& key, const std::string& blob) {
  return run([&](Connection& connection) {
    Transaction transaction(connection);
    // Lock first, so the signed state cannot change between the check and the write.
    auto link = readLink(connection.query(kLinkLock, {key.id}));
    if (!link || link->ownerHash != key.ownerHash) return ShareOutcome::NotFound;
    if (!link->isSigned) return ShareOutcome::NotSigned;
    // The upsert replaces any earlier copy. The flag is set in the same transaction, so
    // signed_copy is never 1 without a stored copy.
    connection.query(
        "INSERT INTO share_signed_copies (link_id, blob) VALUES ($1, $2) "
        "ON CONFLICT (link_id) DO UPDATE SET blob = excluded.blob",
        {key.id, blob});
    connection.query("UPDATE share_links SET signed_copy = 1 WHERE id = $1", {key.id});
    transaction.commit();
    return ShareOutcome::Done;
  });
}

ShareOutcome PostgresStore::setSharePayment(const std::string& id, const SharePayment& payment) {
  return run([&](Connection& connection) {
    // A link already paid matches no row unless this report says paid too;
    // it is found again only to tell that from an unknown id.
    auto changed =
        connection
            .query(
                "UPDATE share_links SET pay_status = $2, pay_cents = $3, pay_method = $4, pay_at = $5 "
                "WHERE id = $1 AND (pay_status <> 'paid' OR $2 = 'paid')",
                {id, payment.status, payment.cents, payment.method, payment.at})
            .changed();
    if (changed > 0) return ShareOutcome::Done;
    // A known id whose row was left unchanged, such as a non-paid report arriving after paid,
    // still returns Done; only an unknown id is NotFound.
    return connection.query("SELECT 1 FROM share_links WHERE id = $1", {id}).rows() > 0
               ? ShareOutcome::Done
               : ShareOutcome::NotFound;
  });
}

ShareSweep PostgresStore::sweepShares(std::int64_t nowS) {
  return run([&](Connection& connection) {
    Transaction transaction(connection);
    ShareSweep sweep;
    // A link row is deleted once it has been expired for kShareStatusKept seconds. A link whose
    // payment is still processing is kept until kShareProcessingKept has passed since expiry.
    // removed counts only these deleted link rows.
    sweep.removed = connection
                        .query(
                            "DELETE FROM share_links WHERE expires + $2 <= $1 "
                            "AND (pay_status <> 'processing' OR expires + $3 <= $1)",
                            {nowS, kShareStatusKept, kShareProcessingKept})
                        .changed();
    // Expired links that are not yet deleted lose their files and payload but keep their status
    // columns, so shareStatuses can still report them. emptied counts only payloads cleared in
    // this run.
    connection.query(
        "DELETE FROM share_files WHERE link_id IN (SELECT id FROM share_links WHERE expires <= $1)", {nowS});
    sweep.emptied =
        connection.query("UPDATE share_links SET payload = '' WHERE expires <= $1 AND payload <> ''", {nowS})
            .changed();
    transaction.commit();
    return sweep;
  });
}

}  // namespace qv::service
