/*
 * Describes Settings tabs as Json and finds fields by path. A tab holds groups, each either plain
 * fields or a table of rows. describe gives every field its current value, its starting value from
 * shippedSettings and a changed flag, and each group a changed flag when any field differs.
 * valueOf derives perDay figures from line hours and falls back to starting rows past the end of a
 * shorter saved list. tabs lists only the priced trades switched on, while everyTab and fieldAt
 * cover every priced trade.
 */
#include "foundation/js_number.h"
#include "foundation/product.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/rooms/trades.h"
#include "records/settings.h"
#include "shell/settings/form_parts.h"
#include "shell/settings/setting_paths.h"
#include "shell/settings/settings_form.h"

namespace qv::SettingsForm {
namespace {

// A missing bound becomes null in the description.
Json bound(const std::optional<double>& b) {
  return b ? Json(*b) : Json(nullptr);
}

Json describeField(const Json& settings, const Field& f) {
  Json value = valueOf(settings, f);
  Json shipped = valueOf(shippedSettings(), f);
  // changed compares the value with the starting value, so a saved value equal to its start reads
  // as unchanged.
  const bool changed = value != shipped;
  Json out = {{"path", f.path},
              {"label", f.label},
              {"kind", f.kind},
              {"unit", f.unit},
              {"min", bound(f.bounds.min)},
              {"max", bound(f.bounds.max)},
              {"help", f.help},
              {"used", f.used},
              {"options", f.options},
              {"value", std::move(value)},
              {"shipped", std::move(shipped)},
              {"changed", changed}};
  // These keys appear only when the field sets them.
  if (!f.placeholder.empty()) out["placeholder"] = f.placeholder;
  if (f.disabled) out["disabled"] = true;
  if (!f.note.empty()) out["note"] = f.note;
  return out;
}

Json describeGroup(const Json& settings, const Group& g) {
  Json out = {{"key", g.key}, {"title", g.title}, {"help", g.help}};
  bool changed = false;
  if (g.table) {
    Json columns = Json::array();
    for (const Column& c : g.columns)
      columns.push_back({{"key", c.key}, {"label", c.label}, {"kind", c.kind}, {"unit", c.unit}});
    Json rows = Json::array();
    for (const Row& r : g.rows) {
      Json fields = Json::array();
      for (const auto& f : r.fields) {
        // An empty cell stays as null so the row's cells line up with the columns.
        if (!f) {
          fields.push_back(nullptr);
          continue;
        }
        Json d = describeField(settings, *f);
        // The group is changed when any of its fields is.
        changed = changed || d["changed"] == true;
        fields.push_back(std::move(d));
      }
      rows.push_back({{"label", r.label}, {"note", r.note}, {"fields", std::move(fields)}});
    }
    out["kind"] = "table";
    out["columns"] = std::move(columns);
    out["rows"] = std::move(rows);
  } else {
    Json fields = Json::array();
    for (const Field& f : g.fields) {
      Json d = describeField(settings, f);
      changed = changed || d["changed"] == true;
      fields.push_back(std::move(d));
    }
    out["fields"] = std::move(fields);
  }
  out["changed"] = changed;
  return out;
}

bool pricedTrade(const std::string& key) {
  for (std::string_view k : Product::kPricedTrades) {
    if (k == key) return true;
  }
  return false;
}

// Only priced trades get a tab. exteriorTab builds exterior, and roomTradeTab builds each other
// trade.
std::optional<Tab> tradeTab(const Json& settings, const std::string& key) {
  if (!pricedTrade(key)) return std::nullopt;
  if (key == "exterior") return exteriorTab(settings);
  return roomTradeTab(settings, key);
}

// The per-day figure of a room trade's rate-book line at "trades.K.items.I.perDay".
Json perDayOf(const Json& settings, const std::string& path) {
  // seg[1] is the trade key and seg[3] the item index: "trades.paint.items.0.perDay" gives "paint"
  // and 0.
  const std::vector<std::string> seg = splitPath(path);
  const Json& T = field(field(settings, "trades"), seg[1]);
  const Trades::TradeConfig* cfg = Trades::configOf(seg[1]);
  const size_t i = std::stoul(seg[3]);
  // Gives null for a trade with no config or an index past the config's items.
  if (!cfg || i >= cfg->items.size()) return nullptr;
  const Json& hpd = field(T, "hpd");
  // A blank hpd is taken as 8 hours. The figure is built from hours per day, the line's h and the
  // item's unit, and is turned back into a number unless the text is empty.
  const std::string text = Trades::perDayText(
      blank(hpd) ? 8 : N(hpd), N(field(itemAt(field(T, "items"), i), "h")), cfg->items[i].unit);
  return text.empty() ? Json("") : Json(jsStringToNumber(text));
}

// Walks the path. It is true only when an array index runs out; a missing object key gives false.
// For rateBook.24.name with a one-row saved rateBook, "24" is not found in the array, so the
// result is true.
bool pastListEnd(const Json& settings, const std::string& path) {
  const Json* at = &settings;
  for (const std::string& segment : splitPath(path)) {
    if (at->is_array()) {
      const Json* next = valueAt(*at, segment);
      if (!next) return true;
      at = next;
    } else {
      at = findField(*at, segment);
      if (!at) return false;
    }
  }
  return false;
}

}  // namespace

const Json& shippedSettings() {
  // Built once, on the first call, from an empty record and shared by every later call.
  static const Json shipped = Records::settingsFrom(Json::object());
  return shipped;
}

Json valueOf(const Json& settings, const Field& f) {
  if (f.kind == "perDay") return perDayOf(settings, f.path);
  if (const Json* v = valueAt(settings, f.path)) return *v;
  // A saved list shorter than the starting one is priced with the starting
  // rows past its end (a rate book saved before lines were added).
  if (pastListEnd(settings, f.path)) {
    if (const Json* v = valueAt(shippedSettings(), f.path)) return *v;
  }
  return nullptr;
}

// Any key not matched falls through to the general tab, so describe with "nope" gives general.
Tab tabOf(const Json& settings, const std::string& key) {
  if (key == "company") return companyTab();
  if (key == "account") return accountTab();
  if (auto t = tradeTab(settings, key)) return std::move(*t);
  return generalTab(settings);
}

// Includes every priced trade whether it is switched on or not. fieldAt and reset can therefore
// reach fields of hidden tabs.
std::vector<Tab> everyTab(const Json& settings) {
  std::vector<Tab> out = {generalTab(settings), companyTab()};
  for (std::string_view key : Product::kPricedTrades) {
    if (auto t = tradeTab(settings, std::string(key))) out.push_back(std::move(*t));
  }
  out.push_back(accountTab());
  return out;
}

// Gives the first field with the exact path, in tab, group and field order.
std::optional<Field> fieldAt(const Json& settings, const std::string& path) {
  for (const Tab& t : everyTab(settings)) {
    for (const Group& g : t.groups) {
      std::optional<Field> found;
      eachField(g, [&](const Field& f, const Row*) {
        if (!found && f.path == path) found = f;
      });
      if (found) return found;
    }
  }
  return std::nullopt;
}

Json tabs(const Json& settings) {
  const Json s = Records::settingsFrom(settings);
  Json out = Json::array(
      {{{"key", "general"}, {"label", "General"}}, {{"key", "company"}, {"label", "Your company"}}});
  const Json& on = field(s, "tradesOn");
  for (std::string_view key : Product::kPricedTrades) {
    const std::string k(key);
    // A trade is listed only when its tradesOn entry is truthy.
    if (!truthy(field(on, k))) continue;
    if (auto t = tradeTab(s, k)) out.push_back({{"key", t->key}, {"label", t->label}});
  }
  out.push_back({{"key", "account"}, {"label", "Account"}});
  return out;
}

Json describe(const Json& settings, const std::string& key) {
  const Json s = Records::settingsFrom(settings);
  // tabOf reads the copy from settingsFrom, so describe always works from a record passed through
  // Records::settingsFrom.
  const Tab t = tabOf(s, key);
  Json groups = Json::array();
  for (const Group& g : t.groups) groups.push_back(describeGroup(s, g));
  return {{"key", t.key}, {"label", t.label}, {"intro", t.intro}, {"groups", std::move(groups)}};
}

}  // namespace qv::SettingsForm
