/*
 * Creates an invoice on a job and advances the invoice counter. It returns the new job, the new
 * settings, the invoice and a notice together. The counter only moves through the returned
 * settings.
 */
#include <cmath>

#include "customer/billing.h"
#include "documents/proposal_parts.h"
#include "foundation/ids.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/price.h"

namespace qv::Billing {
namespace {

long long counterOf(const Json& settings) {
  const Json& next = field(field(settings, "invoice"), "next");
  const double n = N(next);
  // A blank counter, or one below one, starts at 1001; otherwise it is floored, so 1005.7 gives
  // 1005.
  return blank(next) || !(n >= 1) ? 1001 : static_cast<long long>(std::floor(n));
}

bool notYetSold(const Json& job) {
  const Json& status = field(job, "status");
  // Blank, Lead, Estimate and Sent count as not yet sold; any other status is left as it is.
  return blank(status) || status == "Lead" || status == "Estimate" || status == "Sent";
}

}  // namespace

Json newInvoice(const Json& job, const Json& settings, const Json& env, const Json& lines,
                const std::string& ref) {
  const long long no = counterOf(settings);
  Json nextSettings = settings.is_object() ? settings : Json::object();
  if (!nextSettings["invoice"].is_object()) nextSettings["invoice"] = Json::object();
  // Only the returned settings carry the advanced counter; the settings passed in are not changed.
  nextSettings["invoice"]["next"] = no + 1;

  Moment m = Moment::from(env);
  const std::string& today = m.today();
  const double dueDays = N(field(field(settings, "invoice"), "dueDays"));
  Json invoice = {{"id", Ids::invoice(m)},
                  {"no", std::to_string(no)},
                  {"date", today},
                  {"due", dueDays > 0 ? Docs::plusDays(today, static_cast<int>(dueDays)) : today},
                  {"lines", lines.is_array() ? lines : Json::array()},
                  {"ref", ref},
                  {"paid", nullptr}};

  Json out = job.is_object() ? job : Json::object();
  if (!out["invoices"].is_array()) out["invoices"] = Json::array();
  out["invoices"].push_back(invoice);
  std::string notice = "Invoice " + std::to_string(no) + " created.";
  // A design invoice shares the counter but never sells the job.
  if (ref != "design" && notYetSold(out)) {
    out = Price::setStatus(out, "Sold", settings, env);
    notice += " Job marked Sold.";
  }
  return {{"job", std::move(out)},
          {"settings", std::move(nextSettings)},
          {"invoice", std::move(invoice)},
          {"notice", std::move(notice)}};
}

}  // namespace qv::Billing
