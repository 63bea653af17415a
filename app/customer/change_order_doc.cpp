/*
 * Builds the printable model of one change order. It holds a company head, an info block, the
 * description, a table of its lines with the price spread over them, and an optional cost
 * breakdown. A price table follows, showing the original contract, earlier approved change orders,
 * this one and the new total, then schedule, terms and signatures. Figures come from coCalc, the
 * original price from the sold option of the job's estimate, and modelAround wraps the blocks with
 * a title and footer.
 */
#include "customer/billing.h"
#include "customer/billing_docs.h"
#include "customer/billing_parts.h"
#include "customer/change_orders.h"
#include "customer/doc_parts.h"
#include "documents/doc_model.h"
#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Billing {
namespace {

Json pair(const std::string& label, const std::string& value) {
  return Json::array({label, value});
}

// The price without the fee over the lines in proportion to their cost, in
// whole dollars, the last line taking what rounding left. Lines that cost
// nothing share it equally.
std::vector<double> spread(double price, const Json& costs) {
  // With price 1000 and three equal costs, the first two lines get 333 each and the last takes
  // 1000 − 666 = 334, so the amounts add up to the price.
  std::vector<double> out;
  const size_t n = costs.size();
  double sum = 0;
  for (const Json& c : costs) sum += N(c);
  double given = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i + 1 == n) {
      out.push_back(Engine::ROUND(price - given, 2));
      break;
    }
    const double part = sum != 0 ? N(costs[i]) / sum : 1.0 / static_cast<double>(n);
    out.push_back(Engine::ROUND(price * part, 0));
    given += out.back();
  }
  return out;
}

std::string typeText(const Json& co, const Json& job) {
  // Any kind other than new, including none, reads as an addition.
  if (field(co, "kind") != "new") return "Addition to the original scope";
  const std::string& trade = textOf(field(co, "trade"));
  // A new scope of the job's own trade, or of no trade, needs no trade name.
  if (trade.empty() || trade == textOf(field(job, "trade"))) return "New scope";
  return "New scope (" + tradeLabel({{"trade", trade}}) + ")";
}

std::string statusText(const Json& co) {
  const std::string& s = textOf(field(co, "status"));
  // A change order with no status prints as approved, as coCounts also treats it.
  if (s == "Approved" || s.empty()) {
    const std::string& date = textOf(field(co, "approvedDate"));
    return date.empty() ? "Approved" : "Approved " + Format::date(date);
  }
  return s;
}

void appendBreakdown(Json& blocks, const Json& c) {
  Json items = Json::array();
  const auto add = [&](const std::string& label, const std::string& value) {
    items.push_back(Json::array({label, value}));
  };
  // Labor, overhead and profit rows always print; the other rows print only when they are nonzero.
  add("Labor (" + Format::number(N(c["hours"]), 1) + " hrs × " + Format::moneyCents(N(c["rate"])) + "/hr)",
      Format::moneyCents(N(c["labor"])));
  const Json& p = c["params"];
  if (N(c["material"]) != 0) add("Materials", Format::moneyCents(N(c["material"])));
  if (N(c["matMarkup"]) != 0)
    add("Material markup (" + Format::percent(N(p["matMk"])) + ")", Format::moneyCents(N(c["matMarkup"])));
  if (N(c["sub"]) != 0) add("Subcontractors", Format::moneyCents(N(c["sub"])));
  if (N(c["subMarkup"]) != 0)
    add("Subcontractor markup (" + Format::percent(N(p["subMk"])) + ")",
        Format::moneyCents(N(c["subMarkup"])));
  if (N(c["equipment"]) != 0) add("Equipment", Format::moneyCents(N(c["equipment"])));
  add("Overhead (" + Format::percent(N(p["ohPct"])) + ")", Format::moneyCents(N(c["overhead"])));
  add("Profit (" + Format::percent(N(p["profitPct"])) + ")", Format::moneyCents(N(c["profit"])));
  if (N(c["fee"]) != 0) add("Processing fee", Format::moneyCents(N(c["fee"])));
  blocks.push_back({{"t", "h"}, {"text", "How this price was built"}});
  blocks.push_back({{"t", "cols2"}, {"items", std::move(items)}});
}

std::string daysText(double days) {
  // Exactly one day takes the singular, so 0.5 reads as working days.
  if (days == 0) return "no change to the completion date";
  return "adds about " + Format::number(days, 1) + (days == 1 ? " working day" : " working days") +
         " to the completion date";
}

}  // namespace

