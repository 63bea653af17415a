/*
 * Builds a trade's default settings record by mixing fixed house values (8 hours a day, 4% sales,
 * rounding to 50, 30% deposit, 30-day validity) with the config's own figures. roomDefaultsOf
 * looks a config up by key and returns null for an unknown one. cachedDefaults builds every
 * config's record once, on its first call, and returns it by reference after that.
 */
#include <map>
#include <string>

#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "records/trades/catalogue.h"

// The trade settings record as a configuration starts it.
namespace qv::Trades {
namespace {

// Each option is saved as a [name, lab, mat] array in the config's option order.
Json factorOptions(const FactorDef& f) {
  Json list = Json::array();
  for (const FactorOption& o : f.options) list.push_back(Json::array({o.name, o.lab, o.mat}));
  return list;
}

Json itemRecord(const Item& it) {
  // The "s" entry is written only when the item sets it; other fields are always present.
  Json r = {{"name", it.name}, {"unit", it.unit}, {"h", it.h}, {"m", it.m}, {"e", it.e}, {"flags", it.flags}};
  if (it.s) r["s"] = *it.s;
  return r;
}

Json tierRecord(const TierDef& t) {
  return {{"name", t.name},
          {"desc", t.desc},
          {"matMult", t.matMult},
          {"marginAdd", t.marginAdd},
          {"warranty", t.warranty}};
}

}  // namespace

Json roomDefaults(const TradeConfig& cfg) {
  Json T = Json::object();
  T["wages"] = {{"leadLabel", cfg.wages.leadLabel},
                {"lead", cfg.wages.lead},
                {"helperLabel", cfg.wages.helperLabel},
                {"helper", cfg.wages.helper},
                {"share", cfg.wages.share},
                {"burden", cfg.wages.burden.value_or(0.30)}};
  T["hpd"] = 8;
  T["crew"] = cfg.wages.crew;
  T["akf"] = 1.15;
  T["waste"] = cfg.waste;
  T["base"] = cfg.base;
  T["oh"] = cfg.oh;
  T["cont"] = cfg.cont;
  T["margin"] = cfg.margin;
  T["walk"] = cfg.walk.value_or(0.25);
  T["minp"] = cfg.minp;
  T["mingp"] = cfg.mingp;
  T["gpday"] = cfg.gpday;
  T["sales"] = 0.04;
  T["round"] = 50;
  T["dep"] = 0.30;
  T["cush"] = 0.10;
  T["valid"] = 30;
  T["mlo"] = cfg.market[0];
  T["mhi"] = cfg.market[1];
  Json factors = Json::object();
  for (const FactorDef& f : cfg.factors) factors[f.key] = factorOptions(f);
  T["factors"] = std::move(factors);
  Json tiers = Json::array();
  for (const TierDef& t : cfg.tiers) tiers.push_back(tierRecord(t));
  T["tiers"] = std::move(tiers);
  Json items = Json::array();
  for (const Item& it : cfg.items) items.push_back(itemRecord(it));
  T["items"] = std::move(items);
  // A schedule that is not an object is stored as an empty object.
  T["sched"] = cfg.sched.is_object() ? cfg.sched : Json::object();
  // Paint assumptions and paint defaults exist only for trades with a paint schedule.
  if (cfg.paintSchedule) {
    T["paintAssump"] = {{"lfPerGal", 350}, {"galPerDoor", 0.12}, {"galPerWin", 0.04}, {"quartShare", 0.40}};
    T["paintDefaults"] = cfg.paintDefaults;
  }
  return T;
}

Json roomDefaultsOf(const Json& key) {
  const TradeConfig* cfg = configOf(textOf(key));
  return cfg ? roomDefaults(*cfg) : Json(nullptr);
}

const Json& cachedDefaults(const TradeConfig& cfg) {
  static const std::map<std::string, Json> all = [] {
    std::map<std::string, Json> m;
    for (const auto& [key, c] : CONFIGS()) m.emplace(key, roomDefaults(c));
    return m;
  }();
  // at() throws std::out_of_range for a config whose key is not among CONFIGS().
  return all.at(cfg.key);
}

}  // namespace qv::Trades
