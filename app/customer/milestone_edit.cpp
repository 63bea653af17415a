/*
 * Applies one editor operation to a job's milestone list and returns the changed job through
 * changed(). Reset puts back the built-in list for the trade. Every other operation first copies
 * the current default into the job when the job has no list of its own, then edits that copy.
 * saveDefault also returns new settings that hold the list as [name, share] pairs, the form
 * savedDefault reads back.
 */
#include "customer/billing.h"
#include "customer/billing_parts.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/text.h"

namespace qv::Billing {

Json editMilestones(const Json& job, const Json& settings, const Json& env, const Json& edit) {
  Json out = job.is_object() ? job : Json::object();
  const std::string& op = textOf(field(edit, "op"));
  const std::string trade = textOf(field(job, "trade")).empty() ? "exterior" : textOf(field(job, "trade"));
  if (op == "reset") {
    out["milestones"] = msBuiltIn(trade);
    return changed(std::move(out), "");
  }
  if (!out["milestones"].is_array() || out["milestones"].empty()) {
    out["milestones"] = msList(job, settings, estimateOf(job, settings, env));
  }
  Json& list = out["milestones"];
  const int i = static_cast<int>(N(field(edit, "index")));
  // An index outside the list makes set and remove do nothing, though the default has already been
  // copied into the job.
  const bool inList = i >= 0 && static_cast<size_t>(i) < list.size();
  if (op == "set" && inList) {
    if (field(edit, "name").is_string()) list[static_cast<size_t>(i)]["name"] = field(edit, "name");
    if (!blank(field(edit, "pct"))) list[static_cast<size_t>(i)]["pct"] = N(field(edit, "pct"));
  } else if (op == "add") {
    // The blank row goes before the last entry so the closing walk-through stays last; an empty
    // list just gets it appended.
    list.insert(list.end() - (list.empty() ? 0 : 1), Json{{"name", ""}, {"pct", 0}});
  } else if (op == "remove" && inList && list.size() > 1) {
    list.erase(static_cast<size_t>(i));
  } else if (op == "saveDefault") {
    Json next = settings.is_object() ? settings : Json::object();
    if (!next["milestones"].is_object()) next["milestones"] = Json::object();
    Json pairs = Json::array();
    for (const Json& m : list) pairs.push_back(Json::array({textOf(field(m, "name")), N(field(m, "pct"))}));
    next["milestones"][trade] = std::move(pairs);
    Json answer = changed(std::move(out), "Saved as your " + asciiLower(tradeLabel(job)) + " default.");
    answer["settings"] = std::move(next);
    return answer;
  }
  return changed(std::move(out), "");
}

}  // namespace qv::Billing
