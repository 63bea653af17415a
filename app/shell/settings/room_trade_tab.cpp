/*
 * Builds a room trade's settings tab from the trade's fixed configuration and its part of the
 * settings record. A TradeTab holds both, the "trades.<key>." path prefix, the trade's display
 * name and a shared "used" note. Each of its methods returns one group. roomTradeTab puts the
 * groups in order: labor, costs, proposal, default paints only when the record has them, tiers,
 * one group per configured job factor, then the rate book. Row-based groups give each row one
 * field or an empty slot per column, so cells line up under their headings.
 */
#include "foundation/record_field.h"
#include "foundation/text.h"
#include "pricing/rooms/trades.h"
#include "records/trades/catalogue.h"
#include "records/trades/trade_names.h"
#include "shell/settings/form_parts.h"

// Settings → a room trade's tab, labelled from the trade's configuration:
// labor, costs and profit, proposal and market check, default paints,
// Good / Better / Best, job factors and the rate book.
namespace qv::SettingsForm {
namespace {

// Select options for a paint's sheen. Each option's stored value is the same text as its label.
Json sheens() {
  Json out = Json::array();
  for (const char* s : {"Flat", "Matte", "Eggshell", "Satin", "Semi-gloss", "Gloss"})
    out.push_back({{"value", s}, {"label", s}});
  return out;
}

// Holds references to the config and to the trade's record. It must not outlive either;
// roomTradeTab keeps it as a local for that reason.
struct TradeTab {
  const Trades::TradeConfig& cfg;
  const Json& T;  // the trade's settings record
  // base ends in a dot (e.g. "trades.paint."), so a relative path such as "wages.lead" becomes
  // "trades.paint.wages.lead". every is the "used" note for settings that affect every price.
  std::string base, name, every;

  // Prefixes base onto the path. textField and choiceField calls in this struct add base
  // themselves, because they don't go through this helper.
  Field num(const std::string& path, const std::string& label, const char* kind, const char* unit, Bounds b,
            const std::string& help, const std::string& used) const {
    return numberField(base + path, label, kind, unit, b, help, used);
  }

  Group labor() const {
    Group g{"labor", "Labor", "What your crew costs per labor-hour, and how long it works a day.", {}, false,
            {},      {}};
    // The first four wage fields share this note. Hours per day and crew size name the narrower
    // things they drive.
    const std::string used = name + ": labor of every job";
    g.fields = {
        num("wages.lead", cfg.wages.leadLabel, "money", "$/hour", amount(), "The lead worker's hourly wage.",
            used),
        num("wages.helper", cfg.wages.helperLabel, "money", "$/hour", amount(), "The helper's hourly wage.",
            used),
        num("wages.share", "Share of hours worked by the helper", "pct", "%", share(),
            "How much of the work the helper does; the crew's wage blends the two.", used),
        num("wages.burden", "Labor burden", "pct", "%", share(),
            "Payroll taxes, insurance and benefits as a share of the wage.", used),
        num("hpd", "Hours per crew-day", "num", "hours", hoursPerDay(),
            "How long a crew works in a day; crew-days, per-day figures and overtime follow it.",
            name + ": crew-days, per-day figures, overtime"),
        num("crew", "Default crew size", "num", "people", atLeastOne(),
            "People on a crew when a job doesn't say.", name + ": crew-days, schedule"),
    };
    return g;
  }

