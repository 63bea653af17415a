/*
 * Brings a settings record's overtime group in line with a fixed table of state rules. normalise
 * forces labor and labor.ot to be objects and checks the mode against five names. It finds the
 * state and takes the limits from the state table, a fixed weekly rule or the saved numbers,
 * depending on the mode. It then writes every ot field back. stateRule uses the federal weekly
 * rule for any state not in the table, and limit turns a saved value into a finite number or a
 * default.
 */
#include "records/overtime.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/js_number.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Overtime {
namespace {

// Hour limits; a 0 stands where the rule's note names no such limit, as in the weekly-only rules.
struct Rule {
  double daily, weekly, dbl;
  const char* note;
};

struct StateRules {
  const char* state;
  Rule rule;
  std::optional<Rule> flex;
};

const StateRules kStates[] = {
    {"AK",
     {8, 40, 0, "Alaska: overtime after 8 hours a day or 40 a week (employers with 4 or more employees)."},
     Rule{10, 40, 0,
          "Alaska approved flexible work hour plan: up to 10 hours a day and 40 a week without overtime. The "
          "plan "
          "must be approved by the Alaska Department of Labor."}},
    {"CA",
     {8, 40, 12, "California: overtime after 8 hours a day or 40 a week, double time after 12 hours a day."},
     Rule{10, 40, 12,
          "California alternative workweek (adopted by secret-ballot vote): 10-hour days without daily "
          "overtime, "
          "double time after 12."}},
    {"CO", {12, 40, 0, "Colorado: overtime after 12 hours a day or 40 a week."}, std::nullopt},
    {"NV",
     {0, 40, 0,
      "Nevada: overtime after 40 hours a week. Daily overtime after 8 hours applies only to workers paid "
      "under "
      "1.5× the state minimum wage, which crews rarely are."},
     std::nullopt},
};

const Rule kFederal{0, 40, 0, "Federal rule: overtime after 40 hours a week."};

Rule stateRule(const std::string& state, bool flex) {
  for (const StateRules& s : kStates) {
    // A flex request for a state with no flex plan, such as CO, gets that state's ordinary rule.
    if (state == s.state) return flex && s.flex ? *s.flex : s.rule;
  }
  return kFederal;
}

// Upper-cases ASCII letters only, so a saved "ca" matches the table's "CA".
std::string upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// A saved limit overlays the default when it reads as a number.
double limit(const Json& saved, double fallback) {
  if (blank(saved)) return fallback;
  // Infinite or NaN numbers keep the default as well; a text such as "9" reads as 9.
  if (saved.is_number()) return std::isfinite(saved.get<double>()) ? saved.get<double>() : fallback;
  if (saved.is_string()) {
    const double v = jsStringToNumber(saved.get_ref<const std::string&>());
    return std::isfinite(v) ? v : fallback;
  }
  return fallback;
}

}  // namespace

void normalise(Json& settings) {
  Json& labor = settings["labor"];
  if (!labor.is_object()) labor = Json::object();
  Json& ot = labor["ot"];
  if (!ot.is_object()) ot = Json::object();

  // Any unknown or missing mode becomes "state"; for example "sometimes" turns into "state".
  const std::string saved = fieldText(ot, "mode");
  const std::string mode =
      saved == "state" || saved == "flex" || saved == "weekly" || saved == "custom" || saved == "off"
          ? saved
          : "state";
  // Looks in location first, then region, then uses AK; the state is upper-cased afterwards, so
  // the lookup and the saved value agree.
  std::string state = fieldText(field(settings, "location"), "state");
  if (state.empty()) state = fieldText(field(settings, "region"), "state");
  if (state.empty()) state = "AK";
  state = upper(state);

  // Saved limits are read first so that custom and off keep them. State, flex and weekly replace
  // all three, while off keeps the saved limits and changes only the note.
  Rule r{limit(field(ot, "daily"), 8), limit(field(ot, "weekly"), 40), limit(field(ot, "dbl"), 0), nullptr};
  if (mode == "state" || mode == "flex") {
    r = stateRule(state, mode == "flex");
  } else if (mode == "weekly") {
    r = {0, 40, 0, "Overtime after 40 hours a week."};
  } else if (mode == "off") {
    r.note = "No overtime is priced (use this when your crew is all subs or exempt).";
  } else {
    r.note = "Your own overtime limits.";
  }
  // A multiplier of 1 or less becomes 1.5 when written; for example 0.5 gives 1.5, while 2 is
  // kept.
  const double mult = N(field(ot, "mult"));

  ot["mode"] = mode;
  ot["daily"] = r.daily;
  ot["weekly"] = r.weekly;
  ot["dbl"] = r.dbl;
  ot["mult"] = mult > 1 ? mult : 1.5;
  // The upper-cased state is written back even in modes that ignore it.
  ot["state"] = state;
  ot["note"] = r.note;
}

}  // namespace qv::Overtime
