#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/exterior/exterior_estimate.h"
#include "pricing/price.h"
#include "pricing/rooms/trades.h"
#include "pricing/wage_basis.h"

namespace qv::Price {
namespace {

bool exterior(const Json& job) {
  const std::string& trade = textOf(field(job, "trade"));
  return trade.empty() || trade == "exterior";
}

// Jobs whose engines are still to come price as an estimate with no
// options: the screens show them as not priced yet.
Json unpriced() {
  return {{"options", Json::array()}, {"hasWork", false}, {"checks", Json::array()}, {"ready", true}};
}

bool readyOf(const Json& checks) {
  for (const Json& c : checks) {
    if (field(c, "status") == "CHECK") return false;
  }
  return true;
}

}  // namespace

Json estimate(const Json& job, const Json& settings, const Json& env) {
  if (field(job, "trade") == "simple") return unpriced();
  // The engines are told labor-only and the basis's crew rather than handed
  // a copy of the job with them written in: copying a job of many rooms
  // cost more than pricing it.
  static const Json noJob = Json::object();
  const Json& in = job.is_object() ? job : noJob;
  const bool lo = laborOnly(job, settings);

  const WageBasis basis = wageBasis(in, settings, env);
  const Json& priceWith = basis.settings ? *basis.settings : settings;
  Json est;
  if (exterior(job)) {
    est = Engine::estimate(in, priceWith, {lo, basis.crew ? &*basis.crew : nullptr});
  } else if (Trades::configOf(textOf(field(job, "trade")))) {
    est = Trades::estimate(in, priceWith, lo);
  } else {
    est = unpriced();
  }

  est["laborOnly"] = lo;
  // A one-price trade stays one price whatever the setting says.
  est["single"] = field(est, "single") == true || onePrice(job, settings, field(env, "project"));
  if (basis.shown) {
    est["wage"] = *basis.shown;
    for (const Json& c : basis.checks) est["checks"].push_back(c);
    est["ready"] = readyOf(est["checks"]);
  }
  applyLock(est, job);
  return est;
}

Json optionsShown(const Json& est) {
  const Json& options = field(est, "options");
  if (!options.is_array()) return Json::array();
  if (field(est, "single") == true && options.size() > 1) {
    Json one = options[1];
    one["name"] = "Price";
    return Json::array({std::move(one)});
  }
  return options;
}

Json soldOption(const Json& job, const Json& est) {
  const Json& options = field(est, "options");
  if (!options.is_array() || options.empty()) return Json::object();
  const Json& name = field(field(job, "sold"), "option");
  for (const Json& o : options) {
    if (field(o, "name") == name) return o;
  }
  return options.size() > 1 ? options[1] : options[0];
}

bool hasInput(const Json& job, const Json& est) {
  const Json& options = field(est, "options");
  if (!options.is_array() || options.empty()) return false;
  const std::string& trade = textOf(field(job, "trade"));
  if (trade.empty() || trade == "exterior") return N(field(est, "wallSf")) > 0;
  if (trade == "bath") return true;
  const Json& work = field(est, "hasWork");
  if (work.is_boolean()) return work.get<bool>();
  return N(field(est, "qty")) > 0;
}

double cardPrice(const Json& job, const Json& settings, const Json& env) {
  const Json est = estimate(job, settings, env);
  return hasInput(job, est) ? N(field(soldOption(job, est), "price")) : 0;
}

}  // namespace qv::Price
