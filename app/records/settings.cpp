#include "records/settings.h"

#include <cmath>

#include "records/merge_deep.h"
#include "records/overtime.h"
#include "foundation/spreadsheet.h"
#include "trades/catalogue.h"

namespace qv::Records {
namespace {

bool hasCompanyName(const Json& saved) {
  const Json* company = saved.contains("company") ? &saved["company"] : nullptr;
  return company && company->is_object() && company->contains("name") && (*company)["name"].is_string() &&
         !(*company)["name"].get_ref<const std::string&>().empty();
}

// Commercial wage rates came after area factors did: settings saved before
// then carry an area factor that the (unscaled) starting rates never saw.
void scaleCommercialWages(Json& settings, double factor) {
  Json& comm = settings["wages"]["comm"];
  if (!comm.is_object()) return;
  for (auto& [trade, rates] : comm.items()) {
    if (!rates.is_object()) continue;
    for (const char* k : {"lead", "helper", "fringe"}) {
      if (rates.contains(k)) rates[k] = Engine::ROUND(N(rates[k]) * factor, 2);
    }
  }
}

}  // namespace

Json settingsFrom(const Json& saved) {
  const Json record = saved.is_object() ? saved : Json::object();
  Json s = mergeDeep(defaultSettings(), record);
  // Older versions had no set-up flag; a company name meant set up.
  if (!record.contains("setupDone") && hasCompanyName(record)) s["setupDone"] = true;
  Overtime::normalise(s);
  if (!s["trades"].is_object()) s["trades"] = Json::object();
  for (const auto& [key, cfg] : Trades::CONFIGS())
    s["trades"][key] = Trades::upgradeSettings(cfg, s["trades"][key]);
  if (!record.contains("wages") && s.contains("region") && s["region"].is_object() &&
      s["region"].contains("labor")) {
    const double factor = N(s["region"]["labor"]);
    if (factor > 0 && std::fabs(factor - 1) > 0.000001) scaleCommercialWages(s, factor);
  }
  return s;
}

}  // namespace qv::Records
