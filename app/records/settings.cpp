#include "records/settings.h"

#include <cmath>

#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "records/merge_deep.h"
#include "records/overtime.h"
#include "records/trades/catalogue.h"

namespace qv::Records {
namespace {

// Commercial wage rates came after area factors did: settings saved before
// then carry an area factor that the (unscaled) starting rates never saw.
void scaleCommercialWages(Json& settings, double factor) {
  Json& comm = settings["wages"]["comm"];
  if (!comm.is_object()) return;
  for (auto& [trade, rates] : comm.items()) {
    if (!rates.is_object()) continue;
    for (const char* k : {"lead", "helper", "fringe"}) {
      if (Json* rate = findField(rates, k)) *rate = Engine::ROUND(N(*rate) * factor, 2);
    }
  }
}

}  // namespace

Json settingsFrom(const Json& saved) {
  const Json record = saved.is_object() ? saved : Json::object();
  Json s = mergeDeep(defaultSettings(), record);
  // Older versions had no set-up flag; a company name meant set up.
  if (!findField(record, "setupDone") && !fieldText(field(record, "company"), "name").empty())
    s["setupDone"] = true;
  Overtime::normalise(s);
  if (!s["trades"].is_object()) s["trades"] = Json::object();
  for (const auto& [key, cfg] : Trades::CONFIGS())
    s["trades"][key] = Trades::upgradeSettings(cfg, s["trades"][key]);
  const Json* labor = findField(field(s, "region"), "labor");
  if (!findField(record, "wages") && labor) {
    const double factor = N(*labor);
    if (factor > 0 && std::fabs(factor - 1) > 0.000001) scaleCommercialWages(s, factor);
  }
  return s;
}

}  // namespace qv::Records