  Group costs() const {
    Group g{"costs",
            "Materials, costs and profit",
            "What every " + name + " price carries and must earn.",
            {},
            false,
            {},
            {}};
    // Most cost fields use the shared "every price" note. The walk-away margin and the per-day
    // profit target carry their own, because they only drive the price step, discounts and checks.
    g.fields = {
        num("akf", "Material price factor", "num", "×", divisor(),
            "Rate-book material prices are multiplied by this to match your area.", every),
        num("waste", "Waste / overage (lines flagged W)", "pct", "%", share(),
            "Extra material bought for cuts and waste on the lines that carry it.", every),
        num("base", "Base cost per job ($)", "money", "$", amount(), "Charged once on every job.", every),
        num("oh", "Overhead per job ($)", "money", "$", amount(), "Your office and truck costs per job.",
            every),
        num("cont", "Contingency", "pct", "%", share(), "A cushion on the job's costs.", every),
        num("sales", "Sales / payment / admin", "pct", "%", shareBelowAll(),
            "Commissions, card fees and admin as a share of the price.", every),
        num("margin", "Target margin (Good)", "pct", "%", margin(),
            "The share of the price you keep as gross profit on the Good option.", every),
        num("walk", "Walk-away margin", "pct", "%", margin(),
            "The lowest margin you'll take; a discount below it is flagged.",
            name + ": Price step, discounts"),
        num("minp", "Minimum price ($)", "money", "$", amount(), "No job is priced below this.", every),
        num("mingp", "Minimum gross profit ($)", "money", "$", amount(),
            "The least gross profit a job must earn.", every),
        num("gpday", "Gross profit per crew-day target ($)", "money", "$", amount(),
            "What each crew-day should earn; a job below it is flagged.", name + ": checks"),
        num("round", "Round prices to nearest", "money", "$", divisor(),
            "Prices are rounded up to a multiple of this.", every),
    };
    return g;
  }

  Group proposal() const {
    Group g{"proposal",
            "Proposal and market check",
            "What the proposal asks and the range prices are checked against.",
            {},
            false,
            {},
            {}};
    g.fields = {
        num("dep", "Deposit", "pct", "%", share(), "The share of the price asked at signing.",
            "Proposal: deposit line"),
        num("cush", "Deposit cushion over materials", "pct", "%", share(),
            "How far the deposit must exceed the materials it buys.", name + ": checks"),
        num("valid", "Quote valid for (days)", "num", "days", count(), "Days the proposal's price holds.",
            "Proposal: valid until"),
        num("mlo", "Market low ($ per " + cfg.unitLabel + ")", "money", "$", amount(),
            "The low end of what this work sells for in your market.", name + ": market check"),
        num("mhi", "Market high ($ per " + cfg.unitLabel + ")", "money", "$", amount(),
            "The high end of what this work sells for in your market.", name + ": market check"),
    };
    // Paint coverage assumptions appear only when the trade's record holds a paintAssump object,
    // so trades without paint schedules get none of these fields.
    if (field(T, "paintAssump").is_object()) {
      const std::string used = name + ": paint schedule gallons";
      g.fields.push_back(num("paintAssump.lfPerGal", "Trim and base per gallon (LF)", "num", "LF", divisor(),
                             "Feet of trim and baseboard one gallon covers.", used));
      g.fields.push_back(num("paintAssump.galPerDoor", "Gallons per door", "num", "gal", notNegative(),
                             "Paint for one door and its frame.", used));
      g.fields.push_back(num("paintAssump.galPerWin", "Gallons per window trim", "num", "gal", notNegative(),
                             "Paint for the trim of one window.", used));
      g.fields.push_back(num("paintAssump.quartShare", "A quart costs (share of a gallon)", "pct", "%",
                             share(), "A quart's price as a share of a gallon's, for small amounts.", used));
    }
    return g;
  }

  std::optional<Group> paints() const {
    const Json& list = field(T, "paintDefaults");
    // With no paintDefaults list in the record, no group is made and roomTradeTab leaves it out of
    // the tab.
    if (!list.is_array()) return std::nullopt;
    Group g{"paintDefaults",
            "Default paints",
            "A paint left without a price on a job is priced from these.",
            {},
            true,
            {},
            {}};
    g.columns = {{"product", "Product / line", "text", ""},
                 {"sheen", "Sheen", "select", ""},
                 {"price", "Price per gallon", "money", "$/gal"},
                 {"coverage", "Coverage", "num", "sf/gal"},
                 {"coats", "Coats", "num", "coats"}};
    // One row per record entry. For example, entry 0 whose "use" is X is labelled "P1 · X", and
    // its fields live under paintDefaults.0.
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string path = "paintDefaults." + std::to_string(i);
      Row r;
      r.label = "P" + std::to_string(i + 1) + " · " + fieldText(itemAt(list, i), "use");
      const std::string used = name + ": paint schedule, " + r.label;
      r.fields.push_back(
          textField(base + path + ".product", "Product / line", "The paint's product line.", used));
      Field sheen =
          choiceField(base + path + ".sheen", "Sheen", "select", sheens(), "The paint's sheen.", used);
      r.fields.push_back(std::move(sheen));
      r.fields.push_back(num(path + ".price", "Price per gallon", "money", "$/gal", amount(),
                             "Your store price for a gallon.", used));
      r.fields.push_back(num(path + ".coverage", "Coverage", "num", "sf/gal", divisor(),
                             "Square feet one gallon covers in one coat.", used));
      // Five fields are pushed, one for each of the five columns declared above, in the same
      // order.
      r.fields.push_back(num(path + ".coats", "Coats", "num", "coats", atLeastOne(), "Coats applied.", used));
      g.rows.push_back(std::move(r));
    }
    return g;
  }

