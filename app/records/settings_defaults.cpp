#include <string>

#include "records/grow_defaults.h"
#include "records/settings.h"
#include "records/trades/catalogue.h"
#include "records/trades/exterior_defaults.h"
#include "records/trades/trade_keys.h"

namespace qv::Records {
namespace {

Json company() {
  Json c = Json::object();
  for (const char* k :
       {"name", "address", "phone", "email", "license", "bond", "insurance", "preparedBy", "logo"}) {
    c[k] = "";
  }
  c["logoJpeg"] = nullptr;
  return c;
}

Json tradesOn() {
  Json on = Json::object();
  for (std::string_view t : kTradeKeys) {
    on[std::string(t)] = t == "exterior" || t == "paint" || t == "tile" || t == "floor" || t == "drywall" ||
                         t == "bath" || t == "rough" || t == "finish" || t == "quick";
  }
  return on;
}

Json everyTrade() {
  Json all = Json::array();
  for (std::string_view t : kTradeKeys) all.push_back(std::string(t));
  return all;
}

// Days a scope waits for the one before it to dry or cure.
Json gaps() {
  Json g = Json::object();
  for (std::string_view t : kTradeKeys) {
    const bool oneDay =
        t == "drywall" || t == "tile" || t == "paint" || t == "epoxy" || t == "eifs" || t == "mason";
    g[std::string(t)] = t == "conc" ? 3 : (oneDay ? 1 : 0);
  }
  return g;
}

// Commercial open-shop starting wages per trade: lead and helper $ an hour.
Json commercialWages() {
  const struct {
    const char* trade;
    int lead, helper;
  } rates[] = {{"exterior", 36, 36}, {"bath", 42, 42},    {"paint", 36, 30},  {"tile", 42, 30},
               {"floor", 45, 30},    {"drywall", 40, 30}, {"rough", 42, 30},  {"finish", 42, 30},
               {"quick", 40, 30},    {"roof", 38, 30},    {"siding", 42, 30}, {"land", 40, 30},
               {"conc", 46, 32},     {"deck", 42, 30},    {"insul", 36, 30},  {"epoxy", 36, 30},
               {"win", 42, 30},      {"ceil", 42, 30},    {"ctop", 42, 30},   {"eifs", 42, 30},
               {"div10", 42, 30},    {"glaz", 46, 34},    {"mason", 44, 30}};
  Json comm = Json::object();
  for (const auto& r : rates) {
    const bool roof = std::string_view(r.trade) == "roof";
    comm[r.trade] = {{"lead", r.lead}, {"helper", r.helper}, {"fringe", 8}, {"burden", roof ? 0.42 : 0.32}};
  }
  return comm;
}

}  // namespace

// Groups whose insides belong to the pricing, billing, template, accounting
// and field-office subsystems (`bath`, `equip`, `templates`, `qbo`, `workers`,
// `crewCfg`, `region` and the periphery groups) join this record, with their
// starting values, as those subsystems are built; until then a saved value
// of theirs is carried through untouched.
Json defaultSettings() {
  Json s = Json::object();
  s["version"] = 1;
  s["company"] = company();
  s["location"] = {{"state", ""},
                   {"city", ""},
                   {"serviceArea", ""},
                   {"travelAreas", ""},
                   {"climate", "short"},
                   {"seasons", Json::array({"Peak (June – August)", "Shoulder (May or early September)",
                                            "Late season (mid-September on)"})}};
  s["tax"] = {{"mode", "none"}, {"rate", 0}, {"label", "Sales tax"}};
  // The exterior painting groups; the overtime rule's state and note follow
  // the company's location when the record is read.
  for (const auto& [group, value] : Engine::defaultSettingsGroups().items()) s[group] = value;
  s["labor"]["ot"] = {{"mode", "state"}, {"daily", 8}, {"weekly", 40}, {"dbl", 0}, {"mult", 1.5}};
  s["pricing"] = {{"laborOnly", false}, {"onePrice", false}};
  s["simple"] = {
      {"valid", 30},
      {"dep", 0},
      {"terms",
       "The price covers the work listed above. Anything else is priced separately before we do it.\n"
       "This estimate is valid until {validUntil}."}};
  Json trades = Json::object();
  for (const auto& [key, cfg] : Trades::CONFIGS()) trades[key] = Trades::roomDefaults(cfg);
  s["trades"] = std::move(trades);
  s["tradesOn"] = tradesOn();
  s["contractorType"] = "";
  s["setupDone"] = false;
  s["share"] = {{"on", false}};
  s["invoice"] = {
      {"next", 1001}, {"dueDays", 7}, {"instructions", ""}, {"note", "Thank you for your business."}};
  s["forms"] = {{"walkA", true}, {"billing", "deposit"}};
  // `state` is the contractor's payment account as the service last
  // reported it.
  s["send"] = {{"card", true},
               {"bank", true},
               {"deposit", true},
               {"cancelNotice", false},
               {"noticeText", ""},
               {"message", ""},
               {"state", {{"connected", false}, {"chargesEnabled", false}, {"name", ""}, {"checked", 0}}}};
  s["crews"] = Json::array({{{"id", "c1"}, {"name", "Main crew"}, {"trades", everyTrade()}}});
  s["sched"] = {{"week", 5}, {"lead", 14}, {"holidays", true}, {"gaps", gaps()}};
  s["wages"] = {{"commDefault", "comm"},
                {"commSheet", ""},
                {"comm", commercialWages()},
                {"oh", {{"pm", 0.05}, {"sub", 8}, {"ib", 0.025}}},
                {"sheets", Json::array()}};
  s["co"] = {
      {"matMk", 0.20},
      {"subMk", 0.15},
      {"ohPct", 0.15},
      {"profitPct", 0.15},
      {"fee", 0},
      {"minPrice", 0},
      {"showBreakdown", false},
      {"terms",
       "This change order becomes part of the original agreement when signed by both parties. All other "
       "terms of the agreement stay the same. Work on this change starts after it is signed."}};
  s["milestones"] = Json::object();
  s["grow"] = growDefaults();
  // The account service the company's devices share: its address (blank:
  // the one built in), the company's id there and its account key.
  s["account"] = {{"base", ""}, {"company", ""}, {"key", ""}};
  s["installId"] = "";
  s["termsAccepted"] = nullptr;
  return s;
}

}  // namespace qv::Records
