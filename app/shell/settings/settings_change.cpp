/*
 * Checks and applies one settings change at a dotted path. check and set both normalise the
 * record, look up the form field for the path and run refusalOf, so a path with no field is always
 * refused. set then converts the value by the field's kind and stores it with putAt. It applies
 * the follow-on rules: overtime mode, trades switched on, contractor type and the walk-away
 * margin, ending with overtime normalisation. A per-day change instead goes through the trade
 * engine and returns early.
 */
#include <cmath>
#include <optional>

#include "foundation/js_number.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/utf8.h"
#include "pricing/rooms/trades.h"
#include "records/overtime.h"
#include "records/service/service_address.h"
#include "records/settings.h"
#include "shell/settings/form_parts.h"
#include "shell/settings/setting_paths.h"
#include "shell/settings/settings_form.h"

namespace qv::SettingsForm {
namespace {

// A numeric field's value as a number: a number, or text that reads as one.
std::optional<double> numberIn(const Json& value) {
  if (value.is_number()) return value.get<double>();
  // Empty text is not a number. Text that reads as infinity or NaN is refused too.
  if (value.is_string() && !textOf(value).empty()) {
    const double v = jsStringToNumber(textOf(value));
    if (std::isfinite(v)) return v;
  }
  return std::nullopt;
}

std::optional<Sentence> outOfBounds(const Bounds& b, double v) {
  // A minimum is exclusive when aboveMin is set: with min 0, the value 0 gets b.low. Minimum,
  // maximum and whole-number checks run in that order, so only the first failure is reported.
  if (b.min && (v < *b.min || (b.aboveMin && v == *b.min))) return b.low;
  if (b.max && (v > *b.max || (b.belowMax && v == *b.max))) return b.high;
  if (b.whole && v != std::floor(v)) return Sentence::settingWhole;
  return std::nullopt;
}

bool isChoice(const Json& options, const Json& value) {
  for (const Json& o : listOf(options)) {
    if (field(o, "value") == value) return true;
  }
  return false;
}

bool textList(const Json& value) {
  if (value.is_string()) return true;
  if (!value.is_array()) return false;
  for (const Json& line : value) {
    if (!line.is_string()) return false;
  }
  return true;
}

// A room trade's rate-book flags: Y or N for each letter the line starts with.
bool flagsFit(const std::string& path, const Json& value) {
  const Json* shipped = valueAt(shippedSettings(), path);
  // Needs the shipped flags to know the length. If the shipped flags are "YNN", then "NYY" passes,
  // while "YN" and "YNX" are refused.
  if (!value.is_string() || !shipped) return false;
  const std::string& flags = textOf(value);
  return flags.size() == textOf(*shipped).size() && flags.find_first_not_of("YN") == std::string::npos;
}

// The target margin a walk-away margin sits under, by the walk-away path.
std::optional<std::string> targetOf(const std::string& path) {
  if (path == "profit.walkAwayMargin") return "profit.targetMargin";
  // Drops "walk" (4 characters) and adds "margin": "trades.paint.walk" becomes
  // "trades.paint.margin".
  if (path.starts_with("trades.") && path.ends_with(".walk"))
    return path.substr(0, path.size() - 4) + "margin";
  return std::nullopt;
}

std::optional<std::string> walkOf(const std::string& path) {
  if (path == "profit.targetMargin") return "profit.walkAwayMargin";
  // The three-segment check limits this to a trade's own target margin, "trades.<key>.margin". It
  // drops "margin" (6 characters) and adds "walk".
  if (path.starts_with("trades.") && path.ends_with(".margin") && splitPath(path).size() == 3)
    return path.substr(0, path.size() - 6) + "walk";
  return std::nullopt;
}

// A margin as the engines read it: blank reads as the starting one.
double marginAt(const Json& s, const std::string& path) {
  const Json* v = valueAt(s, path);
  if (v && !blank(*v)) return N(*v);
  const Json* shipped = valueAt(shippedSettings(), path);
  // A margin with neither a value nor a shipped one counts as 0.
  return shipped ? N(*shipped) : 0;
}

std::optional<Sentence> refusalOf(const Json& s, const std::optional<Field>& f, const Json& value) {
  if (!f) return Sentence::settingNotHere;
  const std::string& kind = f->kind;
  // A disabled check field may still be switched off. Only switching it on is refused.
  if (f->disabled && kind == "check")
    return truthy(value) ? Sentence::settingTradeLater : std::optional<Sentence>{};
  if (f->disabled) return Sentence::settingNotHere;
  if (kind == "address") {
    if (!value.is_string()) return Sentence::settingText;
    if (!Service::addressRefusal(textOf(value)).empty()) return Sentence::serviceAddress;
    return std::nullopt;
  }
  if (kind == "secret") return value.is_string() ? std::nullopt : std::optional(Sentence::settingText);
  if (kind == "text" || kind == "textarea") {
    if (!value.is_string()) return Sentence::settingText;
    if (f->path.starts_with("trades.") && f->path.ends_with(".flags") && !flagsFit(f->path, value))
      return Sentence::settingFlags;
    return std::nullopt;
  }
  if (kind == "lines") return textList(value) ? std::nullopt : std::optional(Sentence::settingText);
  if (kind == "chips" || kind == "select") {
    return isChoice(f->options, value) ? std::nullopt : std::optional(Sentence::settingChoice);
  }
  if (kind == "check") return value.is_boolean() ? std::nullopt : std::optional(Sentence::settingYesNo);
  // Every kind not handled above is treated as a number.
  const auto v = numberIn(value);
  if (!v) return Sentence::settingNumber;
  if (kind == "perDay" && !(*v > 0)) return Sentence::settingPerDay;
  if (auto out = outOfBounds(f->bounds, *v)) return out;
  // A walk-away margin is compared with the target as it stands in the record, so it may equal the
  // target but not exceed it.
  if (const auto target = targetOf(f->path); target && *v > marginAt(s, *target))
    return Sentence::settingWalkAboveTarget;
  return std::nullopt;
}

// A list is kept as it is. Text is split on line ends; each line is trimmed of spaces, tabs and
// CRs, and blank lines are dropped. "a \n\n b" gives ["a", "b"], and empty text gives an empty
// list.
Json linesOf(const Json& value) {
  if (value.is_array()) return value;
  Json out = Json::array();
  const std::string& text = textOf(value);
  size_t from = 0;
  while (from <= text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    const size_t first = line.find_first_not_of(" \t\r");
    if (first != std::string::npos) {
      const size_t last = line.find_last_not_of(" \t\r");
      out.push_back(line.substr(first, last - first + 1));
    }
    from = end + 1;
  }
  return out;
}

bool everyTradeOn(const Json& on) {
  for (const auto& [key, v] : fieldsOf(on)) {
    if (!truthy(v)) return false;
  }
  return true;
}

// True when each trade in the shipped tradesOn has the same on/off state in the record. Keys only
// in the record are not compared.
bool startingTrades(const Json& on) {
  for (const auto& [key, v] : fieldsOf(field(shippedSettings(), "tradesOn"))) {
    if (truthy(v) != truthy(field(on, key))) return false;
  }
  return true;
}

void setEveryTrade(Json& s, bool on) {
  for (auto& [key, v] : s["tradesOn"].items()) v = on;
}

// A trade switched on is given to the first crew when no crew has it, and a
// waiting gap when it has none.
void tradeSwitchedOn(Json& s, const std::string& key) {
  Json& crews = s["crews"];
  // The trade is added to the first crew only when the crews list is non-empty, starts with an
  // object and no crew already lists the trade.
  if (crews.is_array() && !crews.empty() && crews[0].is_object()) {
    bool held = false;
    for (const Json& c : crews) {
      for (const Json& t : listOf(field(c, "trades"))) held = held || t == key;
    }
    if (!held) {
      if (!crews[0]["trades"].is_array()) crews[0]["trades"] = Json::array();
      crews[0]["trades"].push_back(key);
    }
  }
  Json& sched = s["sched"];
  if (!sched.is_object()) sched = Json::object();
  if (!sched["gaps"].is_object()) sched["gaps"] = Json::object();
  // A gap already set is kept. Only a blank gap gets the default: 3 for the key "conc" and 0 for
  // any other.
  if (blank(field(sched["gaps"], key))) sched["gaps"][key] = key == "conc" ? 3 : 0;
}

void contractorTypeChosen(Json& s, const Json& before, const std::string& type) {
  // "general" always switches every trade on. Another type switches all off only on the first
  // choice, when trades are still all on or at their shipped states, so a contractor's own trade
  // picks are kept.
  if (type == "general") {
    setEveryTrade(s, true);
  } else if (textOf(before).empty() &&
             (everyTradeOn(field(s, "tradesOn")) || startingTrades(field(s, "tradesOn")))) {
    setEveryTrade(s, false);
  }
}

void applyRules(Json& s, const std::string& path, const Json& stored, const Json& before) {
  if (path == "labor.ot.daily" || path == "labor.ot.weekly" || path == "labor.ot.dbl")
    s["labor"]["ot"]["mode"] = "custom";
  if (path.starts_with("tradesOn.") && stored == true) tradeSwitchedOn(s, path.substr(9));
  if (path == "contractorType") contractorTypeChosen(s, before, textOf(stored));
  if (const auto walk = walkOf(path)) {
    const double target = N(stored);
    // Lowering a target below its walk-away margin pulls the walk-away down to match. With a
    // target of 0.30 and a walk-away of 0.35, the walk-away becomes 0.30.
    if (marginAt(s, *walk) > target) putAt(s, *walk, target, shippedSettings());
  }
  Overtime::normalise(s);
}

}  // namespace

std::string check(const Json& settings, const std::string& path, const Json& value) {
  const Json s = Records::settingsFrom(settings);
  const auto refusal = refusalOf(s, fieldAt(s, path), value);
  // An empty string means the value would be accepted.
  return refusal ? entryOf(*refusal).text : "";
}

Json set(const Json& settings, const std::string& path, const Json& value) {
  Json s = Records::settingsFrom(settings);
  const std::optional<Field> f = fieldAt(s, path);
  if (const auto refusal = refusalOf(s, f, value)) throw Refusal(*refusal);
  // The value before the change is kept for contractorTypeChosen, which only clears trades when no
  // type was set before.
  const Json before = valueOf(s, *f);
  Json stored = value;
  if (f->kind == "perDay") {
    const std::vector<std::string> seg = splitPath(path);
    // For a path like trades.<key>.items.<i>.perDay, segment 1 is the trade and segment 3 the line
    // index. The engine rewrites the hours per unit, and this return skips the follow-on rules.
    s = Trades::setPerDay(seg[1], s, std::stoi(seg[3]), *numberIn(value));
    if (findField(s, "error")) throw Refusal(Sentence::settingPerDay);
    return s;
  }
  if (f->kind == "lines") stored = linesOf(value);
  if (f->kind == "address") stored = Service::addressStored(textOf(value));
  // A pasted key or id often brings a space or a line end with it.
  if (f->kind == "secret" || path == "account.company") stored = std::string(trimJs(textOf(value)));
  // Numeric text such as "12" is stored as the number 12, so the record never holds numbers as
  // text.
  if (isNumeric(f->kind)) stored = *numberIn(value);
  putAt(s, path, stored, shippedSettings());
  applyRules(s, path, stored, before);
  return s;
}

}  // namespace qv::SettingsForm
