#include <algorithm>
#include <cctype>

#include "api/call_body.h"
#include "api/failure.h"
#include "api/share_calls.h"
#include "api/share_fields.h"

namespace qv::service {
namespace {

// Why the customer's page can't have a link that openShare passed over.
Answer notOpened(const std::optional<ShareLink>& link, std::int64_t nowS) {
  if (!link) return failureAnswer(Failure::UnknownLink);
  if (link->revoked) return failureAnswer(Failure::LinkRevoked);
  if (link->expires <= nowS || link->payload.empty()) return failureAnswer(Failure::LinkExpired);
  return failureAnswer(Failure::UnknownLink);
}

Answer opened(const ShareLink& link) {
  Answer answer;
  answer.body = jsonText({{"blob", link.payload},
                          {"kind", link.kind},
                          {"sign", storedJson(link.sign)},
                          {"pay", storedJson(link.pay)},
                          {"files", link.files}});
  return answer;
}

// The browser's own description, cut short and kept to printable ASCII:
// it is shown back to the owner and stored as text by both engines.
std::string userAgentOf(std::string_view header) {
  std::string kept(header.substr(0, kUserAgentKept));
  for (char& c : kept)
    if (c < 0x20 || c > 0x7e) c = '?';
  return kept;
}

bool isHexHash(const std::string& text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

// Without peek, the customer's open, which counts a view. With peek, the
// owner's read of what was sent: it counts nothing, and without the owner
// token it is refused as an unknown id, so an id alone never tells anyone
// how the link fared.
Answer shareOpen(const ShareContext& context, const nlohmann::json& body, std::int64_t nowS) {
  auto id = linkIdField(body);
  if (!id) return failureAnswer(Failure::UnknownLink);
  auto peek = body.find("peek");
  if (peek != body.end() && peek->is_boolean() && peek->get<bool>()) {
    ShareKey key = ownerKeyOf(*id, body);
    auto link = context.store.shareLink(*id);
    if (!link || key.ownerHash.empty() || link->ownerHash != key.ownerHash)
      return failureAnswer(Failure::UnknownLink);
    if (link->payload.empty()) return failureAnswer(Failure::LinkExpired);
    return opened(*link);
  }
  auto link = context.store.openShare(*id, nowS);
  if (!link) return notOpened(context.store.shareLink(*id), nowS);
  return opened(*link);
}

Answer shareFileCall(const ShareContext& context, const nlohmann::json& body, std::int64_t nowS) {
  auto id = linkIdField(body);
  auto n = wholeField(body, "n", 0, kMaxFiles - 1);
  if (!id || !n) return failureAnswer(Failure::UnknownLink);
  auto blob = context.store.shareFile(*id, *n, nowS);
  if (!blob) {
    auto link = context.store.shareLink(*id);
    return link && *n < link->files ? notOpened(link, nowS) : failureAnswer(Failure::UnknownLink);
  }
  Answer answer;
  answer.body = jsonText({{"blob", *blob}});
  return answer;
}

// The signature is taken at the service's clock, from the client's address
// and browser, with a receipt signed over what was signed; the store keeps
// the first and refuses every later one.
Answer shareSign(const ShareContext& context, const nlohmann::json& body, const Request& request,
                 std::int64_t nowS) {
  auto id = linkIdField(body);
  if (!id) return failureAnswer(Failure::UnknownLink);
  auto blob = blobField(body, "blob", kSignerLimit);
  auto hash = textField(body, "hash");
  if (hash) std::transform(hash->begin(), hash->end(), hash->begin(), [](char c) { return std::tolower(c); });
  if (!blob || !hash || !isHexHash(*hash)) return failureAnswer(Failure::BadRequest);
  auto link = context.store.shareLink(*id);
  if (!link) return failureAnswer(Failure::UnknownLink);
  if (link->isSigned) return failureAnswer(Failure::AlreadySigned);
  if (link->revoked || link->expires <= nowS) return notOpened(link, nowS);
  if (link->sign.empty()) return failureAnswer(Failure::NoSignature);
  auto choice = body.find("choice");
  auto chosen = choiceFor(choice == body.end() ? nlohmann::json() : *choice, link->sign);
  if (!chosen) return failureAnswer(Failure::BadChoice);

  ShareSignature signature{nowS, request.client, userAgentOf(request.userAgent), *hash, *chosen, *blob, ""};
  signature.receipt = context.receipts.sign(receiptMessage(*id, nowS, *hash, *chosen));
  auto outcome = context.store.signShare(*id, signature);
  if (outcome != ShareOutcome::Done) return shareRefusal(outcome);
  Answer answer;
  answer.body = jsonText({{"at", signature.at}, {"receipt", signature.receipt}});
  return answer;
}

}  // namespace qv::service