Json coModel(const Json& job, const std::string& id, const Json& settings, const Json& env) {
  const Json& company = field(settings, "company");
  const int at = indexOf(field(job, "changeOrders"), id);
  if (at < 0) {
    return modelAround(Json::array({Docs::companyHead(settings, "Change order")}), "Change order",
                       textOf(field(company, "name")), settings);
  }
  const Json& co = job["changeOrders"][static_cast<size_t>(at)];
  const std::string no = numberText(field(co, "no"));
  // This change order is priced fresh by coCalc, while earlier ones below count by their stored
  // amount.
  const Json c = coCalc(co, job, settings);
  const Json est = estimateOf(job, settings, env);
  const Json option = optionOf(job, est);
  const double original = N(field(option, "price"));
  double toDate = 0;
  for (const Json& other : listOf(field(job, "changeOrders"))) {
    // To date sums every other counted change order (no status, or Approved) and leaves this one
    // out so it is not counted twice.
    if (textOf(field(other, "id")) != id && coCounts(other)) toDate += N(field(other, "amount"));
  }
  const double price = N(c["price"]);

  Json blocks = Json::array();
  blocks.push_back(Docs::companyHead(settings, "Change Order #" + no));
  blocks.push_back(
      {{"t", "info"},
       {"pairs", Json::array({pair("Customer", textOf(field(job, "customer"))),
                              pair("Property", propertyOf(job)), pair("Original job", jobLine(job, option)),
                              pair("Proposal date", Format::date(textOf(field(job, "date")))),
                              pair("Change order date", Format::date(textOf(field(co, "date")))),
                              pair("Type", typeText(co, job)), pair("Reason", textOf(field(co, "reason"))),
                              pair("Status", statusText(co))})}});
  const std::string& title = textOf(field(co, "title"));
  blocks.push_back({{"t", "h"}, {"text", title.empty() ? "Description of the change" : title}});
  const std::string& detail = textOf(field(co, "detail"));
  if (!detail.empty()) blocks.push_back({{"t", "p"}, {"text", detail}});
  const Json& lines = listOf(field(co, "lines"));
  if (!lines.empty()) {
    const double fee = N(c["fee"]);
    // The fee gets its own row, so only the rest of the price is spread. lineCosts comes from the
    // same lines in coCalc, so amounts has one entry per row.
    const std::vector<double> amounts = spread(price - fee, c["lineCosts"]);
    Json rows = Json::array();
    for (size_t i = 0; i < lines.size(); ++i) {
      rows.push_back(
          Json::array({textOf(field(lines[i], "desc")), Format::number(N(field(lines[i], "qty")), 2),
                       textOf(field(lines[i], "unit")), Format::money(amounts[i])}));
    }
    if (fee != 0) {
      rows.push_back(Json::array({"Change-order processing", "1", "each", Format::money(fee)}));
    }
    blocks.push_back({{"t", "table"},
                      {"cols", Json::array({column("Work", 0.55), column("Qty", 0.12, true),
                                            column("Unit", 0.13), column("Amount", 0.2, true)})},
                      {"rows", std::move(rows)}});
    // The breakdown prints only when lines are present and showBreakdown is set.
    if (truthy(field(co, "showBreakdown"))) appendBreakdown(blocks, c);
  }
  Json rows = Json::array();
  rows.push_back(Json::array({"Original contract price", moneyCell(original)}));
  rows.push_back(Json::array({"Approved change orders to date", moneyCell(toDate)}));
  rows.push_back(Json::array({textCell("This change order (#" + no + ")", true), moneyCell(price, true)}));
  if (N(c["tax"]) != 0)
    rows.push_back(Json::array({taxLabelOf(settings) + " on this change", moneyCell(N(c["tax"]))}));
  // The new price adds the original, the earlier counted ones and this one, without tax: 10000 +
  // 500 + 750 = 11250, whatever this one's status.
  rows.push_back(Json::array(
      {textCell("New contract price (before tax)", true), moneyCell(original + toDate + price, true)}));
  blocks.push_back({{"t", "h"}, {"text", "Price and schedule"}});
  blocks.push_back({{"t", "table"},
                    {"cols", Json::array({column("", 0.75), column("", 0.25, true)})},
                    {"rows", std::move(rows)}});
  const std::string& terms = textOf(field(co, "billing"));
  // Payment terms are added only when the change order has billing text.
  blocks.push_back({{"t", "p"},
                    {"text", "Schedule: " + daysText(N(c["days"])) + "." +
                                 (terms.empty() ? "" : "   Payment: " + terms + ".")}});
  // General change-order terms from the settings print as a note under the schedule.
  const std::string& coTerms = textOf(field(field(settings, "co"), "terms"));
  if (!coTerms.empty()) blocks.push_back({{"t", "note"}, {"text", coTerms}});
  blocks.push_back(
      {{"t", "sig"}, {"side", true}, {"lines", Json::array({"Customer approval", "Contractor"})}});
  return modelAround(
      std::move(blocks), "Change Order " + no + " - " + customerOf(job),
      joinedParts({textOf(field(company, "name")), "Change Order #" + no, textOf(field(job, "customer"))},
                  "  ·  "),
      settings);
}

}  // namespace qv::Billing
