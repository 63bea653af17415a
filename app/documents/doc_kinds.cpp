/*
 * Names each document kind for a job and builds the two forms the document step and the download
 * use. docLabel maps a kind string to its label. Some kinds carry a prefix and an id, such as
 * "inv:" plus an invoice id; for those it looks up the matching item's number on the job. screenOf
 * and pdfFileOf both get their model from modelFor, which throws a Refusal for every kind except a
 * proposal it can build. The model is then rendered either as HTML plus text or as a base64 PDF.
 */
#include <string>
#include <string_view>

#include "documents/doc_model.h"
#include "documents/pdf.h"
#include "foundation/base64.h"
#include "foundation/record_field.h"
#include "foundation/refusal.h"
#include "pricing/price.h"
#include "pricing/rooms/trades.h"
#include "records/trades/trade_outline.h"

namespace qv::Docs {
namespace {

bool startsWith(const std::string& s, std::string_view head) {
  return s.rfind(head, 0) == 0;
}

// Trades measured as rows of kinds call their finish schedule "Selections".
bool rowMeasured(const std::string& trade) {
  const Trades::TradeOutline* outline = Trades::outlineOf(trade);
  return outline && outline->rowKinds;
}

// The number of the invoice or change order with this id on the job.
std::string numberOf(const Json& job, const char* list, const std::string& id) {
  const Json& items = field(job, list);
  if (items.is_array()) {
    for (const Json& item : items) {
      if (textOf(field(item, "id")) != id) continue;
      const Json& no = field(item, "no");
      // The first item with a matching id wins. A numeric "no" is written through long long, so
      // 1001 gives "1001"; any other "no" goes through textOf. No match, or a list that is not an
      // array, gives "", which withNumber turns into the bare label.
      return no.is_number() ? std::to_string(no.get<long long>()) : textOf(no);
    }
  }
  return "";
}

std::string withNumber(const std::string& label, const std::string& no) {
  return no.empty() ? label : label + " " + no;
}

}  // namespace

std::string docLabel(const std::string& kind, const Json& job) {
  const std::string& trade = textOf(field(job, "trade"));
  if (kind == "proposal") return trade == "simple" ? "Estimate" : "Proposal";
  if (kind == "bidpack") return "Bid Package";
  // The id is whatever follows the prefix: "inv:" is four characters, so "inv:abc" looks up "abc"
  // among the job's invoices.
  if (startsWith(kind, "inv:")) return withNumber("Invoice", numberOf(job, "invoices", kind.substr(4)));
  if (startsWith(kind, "co:"))
    return withNumber("Change Order", numberOf(job, "changeOrders", kind.substr(3)));
  if (startsWith(kind, "projpack:")) return "Project Job Pack";
  if (startsWith(kind, "proj:")) return "Project Proposal";
  if (kind == "walkA") return "Walk-Through Part A";
  if (kind == "walkB") return "Walk-Through Part B";
  if (kind == "fin") return rowMeasured(trade) ? "Selections" : "Finish Schedule";
  if (kind == "draw") return "Drawings";
  if (kind == "agr") return "Design Agreement";
  if (startsWith(kind, "sub:")) return withNumber("Work Order", numberOf(job, "wos", kind.substr(4)));
  if (startsWith(kind, "po:")) return withNumber("Purchase Order", numberOf(job, "pos", kind.substr(3)));
  return "Job Pack";
}

Json modelFor(const std::string& kind, const Json& job, const Json& settings, const Json& env) {
  const std::string& trade = textOf(field(job, "trade"));
  // A proposal is built for a job with no trade, an exterior job, or a trade that has a config. A
  // job whose propStyle is "gc" falls through to the refusal, as does every other kind.
  const bool proposalBuilt = trade.empty() || trade == "exterior" || Trades::configOf(trade);
  if (kind == "proposal" && proposalBuilt && field(job, "propStyle") != "gc") {
    return proposalModel(job, settings, env);
  }
  throw Refusal(Sentence::documentNotAvailable);
}

Json screenOf(const Json& kind, const Json& job, const Json& settings, const Json& env) {
  const Json model = modelFor(textOf(kind), job, settings, env);
  bool review = false;
  // The job is priced again only to read its checks. A single check with status "CHECK" is enough
  // to flag the screen for review.
  const Json& checks = field(Price::estimate(job, settings, env), "checks");
  if (checks.is_array()) {
    for (const Json& c : checks) review = review || field(c, "status") == "CHECK";
  }
  return {{"label", docLabel(textOf(kind), job)},
          {"html", docHTML(model, textOf(field(field(settings, "company"), "logo")))},
          {"text", docText(model)},
          {"review", review}};
}

Json pdfFileOf(const Json& kind, const Json& job, const Json& settings, const Json& env) {
  const Json model = modelFor(textOf(kind), job, settings, env);
  return {{"name", fileName(job, docLabel(textOf(kind), job))},
          {"pdf", base64Encode(Pdf::build(model).bytes)}};
}

}  // namespace qv::Docs
