/*
 * Builds the screen model of one change order's editor from the entry, its job and settings.
 * coCalc runs once, and its result feeds the pricing boxes, the summary figures, the cost
 * breakdown, the warnings and the minimum-price note. The status decides the lock: an Approved
 * entry, or one with no status, shows only the review step and disables the breakdown box. It also
 * explains how the entry was approved or billed. Each input is a box whose path names the
 * change-order field it stands for, with params.<name> for pricing inputs, which the screen binds
 * to.
 */
#include <string>

#include "customer/billing_parts.h"
#include "customer/billing_screens.h"
#include "customer/change_orders.h"
#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "records/trades/trade_keys.h"
#include "records/trades/trade_names.h"

namespace qv::Billing {
namespace {

// Reasons and terms are stored as their own text, so choices() gives each option the same value
// and label.
const Json kReasons =
    Json::array({"Customer request", "Hidden condition found", "Code or inspector requirement",
                 "Design or product change", "Allowance overage", "Other"});
const Json kTerms = Json::array({"Due when signed", "Added to the next payment", "Added to the final payment",
                                 "50% when signed, 50% when done"});
// Step labels in order; a locked editor keeps only the last one, review and send.
const Json kSteps = Json::array({"1. What's changing", "2. Work items", "3. Pricing", "4. Review & send"});

// A line's boxes: what each holds, its name on screen and how it is typed.
const Json kLineFields = Json::array({{{"key", "desc"}, {"label", "Work"}, {"kind", "text"}},
                                      {{"key", "unit"}, {"label", "Unit"}, {"kind", "text"}},
                                      {{"key", "qty"}, {"label", "Qty"}, {"kind", "num"}},
                                      {{"key", "h"}, {"label", "Hours each"}, {"kind", "num"}},
                                      {{"key", "m"}, {"label", "Material each"}, {"kind", "money"}},
                                      {{"key", "sub"}, {"label", "Sub each"}, {"kind", "money"}},
                                      {{"key", "e"}, {"label", "Equipment each"}, {"kind", "money"}},
                                      {{"key", "ej"}, {"label", "Equipment once"}, {"kind", "money"}}});

// Pricing inputs as {key, label, kind}, in the order they are shown; pricing() turns each key into
// a params.<key> box.
const char* const kParamFields[][3] = {
    {"wage", "Wage per hour", "money"},       {"burden", "Payroll burden", "pct"},
    {"hrsMult", "Hours multiplier", "num"},   {"matMk", "Material markup", "pct"},
    {"subMk", "Subcontractor markup", "pct"}, {"ohPct", "Overhead", "pct"},
    {"profitPct", "Profit", "pct"},           {"fee", "Processing fee", "money"},
    {"minPrice", "Minimum price", "money"}};

// A blank status reads as Approved, as coActions and the list rows also treat it, so a bare entry
// is shown locked.
std::string statusOf(const Json& co) {
  const std::string& s = textOf(field(co, "status"));
  return s.empty() ? "Approved" : s;
}

// Turns a list of texts into select options whose value and label are both the text.
Json choices(const Json& texts) {
  Json out = Json::array();
  for (const Json& t : texts) out.push_back({{"value", t}, {"label", t}});
  return out;
}

// A box bound to a field of the change order; `path` is the field, or
// "params.<name>" for a pricing input.
Json box(const std::string& path, const std::string& label, const char* kind, Json value) {
  return {{"path", path}, {"label", label}, {"kind", kind}, {"value", std::move(value)}};
}

// A missing or null field shows as an empty string, so boxes never hold null; 0 and false come
// through as they are.
Json own(const Json& co, const char* key) {
  const Json& v = field(co, key);
  return v.is_null() ? Json("") : v;
}

// Offers only the trades switched on in settings.tradesOn, in kTradeKeys order and labeled with
// their display names. With no tradesOn, no trade is offered.
Json tradesOffered(const Json& settings) {
  Json out = Json::array();
  for (std::string_view key : kTradeKeys) {
    const std::string k(key);
    if (truthy(field(field(settings, "tradesOn"), k)))
      out.push_back({{"value", k}, {"label", Shell::tradeName(k)}});
  }
  return out;
}

// Boxes of step 1 in order: kind, title, reason, trade for a new scope only, description and date.
Json whatsChanging(const Json& co, const Json& settings) {
  Json kind = box("kind", "Kind", "chips", own(co, "kind"));
  kind["options"] = Json::array({{{"value", "add"}, {"label", "+ Add to the original scope"}},
                                 {{"value", "new"}, {"label", "+ Start a new scope"}}});
  Json reason = box("reason", "Reason", "select", own(co, "reason"));
  reason["options"] = choices(kReasons);
  Json out = Json::array({kind, box("title", "Title", "text", own(co, "title")), reason});
  // Added scope is priced on the job's trade, which coEdit forces, so only a new scope gets a
  // trade to pick.
  if (field(co, "kind") == "new") {
    Json trade = box("trade", "Trade", "select", own(co, "trade"));
    trade["options"] = tradesOffered(settings);
    out.push_back(std::move(trade));
  }
  out.push_back(box("detail", "Description for the customer", "textarea", own(co, "detail")));
  out.push_back(box("date", "Change order date", "date", own(co, "date")));
  return out;
}

// Work step: the line boxes plus the rate book of the entry's trade.
Json workItems(const Json& co, const Json& settings) {
  Json catalog = Json::array();
  for (const Json& item : coCatalog(textOf(field(co, "trade")), settings)) {
    const std::string& unit = textOf(field(item, "unit"));
    Json shown = item;
    // Each item keeps its fields and gains a label. For example, desc "Post" with unit "each"
    // becomes "Post (each)"; a blank unit adds nothing.
    shown["label"] = textOf(field(item, "desc")) + (unit.empty() ? "" : " (" + unit + ")");
    catalog.push_back(std::move(shown));
  }
  return {{"lineFields", kLineFields},
          {"removeLine", "Remove line"},
          {"pickLabel", "Add from the rate book"},
          {"pickPrompt", "Pick an item…"},
          {"catalog", std::move(catalog)},
          {"customLine", "+ Custom line"}};
}

// Pricing values are read from c, the coCalc result, not from co's own params, so a box shows what
// the price was built with.
Json pricing(const Json& co, const Json& c) {
  const Json& params = c["params"];
  Json fields = Json::array();
  for (const auto& [key, label, kind] : kParamFields) {
    fields.push_back(box(std::string("params.") + key, label, kind, field(params, key)));
  }
  // Override and days are blank when the price or the days are calculated. Each hint shows the
  // calculated figure, for example "Calculated: $75.00." for a price built from a $75 fee alone.
  Json typed = box("params.override", "Price typed in (blank: calculated)", "money", own(params, "override"));
  typed["hint"] = "Calculated: " + Format::moneyCents(N(c["calc"])) + ".";
  fields.push_back(std::move(typed));
  Json days = box("days", "Working days added (blank: calculated)", "num", own(co, "days"));
  days["hint"] = "Calculated: " + Format::number(N(c["calcDays"]), 1) + ".";
  fields.push_back(std::move(days));
  Json terms = box("billing", "Payment terms", "select", own(co, "billing"));
  terms["options"] = choices(kTerms);
  fields.push_back(std::move(terms));
  return {{"fields", std::move(fields)},
          {"resetParams", "Reset to my defaults"},
          {"saveDefaults", "Save these markups as my defaults"}};
}

// Summary rows; only the price row is flagged as the total.
Json figures(const Json& c) {
  return Json::array({{{"label", "Price"}, {"value", Format::moneyCents(N(c["price"]))}, {"total", true}},
                      {{"label", "Tax"}, {"value", Format::moneyCents(N(c["tax"]))}},
                      {{"label", "Working days added"}, {"value", Format::number(N(c["days"]), 1)}},
                      {{"label", "Gross margin"}, {"value", Format::percent(N(c["margin"]))}}});
}

// Breakdown rows follow the order the price is built in, each formatted as money.
Json breakdown(const Json& c) {
  Json rows = Json::array();
  const auto add = [&](const std::string& label, double v) {
    rows.push_back({{"label", label}, {"value", Format::moneyCents(v)}});
  };
  // The labor row spells out its own arithmetic, hours to two places times the hourly rate, beside
  // the amount.
  add(Format::number(N(c["hours"]), 2) + " hrs × " + Format::moneyCents(N(c["rate"])) + "/hr labor",
      N(c["labor"]));
  add("Materials", N(c["material"]));
  add("Material markup", N(c["matMarkup"]));
  add("Subcontractors", N(c["sub"]));
  add("Subcontractor markup", N(c["subMarkup"]));
  add("Equipment", N(c["equipment"]));
  add("Cost", N(c["cost"]));
  add("Overhead", N(c["overhead"]));
  add("Profit", N(c["profit"]));
  add("Processing fee", N(c["fee"]));
  add("Calculated price", N(c["calc"]));
  return {{"title", "How this price was built"}, {"rows", std::move(rows)}};
}

}  // namespace

Json changeOrderEditor(const Json& co, const Json& job, const Json& settings) {
  // Calculated once and passed to every part, so all of them show the same price.
  const Json c = coCalc(co, job, settings);
  const std::string s = statusOf(co);
  const bool locked = s == "Approved";
  Json lockedLines = Json::array();
  // The locked lines give the approval date, then either how to reopen or the invoice number. An
  // invoiced entry is never offered a reopen, so its line names the invoice instead.
  if (locked) {
    lockedLines.push_back("Approved " + Format::date(textOf(field(co, "approvedDate"))) + ".");
    lockedLines.push_back(blank(field(co, "invoiced"))
                              ? "Reopen it to make changes."
                              : "Billed on invoice #" + numberText(field(co, "invoiced")) + ".");
  }
  Json notes = Json::array();
  // Note shown when coCalc lifted the price to the minimum.
  if (c["raised"] == true) notes.push_back("Raised to your minimum");
  const Json& sig = field(co, "signature");
  // A Draft opens on step 1 and every other status on step 4. When locked, the first three steps
  // are dropped and the breakdown switch is disabled. doc names the document as "co:" plus the
  // entry's id.
  Json out = {{"id", field(co, "id")},
              {"co", co},
              {"label", "Change order " + numberText(field(co, "no"))},
              {"stepsLabel", "Change order steps"},
              {"steps", locked ? Json::array({kSteps[3]}) : kSteps},
              {"opens", s == "Draft" ? 1 : 4},
              {"locked", locked},
              {"lockedLines", std::move(lockedLines)},
              {"whatsChanging", whatsChanging(co, settings)},
              {"work", workItems(co, settings)},
              {"pricing", pricing(co, c)},
              {"figures", figures(c)},
              {"breakdown", breakdown(c)},
              {"warnings", c["warnings"]},
              {"notes", std::move(notes)},
              {"actions", coActions(co)},
              {"breakdownBox", {{"label", "Show the cost breakdown on the document"}, {"disabled", locked}}},
              {"doc", "co:" + textOf(field(co, "id"))}};
  // The signed line appears only when the signature has a name.
  if (!blank(field(sig, "name"))) {
    out["signed"] =
        "Signed by " + textOf(field(sig, "name")) + " on " + Format::date(textOf(field(sig, "date"))) + ".";
  }
  return out;
}

}  // namespace qv::Billing
