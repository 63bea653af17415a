#include <map>
#include <set>
#include <string>

#include "foundation/record_field.h"
#include "records/trades/catalogue.h"

// Saved trade settings brought up to a newer configuration by position:
// lines and options are only ever appended, so a saved index keeps meaning
// the same line. Lines saved by a newer version than this one are kept,
// unpriced, so that version finds them again.
namespace qv::Trades {
namespace {

// Saved options first in the default order (keeping their multipliers),
// then the contractor's own.
Json mergeOptions(const FactorDef& f, const Json& saved, const Json& shipped) {
  if (!saved.is_array()) return shipped;
  std::map<std::string, const Json*> byName;
  for (const Json& o : saved) {
    if (const Json& name = itemAt(o, 0); name.is_string()) byName.emplace(textOf(name), &o);
  }
  bool complete = true;
  for (const FactorOption& o : f.options) complete = complete && byName.count(o.name);
  if (complete) return saved;
  Json out = Json::array();
  std::set<std::string> builtIn;
  for (const FactorOption& o : f.options) {
    builtIn.insert(o.name);
    const auto it = byName.find(o.name);
    out.push_back(it != byName.end() ? *it->second : Json::array({o.name, o.lab, o.mat}));
  }
  for (const Json& o : saved) {
    const Json& name = itemAt(o, 0);
    const bool own = name.is_string() && !builtIn.count(textOf(name));
    if (own) out.push_back(o);
  }
  return out;
}

}  // namespace

Json upgradeSettings(const TradeConfig& cfg, const Json& saved) {
  const Json& D = cachedDefaults(cfg);
  if (!saved.is_object()) return D;
  Json T = saved;

  Json& items = T["items"];
  if (!items.is_array()) items = D["items"];
  for (size_t i = items.size(); i < D["items"].size(); ++i) items.push_back(D["items"][i]);

  Json& tiers = T["tiers"];
  if (!tiers.is_array()) tiers = D["tiers"];
  for (size_t i = 0; i < tiers.size() && i < cfg.tiers.size(); ++i) {
    if (!tiers[i].is_object()) continue;
    const std::string& desc = textOf(field(tiers[i], "desc"));
    for (const std::vector<std::string>& wording : cfg.legacyTiers) {
      if (i < wording.size() && desc == wording[i]) tiers[i]["desc"] = cfg.tiers[i].desc;
    }
  }
  for (size_t i = tiers.size(); i < D["tiers"].size(); ++i) tiers.push_back(D["tiers"][i]);

  Json& factors = T["factors"];
  if (!factors.is_object()) factors = Json::object();
  for (const FactorDef& f : cfg.factors)
    factors[f.key] = mergeOptions(f, field(factors, f.key), D["factors"][f.key]);
  return T;
}

}  // namespace qv::Trades