  Group tiers() const {
    Group g{"tiers", "Good / Better / Best", "The three options every proposal offers.", {}, true, {}, {}};
    g.columns = {{"desc", "Description", "textarea", ""},
                 {"matMult", "Product material ×", "num", "×"},
                 {"marginAdd", "Margin add", "pct", "%"},
                 {"warranty", "Warranty", "num", "years"}};
    // Rows come from the config's tier list, not from the record. The tier names are fixed, and
    // only the values under tiers.<i> are edited.
    for (size_t i = 0; i < cfg.tiers.size(); ++i) {
      const std::string path = "tiers." + std::to_string(i);
      Row r;
      r.label = cfg.tiers[i].name;
      const std::string used = "Proposal: the " + r.label + " option";
      Field desc = textField(base + path + ".desc", "Description",
                             "What this option offers, as the proposal says it.", used);
      desc.kind = "textarea";
      r.fields.push_back(std::move(desc));
      r.fields.push_back(num(path + ".matMult", "Product material ×", "num", "×", multiplier(),
                             "Product material for this option costs this many times the rate book's.",
                             used));
      r.fields.push_back(num(path + ".marginAdd", "Margin add", "pct", "%", marginAdd(),
                             "Points of margin added on top of the target for this option.", used));
      r.fields.push_back(num(path + ".warranty", "Warranty", "num", "years", count(),
                             "Years of warranty the proposal promises.", used));
      g.rows.push_back(std::move(r));
    }
    return g;
  }

  Group factor(const Trades::FactorDef& f) const {
    // A factor whose question only repeats its title says what the table does.
    const std::string help =
        f.question.empty() || f.question == f.title
            ? "Labor and material multiples for each answer a job gives to " + asciiLower(f.title) + "."
            : f.question;
    Group g{"factors." + f.key, "Job factor: " + f.title, help, {}, true, {}, {}};
    g.columns = {{"lab", "Labor ×", "num", "×"}, {"mat", "Material ×", "num", "×"}};
    // Each answer row in the record is a list: position 0 is the answer's label, 1 its labor
    // multiple and 2 its material multiple. Only 1 and 2 are editable, and they are reached by the
    // paths ".1" and ".2".
    const Json& rows = field(field(T, "factors"), f.key);
    for (size_t n = 0; n < listOf(rows).size(); ++n) {
      const std::string path = "factors." + f.key + "." + std::to_string(n);
      Row r;
      r.label = textOf(itemAt(itemAt(rows, n), 0));
      const std::string used = name + ": jobs picking " + r.label;
      r.fields.push_back(
          num(path + ".1", "Labor ×", "num", "×", multiplier(), "Labor hours are multiplied by this.", used));
      r.fields.push_back(
          num(path + ".2", "Material ×", "num", "×", multiplier(), "Material is multiplied by this.", used));
      g.rows.push_back(std::move(r));
    }
    return g;
  }

