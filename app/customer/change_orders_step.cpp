#include "customer/billing.h"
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

const Json kReasons =
    Json::array({"Customer request", "Hidden condition found", "Code or inspector requirement",
                 "Design or product change", "Allowance overage", "Other"});
const Json kTerms = Json::array({"Due when signed", "Added to the next payment", "Added to the final payment",
                                 "50% when signed, 50% when done"});
const Json kSteps = Json::array({"1. What's changing", "2. Work items", "3. Pricing", "4. Review & send"});

std::string statusOf(const Json& co) {
  const std::string& s = textOf(field(co, "status"));
  return s.empty() ? "Approved" : s;
}

Json listRow(const Json& co) {
  const std::string& title = textOf(field(co, "title"));
  // Built by appending: GCC 12 misreads "literal" + std::string as an overflowing copy.
  std::string no = "#";
  no.append(numberText(field(co, "no")));
  Json row = {{"id", field(co, "id")},
              {"no", no},
              {"title", title.empty() ? "Untitled change" : title},
              {"date", Format::date(textOf(field(co, "date")))},
              {"kind", field(co, "kind") == "new" ? "New scope" : "Added scope"},
              {"reason", textOf(field(co, "reason"))},
              {"amount", Format::moneyCents(N(field(co, "amount")))},
              {"status", statusOf(co)}};
  if (!blank(field(co, "invoiced"))) row["invoice"] = "Invoice #" + numberText(field(co, "invoiced"));
  return row;
}

Json tradesOffered(const Json& settings) {
  Json out = Json::array();
  for (std::string_view key : kTradeKeys) {
    const std::string k(key);
    if (truthy(field(field(settings, "tradesOn"), k)))
      out.push_back({{"value", k}, {"label", Shell::tradeName(k)}});
  }
  return out;
}

Json breakdown(const Json& c) {
  Json rows = Json::array();
  const auto add = [&](const std::string& label, double v) {
    rows.push_back({{"label", label}, {"value", Format::moneyCents(v)}});
  };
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
  return rows;
}

Json editor(const Json& co, const Json& job, const Json& settings) {
  const Json c = coCalc(co, job, settings);
  const std::string s = statusOf(co);
  const bool locked = s == "Approved";
  Json lockedLines = Json::array();
  if (locked) {
    lockedLines.push_back("Approved " + Format::date(textOf(field(co, "approvedDate"))) + ".");
    lockedLines.push_back(blank(field(co, "invoiced"))
                              ? "Reopen it to make changes."
                              : "Billed on invoice #" + numberText(field(co, "invoiced")) + ".");
  }
  Json notes = Json::array();
  if (c["raised"] == true) notes.push_back("Raised to your minimum");
  const Json& sig = field(co, "signature");
  Json out = {{"id", field(co, "id")},
              {"co", co},
              {"steps", locked ? Json::array({kSteps[3]}) : kSteps},
              {"opens", s == "Draft" ? 1 : 4},
              {"locked", locked},
              {"lockedLines", std::move(lockedLines)},
              {"reasons", kReasons},
              {"terms", kTerms},
              {"kinds", Json::array({{{"value", "add"}, {"label", "+ Add to the original scope"}},
                                     {{"value", "new"}, {"label", "+ Start a new scope"}}})},
              {"trades", tradesOffered(settings)},
              {"catalog", coCatalog(textOf(field(co, "trade")), settings)},
              {"customLine", "+ Custom line"},
              {"calc", c},
              {"breakdown", breakdown(c)},
              {"price", Format::moneyCents(N(c["price"]))},
              {"tax", Format::moneyCents(N(c["tax"]))},
              {"days", Format::number(N(c["days"]), 1)},
              {"margin", Format::percent(N(c["margin"]))},
              {"warnings", c["warnings"]},
              {"notes", std::move(notes)},
              {"actions", coActions(co)},
              {"resetParams", "Reset to my defaults"},
              {"saveDefaults", "Save these markups as my defaults"},
              {"breakdownBox", {{"label", "Show the cost breakdown on the document"}, {"disabled", locked}}},
              {"doc", "co:" + textOf(field(co, "id"))}};
  if (!blank(field(sig, "name"))) {
    out["signed"] =
        "Signed by " + textOf(field(sig, "name")) + " on " + Format::date(textOf(field(sig, "date"))) + ".";
  }
  return out;
}

}  // namespace

Json changeOrdersStep(const Json& job, const Json& settings, const Json& env, const std::string& openId) {
  const Json migrated = coMigrate(job, env);
  const Json est = estimateOf(migrated, settings, env);
  const Json option = optionOf(migrated, est);
  const double original = N(field(option, "price"));
  double approved = 0, waiting = 0;
  Json rows = Json::array();
  Json open = nullptr;
  for (const Json& co : listOf(field(migrated, "changeOrders"))) {
    rows.push_back(listRow(co));
    const std::string s = statusOf(co);
    if (s == "Approved") approved += N(field(co, "amount"));
    if (s == "Draft" || s == "Sent") waiting += N(field(co, "amount"));
    if (!openId.empty() && textOf(field(co, "id")) == openId) open = editor(co, migrated, settings);
  }
  Json totals = Json::array();
  const auto add = [&](const std::string& label, double v) {
    totals.push_back({{"label", label}, {"value", Format::moneyCents(v)}});
  };
  add("Original contract (" + textOf(field(option, "name")) + ")", original);
  add("Approved change orders", approved);
  if (waiting != 0) add("Waiting for approval", waiting);
  add("Revised contract (before tax)", original + approved);
  return {{"job", migrated},
          {"rows", std::move(rows)},
          {"totals", std::move(totals)},
          {"add", "+ Add to the original scope"},
          {"addNew", "+ Start a new scope"},
          {"editor", std::move(open)}};
}

}  // namespace qv::Billing
