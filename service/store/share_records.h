#pragma once
// What the store keeps of a document sent to a customer as a link. Payloads,
// files and signer records are sealed text the service cannot read; it keeps
// and returns them as they came.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv::service {

// A link as made by its owner's account.
struct NewShareLink {
  std::string id;
  std::string ownerHash;  // SHA-256 of the owner token, hex
  std::string accountId;
  std::string kind;
  std::string payload;
  std::int64_t expires = 0;  // seconds since 1970
  std::string sign;          // JSON text {"choices":[…]}, or "" when no signature is asked
  std::string pay;           // JSON text of the payment request, or ""
  std::int64_t created = 0;
};

// A link as the customer's page and its owner's read see it.
struct ShareLink {
  std::string id;
  std::string ownerHash;
  std::string kind;
  std::string payload;  // "" once expired and swept
  std::int64_t expires = 0;
  std::string sign;
  std::string pay;
  bool revoked = false;
  bool isSigned = false;
  std::int64_t files = 0;
};

// The customer's signature as the service recorded it.
struct ShareSignature {
  std::int64_t at = 0;  // seconds since 1970, the service's clock
  std::string ip;
  std::string ua;
  std::string hash;    // SHA-256 of the document text the customer saw, hex
  std::string choice;  // JSON text: the option index chosen per scope
  std::string blob;    // the signer's record, sealed with the link's key
  std::string receipt;
};

// A payment as the payments side reports it.
struct SharePayment {
  std::string status;  // "processing", "paid" or "failed"
  std::int64_t cents = 0;
  std::string method;
  std::int64_t at = 0;
};

// What the owner's poll reads of one link.
struct ShareStatus {
  std::string id;
  std::string ownerHash;  // the matched key's, so duplicates in a batch are told apart
  std::int64_t views = 0;
  std::int64_t firstView = 0;  // 0: never opened
  std::int64_t lastView = 0;
  bool revoked = false;
  bool signedCopy = false;
  std::optional<SharePayment> pay;
  std::optional<ShareSignature> signature;
};

struct ShareKey {
  std::string id;
  std::string ownerHash;
};

// How a write to a link went. NotFound covers a wrong owner too, so a
// caller without the token learns nothing about the id.
enum class ShareOutcome {
  Done,
  NotFound,
  Revoked,
  Expired,
  AlreadySigned,
  NotSigned,    // a signed copy for a link nobody signed
  NoSignature,  // a signature on a link that asks for none
  TooLarge,     // the link's files together would pass the limit
};

// What the sweep did.
struct ShareSweep {
  std::int64_t emptied = 0;  // expired links whose payload and files went
  std::int64_t removed = 0;  // links gone for good
};

// How long a link's status outlives its expiry, and the longest a bank
// payment still processing holds it past that.
inline constexpr std::int64_t kShareStatusKept = 30 * 86'400;
inline constexpr std::int64_t kShareProcessingKept = 180 * 86'400;

}  // namespace qv::service
