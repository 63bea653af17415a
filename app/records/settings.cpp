#include "records/settings.h"

#include <cmath>

#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "records/grow_defaults.h"
#include "records/merge_deep.h"
#include "records/overtime.h"
#include "records/settings_shapes.h"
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

// Whether a saved group can stand for the shipped one: the same kind of
// value, or for a group shipped empty (null), a record or null.
bool fits(const Json& saved, const Json& shipped) {
  if (shipped.is_null()) return saved.is_null() || saved.is_object();
  if (shipped.is_number()) return saved.is_number();
  return saved.type() == shipped.type();
}

// A group saved as something else (an edited backup's null, a number where a
// record belongs) reads as shipped, so no screen meets a group it can't read.
Json withoutDamagedGroups(const Json& saved, const Json& shipped) {
  Json record = saved.is_object() ? saved : Json::object();
  for (const auto& [key, value] : fieldsOf(shipped)) {
    if (const Json* own = findField(record, key); own && !fits(*own, value)) record.erase(key);
  }
  return record;
}

}  // namespace

Json settingsFrom(const Json& saved) {
  const Json shipped = defaultSettings();
  const Json record = withoutDamagedGroups(saved, shipped);
  Json s = mergeDeep(shipped, record);
  // Older versions had no set-up flag; a company name meant set up.
  if (!findField(record, "setupDone") && !fieldText(field(record, "company"), "name").empty())
    s["setupDone"] = true;
  upgradeOlderShapes(s);
  restoreGrowTexts(s);
  Overtime::normalise(s);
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