  Group rateBook() const {
    std::string flagNames;
    // The help lists the flag letters in order: one per job factor, in config order, then product
    // material and waste. For example, two factors A and B give "A, B, product material (tier ×),
    // waste".
    for (const Trades::FactorDef& f : cfg.factors) flagNames += f.title + ", ";
    flagNames += "product material (tier ×), waste";
    Group g{
        "items",
        "Rate book",
        "Per day is what one worker does in a crew-day; typing it sets the hours per unit. Flags: Y or N, in "
        "this order, for " +
            flagNames + ".",
        {},
        true,
        {},
        {}};
    g.columns = {{"name", "Name", "text", ""},          {"h", "Hours per unit", "num", "hours"},
                 {"perDay", "Per day", "perDay", ""},   {"m", "Material $ per unit", "money", "$"},
                 {"s", "Sub $ per unit", "money", "$"}, {"e", "Equipment per job ($)", "money", "$"},
                 {"flags", "Flags", "text", ""}};
    const Json& items = field(T, "items");
    // Rows follow the config's item list. The record's items are only looked up to decide whether
    // a line shows a sub-cost field.
    for (size_t i = 0; i < cfg.items.size(); ++i) {
      const Trades::Item& it = cfg.items[i];
      const std::string path = "items." + std::to_string(i);
      Row r;
      r.label = it.name;
      // A line without its own note shows its unit instead, e.g. "per sf" for a unit of sf.
      r.note = it.note.empty() ? "per " + it.unit : it.note;
      const std::string used = name + ": " + it.name + " line";
      Field lineName =
          textField(base + path + ".name", "Name", "What the line is called on the estimate.", used);
      // The shipped name is shown as a placeholder, so a blank name field still shows what the
      // line is called.
      lineName.placeholder = it.name;
      r.fields.push_back(std::move(lineName));
      r.fields.push_back(num(path + ".h", "Hours per unit", "num", "hours", notNegative(),
                             "Labor-hours for one " + it.unit + ", before job factors.", used));
      // A per-day field is offered only for units that allow one. Otherwise an empty slot keeps
      // the row's seven entries aligned with the seven columns.
      if (Trades::perDayOffered(it.unit)) {
        // Built with numberField and the full path, because its kind "perDay" makes a change
        // rewrite the hours per unit instead of being stored directly.
        r.fields.push_back(numberField(
            base + path + ".perDay", "Per day", "perDay", it.unit + "/day", divisor(),
            "How many " + it.unit + " one worker does in a crew-day; sets the hours per unit.", used));
      } else {
        r.fields.push_back(std::nullopt);
      }
      r.fields.push_back(num(path + ".m", "Material $ per unit", "money", "$", amount(),
                             "Material cost of one " + it.unit + ".", used));
      // The sub-cost field appears when the record's item has an "s" entry or the config's item
      // has a nonzero sub cost. Otherwise the column gets an empty slot.
      if (findField(itemAt(items, i), "s") || it.s) {
        r.fields.push_back(num(path + ".s", "Sub $ per unit", "money", "$", amount(),
                               "What a sub charges you for one " + it.unit + ".", used));
      } else {
        r.fields.push_back(std::nullopt);
      }
      r.fields.push_back(num(path + ".e", "Equipment per job ($)", "money", "$", amount(),
                             "Equipment cost charged once when the line is used.", used));
      Field flags = textField(base + path + ".flags", "Flags",
                              "Which job factors touch the line: Y or N for each.", used);
      r.fields.push_back(std::move(flags));
      g.rows.push_back(std::move(r));
    }
    return g;
  }
};

}  // namespace

std::optional<Tab> roomTradeTab(const Json& settings, const std::string& key) {
  // Returns no tab for a key that has no trade configuration.
  const Trades::TradeConfig* cfg = Trades::configOf(key);
  if (!cfg) return std::nullopt;
  // The paint trade's tab and notes say "Interior paint". The tab description below still uses the
  // plain trade name, in lower case.
  const std::string name = key == "paint" ? "Interior paint" : Shell::tradeName(key);
  const TradeTab t{*cfg, field(field(settings, "trades"), key), "trades." + key + ".", name,
                   name + ": every price"};
  Tab tab{key, name, "Every " + asciiLower(Shell::tradeName(key)) + " job is priced with these numbers.", {}};
  tab.groups = {t.labor(), t.costs(), t.proposal()};
  // The paint group is optional, so it is pushed only when paints() returned one. This keeps the
  // group order fixed for all other groups.
  if (auto p = t.paints()) tab.groups.push_back(std::move(*p));
  tab.groups.push_back(t.tiers());
  for (const Trades::FactorDef& f : cfg->factors) tab.groups.push_back(t.factor(f));
  tab.groups.push_back(t.rateBook());
  return tab;
}

}  // namespace qv::SettingsForm
