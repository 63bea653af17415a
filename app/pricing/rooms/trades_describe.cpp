/*
 * Turns a trade configuration into plain JSON for the screens. The result holds the factors with
 * their options, the job questions, the room inputs, the rate-book items, a new-room template, and
 * texts and flags. Room inputs marked spec are also gathered into named sections in order of first
 * appearance, each listing its input keys. No functions are copied, so the result can be written
 * as text.
 */
#include "foundation/record_field.h"
#include "pricing/rooms/trades.h"

// A configuration as the screens need it: plain JSON, no functions.
namespace qv::Trades {
namespace {

Json texts(const std::vector<std::string>& list) {
  Json out = Json::array();
  for (const std::string& s : list) out.push_back(s);
  return out;
}

}  // namespace

bool perDayOffered(const std::string& unit) {
  // Every unit other than these four offers a per-day figure, including an empty unit.
  return unit != "hr" && unit != "$" && unit != "job" && unit != "week";
}

Json describe(const Json& key) {
  const TradeConfig* cfg = configOf(textOf(key));
  // An unknown key gives null.
  if (!cfg) return nullptr;
  Json factors = Json::array();
  for (const FactorDef& f : cfg->factors) {
    Json options = Json::array();
    for (const FactorOption& o : f.options)
      options.push_back({{"name", o.name}, {"lab", o.lab}, {"mat", o.mat}});
    factors.push_back({{"key", f.key},
                       {"title", f.title},
                       {"question", f.question},
                       {"def", f.def},
                       {"options", std::move(options)}});
  }
  Json jobq = Json::array();
  for (const JobQuestion& q : cfg->jobq) {
    jobq.push_back({{"key", q.key},
                    {"label", q.label},
                    {"def", q.def},
                    {"kind", q.kind},
                    {"options", texts(q.options)},
                    {"hint", q.hint}});
  }
  Json inputs = Json::array();
  Json sections = Json::array();
  for (const RoomInput& in : cfg->roomInputs) {
    Json r = {{"key", in.key},
              {"label", in.label},
              {"kind", in.kind},
              {"options", texts(in.options)},
              {"main", in.main}};
    // Only spec inputs get a group. Every input gets a section, unit and hint, whatever those
    // hold.
    if (in.spec) r["group"] = "spec";
    r["section"] = in.section;
    r["unit"] = in.unit;
    r["hint"] = in.hint;
    inputs.push_back(std::move(r));
    if (!in.spec) continue;
    Json* section = nullptr;
    // Looks for a section already started under this name, which keeps the sections in
    // first-appearance order.
    for (Json& s : sections) {
      if (s["section"] == in.section) section = &s;
    }
    if (!section) {
      sections.push_back({{"section", in.section}, {"inputs", Json::array()}});
      // The pointer is taken from back() after the push, and nothing else is pushed to sections
      // while it is in use.
      section = &sections.back();
    }
    (*section)["inputs"].push_back(in.key);
  }
  Json items = Json::array();
  for (size_t i = 0; i < cfg->items.size(); ++i) {
    const Item& it = cfg->items[i];
    // i is the item's index in the configuration, the number that rate-book picks address.
    items.push_back({{"i", i}, {"name", it.name}, {"unit", it.unit}, {"perDay", perDayOffered(it.unit)}});
  }
  return {{"key", cfg->key},
          {"trade", cfg->trade},
          {"roomWord", cfg->roomWord},
          {"roomsLabel", cfg->roomsLabel},
          {"specLabel", cfg->specLabel},
          {"locLabel", cfg->locLabel},
          {"unitLabel", cfg->unitLabel},
          {"paintSchedule", cfg->paintSchedule},
          {"roomsHint", cfg->roomsHint},
          {"factors", std::move(factors)},
          {"jobq", std::move(jobq)},
          {"roomInputs", std::move(inputs)},
          {"specSections", std::move(sections)},
          {"items", std::move(items)},
          {"newRoom", newRoom(*cfg)}};
}

}  // namespace qv::Trades
