#pragma once
// The calls about documents sent to customers as links. The owner's calls
// present the owner token create returned; the store keeps only its hash,
// and a wrong or missing token is answered as an unknown id is. The
// customer's calls (open, file, sign) need only the id, which is 128 random
// bits.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "api/exchange.h"
#include "api/rate_limits.h"
#include "api/receipt_key.h"
#include "store/store.h"

namespace qv::service {

struct ShareContext {
  Store& store;
  const RateLimits& limits;
  const ReceiptKey& receipts;
  // The service's public address; a link is publicUrl + "/s/" + id.
  const std::string& publicUrl;
};

// Answers a path under /api/share/; nothing when there is no such call.
std::optional<Answer> shareCall(const ShareContext& context, std::string_view call, const Request& request,
                                std::int64_t nowMs);

// The owner's calls (share_owner_calls.cpp).
Answer shareCreate(const ShareContext& context, const nlohmann::json& body, const Request& request,
                   std::int64_t nowMs);
Answer shareUpdate(const ShareContext& context, const nlohmann::json& body, const Request& request,
                   std::int64_t nowMs);
Answer shareAttach(const ShareContext& context, const nlohmann::json& body, std::int64_t nowS);
Answer shareStatus(const ShareContext& context, const nlohmann::json& body);
Answer shareRevoke(const ShareContext& context, const nlohmann::json& body);
Answer shareSignedCopy(const ShareContext& context, const nlohmann::json& body);

// The customer's calls, and the owner's read through open with peek
// (share_customer_calls.cpp).
Answer shareOpen(const ShareContext& context, const nlohmann::json& body, std::int64_t nowS);
Answer shareFileCall(const ShareContext& context, const nlohmann::json& body, std::int64_t nowS);
Answer shareSign(const ShareContext& context, const nlohmann::json& body, const Request& request,
                 std::int64_t nowS);

// The owner key from a body's `owner`: the hash of the token, or "" (which
// no link has) when there is none.
ShareKey ownerKeyOf(const std::string& id, const nlohmann::json& body);

// The failure an outcome other than Done stands for.
Answer shareRefusal(ShareOutcome outcome);

}  // namespace qv::service
