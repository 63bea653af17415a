/*
 * Builds the ordered steps a job goes through as {key, label} objects, chosen by the job's trade
 * text. everyStep gives the full list. A "simple" job gets a short line-item path. Exterior, bath
 * and the outline-driven room trades each get their own measuring block, then a shared run from
 * Price to Close out whose labels change when the job carries a general-contractor sub-quote.
 * stepsFor passes that list through built, which checks Product flags, so only steps of built
 * features are kept, in the same order. firstMeasureStep names the key of the first measuring step
 * for a trade.
 */
#include "records/trades/steps.h"

#include <string_view>

#include "foundation/product.h"
#include "foundation/record_field.h"
#include "records/trades/trade_outline.h"

namespace qv::Shell {
namespace {

Json step(std::string_view key, std::string_view label) {
  return {{"key", key}, {"label", label}};
}

// A step whose feature is not built yet would show an empty screen and
// count in "Step i of n", so it is left out until the feature lands.
bool built(std::string_view key) {
  // Each gated key is kept only when its Product flag is set; any other key, such as start, price
  // or proposal, falls through to true and is always kept.
  if (key == "items") return Product::kLineItems;
  if (key == "finishes") return Product::kFinishSchedule;
  if (key == "jobpack") return Product::kJobPack;
  if (key == "field") return Product::kFieldOffice;
  if (key == "invoice") return Product::kInvoices;
  if (key == "changes") return Product::kChangeOrders;
  if (key == "closeout") return Product::kCloseOut;
  return true;
}

}  // namespace

std::string firstMeasureStep(const std::string& trade) {
  // Each result is a key everyStep emits for that trade; any other trade, an unknown one included,
  // starts at "rooms".
  if (trade == "exterior") return "measure";
  if (trade == "bath") return "project";
  if (trade == "simple") return "items";
  return "rooms";
}

bool quotedToGc(const Json& job) {
  const Json& gcq = field(job, "gcq");
  // A missing, non-object or empty gcq counts as not quoted, so both Quote and Pay applications
  // labels need at least one field in it.
  return gcq.is_object() && !gcq.empty();
}

Json everyStep(const Json& job) {
  std::string trade = fieldText(job, "trade");
  // A job with no trade is laid out as exterior painting.
  if (trade.empty()) trade = "exterior";
  Json s = Json::array();
  if (trade == "simple") {
    s.push_back(step("start", "Customer"));
    s.push_back(step("items", "Line items"));
    // With quickInvoice set, the Estimate step is skipped and line items lead straight to Invoice.
    if (!truthy(field(job, "quickInvoice"))) s.push_back(step("proposal", "Estimate"));
    s.push_back(step("invoice", "Invoice"));
    return s;
  }
  const bool gc = quotedToGc(job);
  const Trades::TradeOutline* outline = Trades::outlineOf(trade);
  // outlineOf is null for exterior, bath and unknown keys, so finishes starts false there; the
  // bath branch turns it on itself.
  bool finishes = outline && outline->finishes;
  s.push_back(step("start", "Customer"));
  if (trade == "exterior") {
    s.push_back(step("walk", "Walk around"));
    s.push_back(step("measure", "Measure"));
    s.push_back(step("extras", "Trim & extras"));
    s.push_back(step("prep", "Prep & crew"));
  } else if (trade == "bath") {
    s.push_back(step("project", "Project & room"));
    s.push_back(step("surfaces", "Tile & surfaces"));
    s.push_back(step("fixtures", "Fixtures & plumbing"));
    s.push_back(step("subs", "Conditions & subs"));
    finishes = true;
  } else {
    s.push_back(step("job", "Job questions"));
    // An unknown trade lands here too, with the label "Rooms" and no paint schedule.
    s.push_back(step("rooms", outline ? outline->rowsLabel : "Rooms"));
    if (outline && outline->paintSchedule) s.push_back(step("paints", "Paint schedule"));
  }
  s.push_back(step("price", "Price"));
  s.push_back(step("proposal", gc ? "Quote" : "Proposal"));
  if (finishes)
    s.push_back(step("finishes", outline && outline->rowKinds ? "Selections" : "Finish schedule"));
  s.push_back(step("jobpack", "Job Pack"));
  s.push_back(step("field", "Field"));
  s.push_back(step("invoice", gc ? "Pay applications" : "Invoice"));
  s.push_back(step("changes", "Change orders"));
  s.push_back(step("closeout", "Close out"));
  return s;
}

Json stepsFor(const Json& job) {
  Json shown = Json::array();
  for (Json& s : everyStep(job)) {
    // Steps are moved out of everyStep's temporary list in order, so the kept ones keep their
    // relative order.
    if (built(textOf(field(s, "key")))) shown.push_back(std::move(s));
  }
  return shown;
}

}  // namespace qv::Shell
