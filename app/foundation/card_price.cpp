/*
 * Prices a job for its library card by running the exterior estimate and reading one option's
 * price; every failure along the way becomes 0.
 */
#include "foundation/card_price.h"

#include <exception>
#include <string>

#include "foundation/shell_util.h"
#include "pricing/exterior_estimate.h"

namespace qv::Shell {

double cardPrice(const Json& job, const Json& settings) {
  const std::string trade = field(job, "trade");
  // Only the exterior engine prices jobs so far; other trades show no price.
  if (!trade.empty() && trade != "exterior") return 0;
  try {
    const Json est = Engine::estimate(job, settings);
    const Json& wallSf = qv::field(est, "wallSf");
    if (!wallSf.is_number() || wallSf.get<double>() <= 0) return 0;
    const Json& options = qv::field(est, "options");
    if (!options.is_array()) return 0;
    const std::string sold = field(qv::field(job, "sold"), "option");
    // If no option's name matches the sold option, the second option is used when there are at
    // least two; with fewer options the price is 0.
    const Json* chosen = options.size() > 1 ? &options[1] : nullptr;
    for (const Json& o : options) {
      if (field(o, "name") == sold) {
        chosen = &o;
        break;
      }
    }
    const Json& price = chosen ? qv::field(*chosen, "price") : Json();
    return price.is_number() ? price.get<double>() : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace qv::Shell
