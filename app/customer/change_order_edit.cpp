/*
 * Edits one change order inside a job and returns the whole job resynced. Each action first runs
 * the job through coMigrate, finds the entry by id and declines if it is missing. Every action
 * except coSaveDefaults also declines when the entry is Approved. Changes are made on the migrated
 * copy, then coSyncAll rewrites each entry's amount, tax and desc before changed() wraps the reply
 * with its notice. Crew wage and burden are taken again from coLabor whenever the trade that
 * prices the entry can change.
 */
#include "customer/billing_parts.h"
#include "customer/change_orders.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Billing {
namespace {

// The job with old entries migrated and the position of the change order,
// or -1.
std::pair<Json, int> opened(const Json& job, const Json& env, const std::string& id) {
  // Migration runs before the lookup so that a legacy entry can be found by the id coMigrate gives
  // it.
  Json out = coMigrate(job, env);
  return {out, indexOf(field(out, "changeOrders"), id)};
}

// Copies only wage and burden from the trade's crew into params. Crew and hpd from coLabor are not
// stored, and the other pricing inputs are kept. A params value that is not an object is replaced
// first, so the writes land in an object.
void takeCrew(Json& co, const std::string& trade, const Json& job, const Json& settings) {
  const Json crew = coLabor(trade, job, settings);
  if (!co["params"].is_object()) co["params"] = Json::object();
  co["params"]["wage"] = crew["wage"];
  co["params"]["burden"] = crew["burden"];
}

// Shared ending of the edits: resync every entry, then wrap the job with the notice, which is
// empty by default.
Json done(Json job, const Json& settings, const std::string& notice = "") {
  return changed(coSyncAll(std::move(job), settings), notice);
}

const char* kLocked = "An approved change order is locked. Reopen it to make changes.";

}  // namespace

// The job is copied before the loop so every coSync call sees the job as it stood before this
// pass, rather than one whose list is being rewritten under it.
Json coSyncAll(Json job, const Json& settings) {
  if (!job.is_object() || !job["changeOrders"].is_array()) return job;
  const Json copy = job;
  for (Json& co : job["changeOrders"]) co = coSync(co, copy, settings);
  return job;
}

Json coEdit(const Json& job, const Json& settings, const Json& env, const std::string& id,
            const Json& patch) {
  auto [out, at] = opened(job, env, id);
  if (at < 0) return declined("That change order is gone.");
  // The reference stays valid because nothing before done() adds or removes entries of the array.
  Json& co = out["changeOrders"][static_cast<size_t>(at)];
  if (field(co, "status") == "Approved") return declined(kLocked);
  const std::string& jobTrade = textOf(field(job, "trade"));
  // A patch that is not an object is treated as empty, so the call just resyncs the job.
  const Json changes = patch.is_object() ? patch : Json::object();
  for (const auto& [key, value] : changes.items()) {
    // params is merged key by key, so {params:{fee:75}} changes only fee. Other keys overwrite the
    // field whole, except the five the workflow owns (id, no, status, invoiced, approvedDate),
    // which a patch can never set.
    if (key == "params" && value.is_object()) {
      if (!co["params"].is_object()) co["params"] = Json::object();
      for (const auto& [k, v] : value.items()) co["params"][k] = v;
    } else if (key != "id" && key != "no" && key != "status" && key != "invoiced" && key != "approvedDate") {
      co[key] = value;
    }
  }
  // Added scope is priced with the job's own crew; a new scope with the
  // crew of the trade picked for it.
  if (field(patch, "kind") == "add") {
    // Added scope is always repriced on the job's trade, even when the patch carries another
    // trade, because that key was merged above and is overwritten here.
    co["trade"] = jobTrade;
    takeCrew(co, jobTrade, job, settings);
  } else if (patch.is_object() && patch.contains("trade")) {
    // The patch's trade was already merged above, so for {kind:"new", trade:"paint"} the crew read
    // here is paint's.
    takeCrew(co, textOf(field(co, "trade")), job, settings);
  }
  return done(std::move(out), settings);
}

Json coAddLine(const Json& job, const Json& settings, const Json& env, const std::string& id,
               const Json& item) {
  auto [out, at] = opened(job, env, id);
  if (at < 0) return declined("That change order is gone.");
  Json& co = out["changeOrders"][static_cast<size_t>(at)];
  if (field(co, "status") == "Approved") return declined(kLocked);
  // A lines value that is not an array is replaced so push_back has an array to append to.
  if (!co["lines"].is_array()) co["lines"] = Json::array();
  if (item.is_object()) {
    // A rate-book line keeps desc and unit, passes its figures through N, and leaves qty blank for
    // the user to fill.
    co["lines"].push_back({{"desc", field(item, "desc")},
                           {"unit", field(item, "unit")},
                           {"qty", ""},
                           {"h", N(field(item, "h"))},
                           {"m", N(field(item, "m"))},
                           {"sub", N(field(item, "sub"))},
                           {"e", N(field(item, "e"))},
                           {"ej", N(field(item, "ej"))}});
  } else {
    // A custom line starts at a quantity of 1 each, with zero figures and no ej.
    co["lines"].push_back(
        {{"desc", ""}, {"unit", "each"}, {"qty", 1}, {"h", 0}, {"m", 0}, {"sub", 0}, {"e", 0}});
  }
  Json answer = done(std::move(out), settings);
  // Reports the new line's index, read from the synced job; for a list that had two lines this is
  // 2.
  answer["line"] =
      static_cast<int>(answer["job"]["changeOrders"][static_cast<size_t>(at)]["lines"].size()) - 1;
  return answer;
}

Json coResetParams(const Json& job, const Json& settings, const Json& env, const std::string& id) {
  auto [out, at] = opened(job, env, id);
  if (at < 0) return declined("That change order is gone.");
  Json& co = out["changeOrders"][static_cast<size_t>(at)];
  if (field(co, "status") == "Approved") return declined(kLocked);
  // An entry without its own trade falls back to the job's trade.
  const std::string trade =
      textOf(field(co, "trade")).empty() ? textOf(field(job, "trade")) : textOf(field(co, "trade"));
  // Replaces params whole, so a typed-in override and any hrsMult are cleared along with the
  // markups.
  co["params"] = coParams(trade, job, settings);
  return done(std::move(out), settings);
}

// Not gated on status: an Approved entry's markups can still be saved as defaults.
Json coSaveDefaults(const Json& job, const Json& settings, const Json& env, const std::string& id) {
  auto [out, at] = opened(job, env, id);
  if (at < 0) return declined("That change order is gone.");
  const Json& params = field(out["changeOrders"][static_cast<size_t>(at)], "params");
  Json next = settings.is_object() ? settings : Json::object();
  if (!next["co"].is_object()) next["co"] = Json::object();
  // Only these six markup inputs are saved; wage, burden, hrsMult and override stay on the change
  // order. A key the entry lacks keeps its existing default.
  for (const char* key : {"matMk", "subMk", "ohPct", "profitPct", "fee", "minPrice"}) {
    if (params.is_object() && params.contains(key)) next["co"][key] = N(params[key]);
  }
  // The job is returned migrated but not resynced, as nothing in it changed; the new settings ride
  // along in the answer.
  Json answer = changed(std::move(out), "Saved as your change-order defaults.");
  answer["settings"] = std::move(next);
  return answer;
}

}  // namespace qv::Billing
