#include "customer/billing.h"
#include "customer/billing_parts.h"
#include "customer/billing_screens.h"
#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "records/job_blank.h"

namespace qv::Billing {

// Builds the line-item step from simpleEstimate and the job's items: per-item rows, then subtotal,
// optional tax and total rows, then deposit and invoice controls.
Json itemsStep(const Json& job, const Json& settings, const Json&) {
  const Json est = simpleEstimate(job, settings);
  Json rows = Json::array();
  for (const Json& item : listOf(field(job, "items"))) {
    // A blank qty counts as 1, so a line priced 250 with no qty shows $250.00. Each amount is
    // rounded to cents.
    const double qty = blank(field(item, "qty")) ? 1 : N(field(item, "qty"));
    rows.push_back({{"amount", Format::moneyCents(Engine::ROUND(qty * N(field(item, "price")), 2))},
                    {"taxable", lineTaxable(item, settings)}});
  }
  const double price = N(est["price"]), tax = N(est["tax"]);
  Json totals = Json::array({{{"label", "Subtotal"}, {"value", Format::moneyCents(price)}}});
  if (taxOn(settings)) {
    const std::string& label = textOf(field(field(settings, "tax"), "label"));
    // A tax label from settings replaces "Sales tax"; the whole row is omitted when tax is off.
    totals.push_back({{"label", label.empty() ? "Sales tax" : label}, {"value", Format::moneyCents(tax)}});
  }
  totals.push_back({{"label", "Total"}, {"value", Format::moneyCents(price + tax)}});
  const bool quick = truthy(field(job, "quickInvoice"));
  // depPct is shown as a percent rounded to four places, so 0.5 becomes 50. Quick-invoice jobs get
  // empty deposit text. "Invoice now" becomes null once billedBySchedule holds for the job.
  Json out = {{"rows", std::move(rows)},
              {"totals", std::move(totals)},
              {"depPct", Engine::ROUND(N(est["depPct"]) * 100, 4)},
              {"deposit", quick ? "" : "Deposit: " + Format::moneyCents(N(est["deposit"]))},
              {"quick", quick},
              {"checks", est["checks"]},
              {"invoiceNow", billedBySchedule(job) ? Json(nullptr) : Json("Invoice now")},
              {"blankLine", Records::blankItem()}};
  return out;
}

}  // namespace qv::Billing
