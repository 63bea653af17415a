/*
 * Builds the cost side of the Price step: the schedule, the cost breakdown and the editable scope
 * lines. Each section is a titled record of label/value rows read from the estimate in the
 * StepContext. Exterior jobs and room trades keep their figures under different estimate keys, so
 * the schedule and breakdown branch on c.trade. The breakdown reads only the second option, and
 * the lines section joins each estimate line to the job's overrides by key.
 */
#include <cstdio>
#include <string>

#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/text.h"
#include "pricing/exterior/exterior_settings.h"
#include "pricing/price.h"
#include "pricing/price_step_parts.h"

namespace qv::Price {
namespace {

Json row(const std::string& label, const std::string& value) {
  return {{"label", label}, {"value", value}};
}

// An option counts as commercial when it carries a numeric "pm" figure, and that switches on the
// commercial rows in the breakdown.
bool commercial(const Json& option) {
  return field(option, "pm").is_number();
}

// The value is rounded with Engine::ROUND and then printed with two decimals, so 3 prints as
// "3.00".
std::string twoDecimals(double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", Engine::ROUND(x, 2));
  return buf;
}

// The match ignores case, because the name is lowercased before the search.
bool namedCustom(const std::string& name) {
  return asciiLower(name).find("custom") != std::string::npos;
}

}  // namespace

namespace {

// A room trade's schedule: hours, crew days and the days to book.
Json roomSchedule(const StepContext& c) {
  Json rows = Json::array();
  rows.push_back(row("Labor hours", Format::number(N(field(field(c.est, "tot"), "hrs")), 1)));
  rows.push_back(row("Crew working days (" + Format::number(N(field(c.est, "crew")), 1) + " people)",
                     Format::number(N(field(c.est, "crewDays")), 1)));
  // Extra days in the trade config only change the label here, because the room estimate's
  // workDays already rounds up crewDays plus extraDays.
  const bool cure = N(field(field(c.est, "cfg"), "extraDays")) > 0;
  rows.push_back(row(cure ? "Working days to book (incl. cure / dry days)" : "Working days to book",
                     Format::number(N(field(c.est, "workDays")), 0)));
  return {{"title", "Schedule"}, {"rows", std::move(rows)}};
}

}  // namespace

Json scheduleSection(const StepContext& c) {
  // Every trade other than "exterior" uses the room schedule and its estimate keys.
  if (c.trade != "exterior") return roomSchedule(c);
  Json rows = Json::array();
  // hoursPerDay only labels the crew-days row; the crew-days figure itself comes from the
  // estimate.
  const double hoursPerDay = Engine::ExteriorSettings(c.settings).divisor("labor", "hoursPerDay");
  rows.push_back(row("Total labor hours", Format::number(N(field(field(c.est, "tot"), "hrs")), 1)));
  rows.push_back(row("Crew-days (" + Format::number(N(field(c.est, "crewSize")), 1) + " people × " +
                         Format::number(hoursPerDay, 1) + " hrs)",
                     Format::number(N(field(c.est, "crewDays")), 1)));
  rows.push_back(
      row("Calendar days to book (with weather buffer)", Format::number(N(field(c.est, "calendarDays")), 0)));
  return {{"title", "Schedule"}, {"rows", std::move(rows)}};
}

Json breakdownSection(const StepContext& c) {
  const Json& options = field(c.est, "options");
  // Index 1 is the Better option. With fewer than two options, every money row reads from an empty
  // record.
  const Json& b = options.is_array() && options.size() > 1 ? options[1] : Json::object();
  const bool com = commercial(b);
  const auto money = [&](const char* key) { return Format::money(N(field(b, key))); };
  Json rows = Json::array();
  rows.push_back(row("Crew labor", money("labor")));
  if (c.trade == "exterior") {
    rows.push_back(row("Coating materials", money("coat")));
    rows.push_back(row("Other materials", money("other")));
    rows.push_back(row("Equipment & rentals", money("equip")));
  } else {
    rows.push_back(row("Product material", money("product")));
    rows.push_back(row("Other materials", money("other")));
    rows.push_back(row("Equipment & consumables", money("equip")));
  }
  rows.push_back(row("Contingency", money("contingency")));
  rows.push_back(row("Owner overhead", money("overhead")));
  if (com) {
    rows.push_back(row("Project management (commercial)", money("pm")));
    rows.push_back(row("Submittals & shop drawings", money("subm")));
  }
  rows.push_back(row("Total job cost", money("cost")));
  rows.push_back(row("Sales / payment / admin", money("sales")));
  if (com) rows.push_back(row("Insurance & bonds", money("ib")));
  rows.push_back(row("Gross profit", money("gp")));
  // The title names Better only when three options are on offer.
  return {{"title", c.single ? "Cost breakdown" : "Cost breakdown (Better)"}, {"rows", std::move(rows)}};
}

Json linesSection(const StepContext& c) {
  const Json& overrides = field(c.job, "overrides");
  Json rows = Json::array();
  const Json& lines = field(c.est, "lines");
  for (const Json& l : listOf(lines)) {
    const Json* i = findField(l, "i");
    // The numeric "i" is printed as a whole number when present, so i 3 becomes "3"; otherwise the
    // line's own "key" is used. This key finds the override and goes back as the row key.
    const std::string key = i ? std::to_string(static_cast<long long>(N(*i))) : textOf(field(l, "key"));
    const Json& over = field(overrides, key);
    const std::string& name = textOf(field(l, "name"));
    const double qty = N(field(l, "qty"));
    // A line is hidden only when it has no positive quantity, no override and no "custom" in its
    // name. Custom lines therefore stay visible at zero, where the user can rename them.
    if (!(qty > 0) && blank(over) && !namedCustom(name)) continue;
    const Json* given = findField(l, "labor");
    // The line's own labor figure, when present, wins over its crew cost.
    const double labor = given ? N(*given) : N(field(l, "crew"));
    const double materials = N(field(l, "coat")) + N(field(l, "product")) + N(field(l, "other")) +
                             N(field(l, "sub")) + N(field(l, "equip"));
    Json r = {{"key", key},
              {"name", name},
              {"placeholder", twoDecimals(qty)},
              {"value", blank(over) ? Json("") : over},
              {"unit", field(l, "unit")},
              {"hours", Format::number(N(field(l, "hrs")), 1)},
              {"labor", Format::money(labor)},
              {"materials", Format::money(materials)}};
    // The flag is copied only when set, so unflagged rows have no flag key.
    if (!blank(field(l, "flag"))) r["flag"] = field(l, "flag");
    rows.push_back(std::move(r));
  }
  return {{"title", "Scope lines (type a quantity to override)"},
          {"rows", std::move(rows)},
          {"note",
           "Blank boxes use the calculated quantity shown in grey. Rename custom lines and set their rates "
           "in Settings."}};
}

}  // namespace qv::Price
