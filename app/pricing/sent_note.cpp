#include <cmath>

#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/price.h"
#include "pricing/price_step_parts.h"

namespace qv::Price {
namespace {

// The newest proposal link still standing that kept the prices it sent.
const Json* sentLock(const Json& job) {
  const Json& shares = listOf(field(job, "shares"));
  for (size_t i = shares.size(); i-- > 0;) {
    const Json& r = shares[i];
    if (field(r, "doc") != "proposal" || truthy(field(r, "revoked"))) continue;
    const Json& lock = field(r, "lock");
    return field(lock, "opts").is_array() ? &lock : nullptr;
  }
  return nullptr;
}

}  // namespace

// A sent proposal is what the customer holds: when today's settings price
// the job otherwise, the contractor sees both and can send the new one.
Json sentNote(const StepContext& c) {
  if (field(c.job, "status") != "Sent") return nullptr;
  const Json* lock = sentLock(c.job);
  if (!lock) return nullptr;
  const Json now = soldOption(c.job, c.est);
  const Json& opts = (*lock)["opts"];
  const Json* sent = nullptr;
  for (const Json& o : opts) {
    if (field(o, "name") == field(now, "name")) sent = &o;
  }
  if (!sent) return nullptr;
  const double was = N(field(*sent, "price"));
  const double is = N(field(now, "price"));
  if (Engine::ROUND(is) == Engine::ROUND(was)) return nullptr;
  return {{"text", "Sent at " + Format::money(was) + "; today's settings give " + Format::money(is) + "."},
          {"button", "Send an updated version"},
          {"doc", "proposal"}};
}

Json sentNote(const Json& job, const Json& settings, const Json& env) {
  const Json est = estimate(job, settings, env);
  const StepContext c{job,  settings, env, est, textOf(field(job, "trade")), field(est, "single") == true,
                      false};
  return sentNote(c);
}

}  // namespace qv::Price
