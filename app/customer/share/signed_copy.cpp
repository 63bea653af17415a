/*
 * Builds the signed copy of a shared document. It takes the document model from the payload and
 * appends an "Electronic signature" heading, then a signed block with the signer's name, email,
 * strokes and audit lines. For non-upload copies it also adds a signing-receipt note. The title
 * gains " (signed)", and the file name comes from Docs::signedFileName. The upload flag drops the
 * device line, the fingerprint comparison and the receipt.
 */
#include <string>

#include "customer/share/share.h"
#include "customer/share/share_parts.h"
#include "documents/doc_model.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/utf8.h"

namespace qv::Share {
namespace {

// The first n characters, never half of one.
std::string firstChars(const std::string& s, size_t n) {
  size_t i = 0;
  // nextCodePoint moves i past one whole character, so a 120-character user agent is cut after its
  // 90th character.
  for (size_t k = 0; k < n && i < s.size(); ++k) nextCodePoint(s, i);
  return s.substr(0, i);
}

}  // namespace

Json signedCopy(const Json& payload, const Json& record, const Json& env, bool upload) {
  const Json& status = field(record, "status");
  const Json& signedBy = field(status, "signed");
  const Json& signer = field(status, "signer");
  // A missing or non-object model starts empty, and blocks is forced to an array so the pushes
  // below work.
  Json model = field(payload, "model").is_object() ? field(payload, "model") : Json::object();
  if (!model["blocks"].is_array()) model["blocks"] = Json::array();

  // The signature time "at" is in seconds and is shown in the env's local time.
  std::string when = "Signed electronically " + localDateTime(N(field(signedBy, "at")), env);
  if (!textOf(field(signedBy, "ip")).empty()) when += " from IP " + textOf(field(signedBy, "ip"));
  Json lines = Json::array({when});
  const std::string& choice = textOf(field(status, "choiceText"));
  if (!choice.empty()) lines.push_back("Option chosen: " + choice);
  if (!upload) lines.push_back("Device: " + firstChars(textOf(field(signedBy, "ua")), 90));
  const std::string& hash = textOf(field(signedBy, "hash"));
  lines.push_back("Document fingerprint (SHA-256): " + hash);
  if (!upload) {
    // Compares the hash the signer saw with the hash recorded when the link was sent.
    lines.push_back(hash == textOf(field(record, "hash"))
                        ? "Fingerprint matches the document sent."
                        : "WARNING: fingerprint differs from the document sent");
  }
  std::string name = textOf(field(signer, "name"));
  // A signer with no name is shown as "Customer".
  if (name.empty()) name = "Customer";
  Json& blocks = model["blocks"];
  blocks.push_back({{"t", "h"}, {"text", "Electronic signature"}});
  blocks.push_back(
      {{"t", "signed"},
       {"name", name},
       {"email", textOf(field(signer, "email"))},
       {"strokes", field(signer, "strokes").is_array() ? field(signer, "strokes") : Json::array()},
       {"lines", std::move(lines)}});
  if (!upload) {
    blocks.push_back(
        {{"t", "note"},
         {"text", "Signing receipt (signed by the Quorvane server): " + textOf(field(signedBy, "receipt"))}});
  }
  model["title"] = textOf(field(model, "title")) + " (signed)";
  return {{"model", std::move(model)},
          {"name", Docs::signedFileName(textOf(field(payload, "file")) + ".pdf")}};
}

}  // namespace qv::Share
