/*
 * Naming and lookup helpers that the share rules build on: document kinds and their names in a
 * sentence, the customer's name with a fallback, and finding share records on a job.
 */
#include <string>

#include "customer/share/share.h"
#include "customer/share/share_parts.h"
#include "documents/doc_model.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Share {

std::string kindOf(const std::string& doc) {
  // rfind from position 0 is a prefix test.
  const auto starts = [&](const char* head) { return doc.rfind(head, 0) == 0; };
  if (starts("proj:")) return "project";
  if (starts("co:")) return "co";
  if (starts("inv:")) return "invoice";
  if (starts("sub:")) return "sub";
  if (starts("po:")) return "po";
  // Keys without one of these prefixes are their own kind. For example, "co:c1" gives "co" but
  // "proposal" and "walkA" come back unchanged.
  return doc;
}

std::string docName(const std::string& kind, const Json& job) {
  if (kind == "project") return "project proposal";
  if (kind == "co") return "change order";
  if (kind == "walkA") return "pre-start walk-through";
  if (kind == "walkB") return "final walk-through";
  // The finish document's name follows its label, so a job labelled "Selections" reads
  // "selections".
  if (kind == "fin") return Docs::docLabel("fin", job) == "Selections" ? "selections" : "finish schedule";
  if (kind == "draw") return "drawings";
  if (kind == "agr") return "design agreement";
  if (kind == "sub") return "work order";
  if (kind == "po") return "purchase order";
  return kind;
}

std::string customerOr(const Json& job, const std::string& fallback) {
  const std::string& name = textOf(field(job, "customer"));
  // An empty or all-space name falls back.
  return name.find_first_not_of(' ') == std::string::npos ? fallback : name;
}

int shareIndex(const Json& job, const std::string& id) {
  const Json& shares = listOf(field(job, "shares"));
  for (size_t i = 0; i < shares.size(); ++i) {
    // The first record with a matching id wins.
    if (textOf(field(shares[i], "id")) == id) return static_cast<int>(i);
  }
  return -1;
}

bool isSigned(const Json& record) {
  return truthy(field(field(record, "status"), "signed"));
}

Json lastShare(const Json& host, const std::string& doc) {
  const Json& shares = listOf(field(host, "shares"));
  // Walks from the end, so the newest unrevoked record for the document is returned. It returns
  // null when there is none.
  for (size_t i = shares.size(); i-- > 0;) {
    const Json& r = shares[i];
    if (textOf(field(r, "doc")) == doc && !truthy(field(r, "revoked"))) return r;
  }
  return nullptr;
}

}  // namespace qv::Share
