#include "records/trades/steps.h"

#include <string_view>

#include "foundation/record_field.h"

namespace qv::Shell {
namespace {

// Trades measured as rows of a few kinds, with the name of their measuring
// list where the trade has its own.
struct RowTrade {
  std::string_view key, label;
};
constexpr RowTrade kRowTrades[] = {{"roof", "Roof measurements"},
                                   {"siding", "Rooms"},
                                   {"conc", "Slabs, footings & steps"},
                                   {"land", "Rooms"},
                                   {"deck", "Decks, stairs, railings & fences"}};

const RowTrade* rowTrade(std::string_view trade) {
  for (const auto& r : kRowTrades) {
    if (r.key == trade) return &r;
  }
  return nullptr;
}

bool hasFinishSchedule(std::string_view t) {
  return t == "tile" || t == "floor" || t == "finish" || t == "drywall" || t == "bath" || rowTrade(t);
}

Json step(std::string_view key, std::string_view label) {
  return {{"key", key}, {"label", label}};
}

}  // namespace

std::string firstMeasureStep(const std::string& trade) {
  if (trade == "exterior") return "measure";
  if (trade == "bath") return "project";
  if (trade == "simple") return "items";
  return "rooms";
}

bool quotedToGc(const Json& job) {
  const Json& gcq = field(job, "gcq");
  return gcq.is_object() && !gcq.empty();
}

Json stepsFor(const Json& job) {
  std::string trade = fieldText(job, "trade");
  if (trade.empty()) trade = "exterior";
  Json s = Json::array();
  if (trade == "simple") {
    s.push_back(step("start", "Customer"));
    s.push_back(step("items", "Line items"));
    if (!truthy(field(job, "quickInvoice"))) s.push_back(step("proposal", "Estimate"));
    s.push_back(step("invoice", "Invoice"));
    return s;
  }
  const bool gc = quotedToGc(job);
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
  } else {
    const RowTrade* row = rowTrade(trade);
    s.push_back(step("job", "Job questions"));
    s.push_back(step("rooms", row ? row->label : "Rooms"));
    if (trade == "paint") s.push_back(step("paints", "Paint schedule"));
  }
  s.push_back(step("price", "Price"));
  s.push_back(step("proposal", gc ? "Quote" : "Proposal"));
  if (hasFinishSchedule(trade))
    s.push_back(step("finishes", rowTrade(trade) ? "Selections" : "Finish schedule"));
  s.push_back(step("jobpack", "Job Pack"));
  s.push_back(step("field", "Field"));
  s.push_back(step("invoice", gc ? "Pay applications" : "Invoice"));
  s.push_back(step("changes", "Change orders"));
  s.push_back(step("closeout", "Close out"));
  return s;
}

}  // namespace qv::Shell
