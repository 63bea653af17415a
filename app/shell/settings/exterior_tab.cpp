/*
 * Describes the settings form's Exterior painting tab as groups of fields, each field naming a
 * dotted path into the settings, a kind, a unit, a value rule, help text and a line saying what
 * the value is used for. exteriorTab stacks the groups in one fixed order: crew rates, own crew,
 * job costs, profit, proposal, market, the seven factor tables, the Good / Better / Best tiers,
 * the rate book and shopping prices. The groups that hold rows take them from two sources: crew
 * rates and factor tables from the saved settings, tiers and the rate book from the shipped
 * exterior defaults. A row's fields address it by index, as in tiers.2.warranty.
 */
#include "foundation/number_text.h"
#include "foundation/record_field.h"
#include "records/trades/exterior_defaults.h"
#include "shell/settings/form_parts.h"

// Settings → Exterior painting: every group the exterior engine and its
// proposal read.
namespace qv::SettingsForm {
namespace {

// The used-for line of values that enter every exterior price, shared by the job cost and profit
// fields.
const char* const kEvery = "Exterior painting: every price";

// One row per crew found under labor.crewRates in the saved settings, each with a single rate
// field at labor.crewRates.<name>, so the crew's name is both its row label and the last part of
// its path. With no crews saved the group has no rows; like the other row groups it passes true
// and names its columns.
Group crews(const Json& settings) {
  Group g{"crews",
          "Crew rates",
          "What each sub crew costs you per labor-hour; a job picks its crew on the Job step.",
          {},
          true,
          {{"rate", "$ per labor-hour", "money", "$/hour"}},
          {}};
  for (const auto& [name, rate] : fieldsOf(field(field(settings, "labor"), "crewRates"))) {
    Row r;
    r.label = name;
    r.fields.push_back(numberField("labor.crewRates." + name, "$ per labor-hour", "money", "$/hour", amount(),
                                   "What this crew costs you for one labor-hour, all in.",
                                   "Exterior painting: labor of every job priced with this crew"));
    g.rows.push_back(std::move(r));
  }
  return g;
}

// Fields for pricing with in-house employees. Wage, burden and benefits share one used-for line
// because all three feed the in-house crew rate; hours per day and crew size feed crew-days and
// the schedule.
Group labor() {
  Group g{"labor", "Your own crew", "Used when a job is priced with in-house employees.", {}, false, {}, {}};
  const char* inHouse = "Exterior painting: in-house employees crew rate";
  g.fields = {
      numberField("labor.employeeWage", "Employee wage", "money", "$/hour", amount(),
                  "What you pay an employee painter an hour.", inHouse),
      numberField("labor.payrollBurden", "Payroll burden", "pct", "%", share(),
                  "Payroll taxes and insurance as a share of the wage.", inHouse),
      numberField("labor.employeeFringe", "Benefits per hour", "money", "$/hour", amount(),
                  "Benefits you pay per hour on top of the wage; blank is none.", inHouse),
      numberField("labor.hoursPerDay", "Hours per crew-day", "num", "hours", hoursPerDay(),
                  "How long a crew works in a day; crew-days and overtime follow it.",
                  "Exterior painting: crew-days, schedule, overtime"),
      numberField("labor.crewSize", "Default crew size", "num", "people", atLeastOne(),
                  "People on a crew when a job doesn't say.", "Exterior painting: crew-days, schedule"),
  };
  return g;
}

// Costs carried on every exterior job; salesPct is checked by shareBelowAll where contingency
// takes share.
Group costs() {
  Group g{"costs", "Job costs", "Costs every exterior job carries besides labor and paint.", {}, false,
          {},      {}};
  g.fields = {
      numberField("costs.baseEquipment", "Base equipment per job", "money", "$", amount(),
                  "Ladders, sprayers and the like charged once on every job.", kEvery),
      numberField("costs.overhead", "Overhead per job", "money", "$", amount(),
                  "Your office, truck and insurance costs spread over each job.", kEvery),
      numberField("costs.contingency", "Contingency", "pct", "%", share(),
                  "A cushion on the job's costs for what can't be seen before work starts.", kEvery),
      numberField("costs.salesPct", "Sales / payment / admin", "pct", "%", shareBelowAll(),
                  "Commissions, card fees and admin as a share of the price.", kEvery),
  };
  return g;
}

// Both margins use the margin rule; the walk-away margin alone feeds the Price step's discount
// check and gpPerCrewDay only the checks, while the rest feed every price.
Group profit() {
  Group g{"profit", "Profit and minimums", "What every exterior price must earn.", {}, false, {}, {}};
  g.fields = {
      numberField("profit.targetMargin", "Target margin", "pct", "%", margin(),
                  "The share of the price you keep as gross profit on the Good option.", kEvery),
      numberField("profit.walkAwayMargin", "Walk-away margin", "pct", "%", margin(),
                  "The lowest margin you'll take; a discount below it is flagged.",
                  "Exterior painting: Price step, discounts"),
      numberField("profit.minPrice", "Minimum price", "money", "$", amount(),
                  "No exterior job is priced below this.", kEvery),
      numberField("profit.minGrossProfit", "Minimum gross profit", "money", "$", amount(),
                  "The least gross profit a job must earn.", kEvery),
      numberField("profit.gpPerCrewDay", "Gross profit per crew-day target", "money", "$", amount(),
                  "What each crew-day should earn; a job below it is flagged.", "Exterior painting: checks"),
      numberField("profit.roundTo", "Round prices to nearest", "money", "$", divisor(),
                  "Prices are rounded up to a multiple of this.", kEvery),
  };
  return g;
}

// Seven numeric proposal fields, then two text fields at the top-level paths terms and included,
// not under proposal., each of kind lines so the screen edits one entry per line.
Group proposal() {
  Group g{"proposal", "Proposal", "What the exterior proposal says and how openings are measured.", {}, false,
          {},         {}};
  g.fields = {
      numberField("proposal.depositPct", "Deposit", "pct", "%", share(),
                  "The share of the price asked at signing.", "Proposal: deposit line"),
      numberField("proposal.validDays", "Quote valid for", "num", "days", count(),
                  "Days the proposal's price holds.", "Proposal: valid until"),
      numberField("proposal.openingDeduction", "Openings deducted", "pct", "%", share(),
                  "The share of window and door area taken off the measured walls.",
                  "Exterior painting: measured walls"),
      numberField("proposal.windowSf", "Window size", "num", "sf", notNegative(),
                  "The area of an average window.", "Exterior painting: measured walls"),
      numberField("proposal.doorSf", "Door size", "num", "sf", notNegative(), "The area of an average door.",
                  "Exterior painting: measured walls"),
      numberField("proposal.weatherBuffer", "Weather buffer", "pct", "%", share(),
                  "Extra days promised to the customer for weather, as a share of the working days.",
                  "Job pack: promised finish"),
      numberField("proposal.depositCushion", "Deposit cushion over materials", "pct", "%", share(),
                  "How far the deposit must exceed the materials it buys.", "Exterior painting: checks"),
  };
  Field terms = textField("terms", "Terms", "One term a line; {validUntil} is replaced by the date.",
                          "Proposal: terms");
  terms.kind = "lines";
  Field included =
      textField("included", "Every project includes", "One item a line.", "Proposal: every project includes");
  included.kind = "lines";
  g.fields.push_back(std::move(terms));
  g.fields.push_back(std::move(included));
  return g;
}

// Three bounds read by the exterior market check; the first two are per square foot of living
// area.
Group market() {
  Group g{"market", "Market check", "Prices outside this range are flagged on the Price step.", {}, false, {},
          {}};
  const char* used = "Exterior painting: market check";
  g.fields = {
      numberField("market.lowPerSf", "Market low ($ per sf of living area)", "money", "$/sf", amount(),
                  "The low end of what exterior repaints sell for in your market.", used),
      numberField("market.highPerSf", "Market high ($ per sf of living area)", "money", "$/sf", amount(),
                  "The high end of what exterior repaints sell for in your market.", used),
      numberField("market.wallSfFloor", "Floor ($ per wall sf)", "money", "$/sf", amount(),
                  "A price below this per square foot of wall is flagged.", used),
  };
  return g;
}

// One factor table: key is both its name under settings.factors and the part after factors. in its
// paths, and title and help are shown on its group.
struct FactorTable {
  const char* key;
  const char* title;
  const char* help;
};

// Seven tables, added in this order after the market group.
const FactorTable kFactors[] = {
    {"stories", "Height", "Labor on high work, by the house's stories."},
    {"prep", "Prep", "Labor by how much scraping and sanding the house needs."},
    {"access", "Access", "Labor by how hard the walls are to reach."},
    {"substrate", "Siding", "Labor and paint by the siding's surface."},
    {"coats", "Coats", "Labor and paint by the number of coats."},
    {"color", "Color change", "Labor and paint by how far the color changes."},
    {"season", "Season", "Labor by the time of year."},
};

// Each entry of settings.factors.<key> is read as a list: item 0 gives the row's label, items 1
// and 2 its labor and material multipliers, edited at <path>.1 and <path>.2. For example the labor
// multiplier of the first prep row sits at factors.prep.0.1. The number of rows follows the saved
// list, not the shipped one.
Group factorTable(const Json& settings, const FactorTable& t) {
  Group g{std::string("factors.") + t.key, std::string("Job factor: ") + t.title, t.help, {}, true, {}, {}};
  g.columns = {{"lab", "Labor ×", "num", "×"}, {"mat", "Material ×", "num", "×"}};
  const Json& rows = field(field(settings, "factors"), t.key);
  for (size_t i = 0; i < listOf(rows).size(); ++i) {
    const std::string path = std::string("factors.") + t.key + "." + std::to_string(i);
    Row r;
    r.label = textOf(itemAt(itemAt(rows, i), 0));
    const std::string used = std::string("Exterior painting: jobs picking ") + r.label;
    r.fields.push_back(numberField(path + ".1", "Labor ×", "num", "×", multiplier(),
                                   "Labor hours are multiplied by this.", used));
    r.fields.push_back(numberField(path + ".2", "Material ×", "num", "×", multiplier(),
                                   "Material is multiplied by this.", used));
    g.rows.push_back(std::move(r));
  }
  return g;
}

// Rows follow the shipped tiers, so the option count and the labels stay as shipped whatever the
// saved settings hold; only desc, matMult, marginAdd and warranty are edited, at tiers.<i>.<key>.
Group tiers() {
  Group g{"tiers", "Good / Better / Best", "The three options every exterior proposal offers.", {}, true, {},
          {}};
  g.columns = {{"desc", "Description", "textarea", ""},
               {"matMult", "Material ×", "num", "×"},
               {"marginAdd", "Margin add", "pct", "%"},
               {"warranty", "Warranty", "num", "years"}};
  // The names are fixed: each row is labelled by its starting name.
  const Json& shipped = field(Engine::defaultSettingsGroups(), "tiers");
  for (size_t i = 0; i < listOf(shipped).size(); ++i) {
    const std::string path = "tiers." + std::to_string(i);
    Row r;
    r.label = fieldText(itemAt(shipped, i), "name");
    const std::string used = "Proposal: the " + r.label + " option";
    Field desc =
        textField(path + ".desc", "Description", "What this option offers, as the proposal says it.", used);
    desc.kind = "textarea";
    r.fields.push_back(std::move(desc));
    r.fields.push_back(numberField(path + ".matMult", "Material ×", "num", "×", multiplier(),
                                   "Paint for this option costs this many times the rate book's.", used));
    r.fields.push_back(numberField(path + ".marginAdd", "Margin add", "pct", "%", marginAdd(),
                                   "Points of margin added on top of the target for this option.", used));
    r.fields.push_back(numberField(path + ".warranty", "Warranty", "num", "years", count(),
                                   "Years of warranty the proposal promises.", used));
    g.rows.push_back(std::move(r));
  }
  return g;
}

// A rate book line whose key starts with cust is one of the user's own lines, which may be
// renamed.
bool customLine(const Json& row) {
  return fieldText(row, "key").starts_with("cust");
}

// Walks the shipped rate book, so the number of lines and their order are the shipped ones; the
// saved row at the same index is read only for a custom line's name. Every row gets six field
// slots in the order of the six columns.
Group rateBook(const Json& settings) {
  Group g{"rateBook",
          "Rate book",
          "Hours, material and equipment per unit of each scope line. Rename the three custom lines and give "
          "them rates to price your own work.",
          {},
          true,
          {},
          {}};
  g.columns = {{"name", "Name", "text", ""},
               {"unit", "Unit", "text", ""},
               {"hrs", "Hours per unit", "num", "hours"},
               {"mat", "Material $ per unit", "money", "$"},
               {"eqUnit", "Equipment $ per unit", "money", "$"},
               {"eqJob", "Equipment $ per job", "money", "$"}};
  const Json& shipped = field(Engine::defaultSettingsGroups(), "rateBook");
  const Json& saved = field(settings, "rateBook");
  for (size_t i = 0; i < listOf(shipped).size(); ++i) {
    // A saved list shorter than the shipped one falls back to the shipped row.
    const Json& row = i < listOf(saved).size() ? itemAt(saved, i) : itemAt(shipped, i);
    const bool custom = customLine(itemAt(shipped, i));
    const std::string path = "rateBook." + std::to_string(i);
    Row r;
    r.label = fieldText(itemAt(shipped, i), "name");
    // A custom line once named shows that name, and its used-for line follows; a blank saved name
    // keeps the shipped name.
    if (custom && !fieldText(row, "name").empty()) r.label = fieldText(row, "name");
    const std::string unit = fieldText(itemAt(shipped, i), "unit");
    // Built-in lines show their shipped unit, as per each; custom lines say Your own line, since
    // their unit is editable.
    r.note = custom ? "Your own line" : "per " + unit;
    const std::string used = "Exterior painting: " + r.label + " line";
    if (custom) {
      Field name =
          textField(path + ".name", "Name", "What the line is called on the estimate and proposal.", used);
      // The shipped name and unit appear as placeholders while the fields are empty.
      name.placeholder = fieldText(itemAt(shipped, i), "name");
      r.fields.push_back(std::move(name));
      Field u =
          textField(path + ".unit", "Unit", "The unit a quantity is counted in, such as each or LF.", used);
      u.placeholder = unit;
      r.fields.push_back(std::move(u));
    } else {
      // Built-in lines get no name or unit field; two empty slots keep hrs, mat, eqUnit and eqJob
      // under their own columns.
      r.fields.push_back(std::nullopt);
      r.fields.push_back(std::nullopt);
    }
    r.fields.push_back(numberField(path + ".hrs", "Hours per unit", "num", "hours", notNegative(),
                                   "Labor-hours for one unit, before job factors.", used));
    r.fields.push_back(numberField(path + ".mat", "Material $ per unit", "money", "$", amount(),
                                   "Material cost of one unit.", used));
    r.fields.push_back(numberField(path + ".eqUnit", "Equipment $ per unit", "money", "$", amount(),
                                   "Equipment or rental cost of one unit.", used));
    r.fields.push_back(numberField(path + ".eqJob", "Equipment $ per job", "money", "$", amount(),
                                   "Equipment cost charged once when the line is used.", used));
    g.rows.push_back(std::move(r));
  }
  return g;
}

// Twelve store prices, each a plain field at shoppingPrices.<key> with the unit from the table;
// none is read from the settings here.
Group shopping() {
  struct Item {
    const char* key;
    const char* label;
    const char* unit;
  };
  const Item items[] = {{"bodyPaint", "Body paint (siding)", "$/gal"},
                        {"trimPaint", "Trim paint", "$/gal"},
                        {"doorPaint", "Door paint", "$/gal"},
                        {"masonryPaint", "Masonry / foundation paint", "$/gal"},
                        {"stain", "Deck / fence stain", "$/gal"},
                        {"primer", "Primer (spot + full)", "$/gal"},
                        {"caulk", "Exterior caulk", "$/tube"},
                        {"wash", "House wash / mildew cleaner", "$/gal"},
                        {"plastic", "Masking plastic & paper", "$/roll"},
                        {"tape", "Masking tape", "$/roll"},
                        {"sundries", "Sundries kit", "$/kit"},
                        {"lift", "Lift / scaffold rental", "$/day"}};
  Group g{"shoppingPrices",
          "Shopping prices",
          "What you pay for each item of the job pack's shopping list.",
          {},
          false,
          {},
          {}};
  for (const Item& it : items) {
    g.fields.push_back(numberField(std::string("shoppingPrices.") + it.key, it.label, "money", it.unit,
                                   amount(), "Your store price for one unit.", "Job pack: shopping list"));
  }
  return g;
}

}  // namespace

// Only the crew rates, the factor tables and the rate book read settings; the other groups are the
// same for any settings.
Tab exteriorTab(const Json& settings) {
  Tab t{"exterior", "Exterior painting", "Every exterior painting job is priced with these numbers.", {}};
  t.groups = {crews(settings), labor(), costs(), profit(), proposal(), market()};
  // One group per kFactors entry, keyed factors.<key>, in table order.
  for (const FactorTable& f : kFactors) t.groups.push_back(factorTable(settings, f));
  t.groups.push_back(tiers());
  t.groups.push_back(rateBook(settings));
  t.groups.push_back(shopping());
  return t;
}

}  // namespace qv::SettingsForm
