/*
 * Runs the change-order status workflow. coActions lists the moves open to an entry, based on its
 * status, invoicing and amount. coSetStatus applies a status only when that list offers it, so the
 * buttons and the rules never disagree. coDelete removes an entry that is neither Approved nor
 * invoiced and records its id as gone.
 */
#include "customer/billing.h"
#include "customer/billing_parts.h"
#include "customer/change_orders.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Billing {
namespace {

// A blank status counts as Approved.
std::string statusOf(const Json& co) {
  const std::string& s = textOf(field(co, "status"));
  return s.empty() ? "Approved" : s;
}

bool invoiced(const Json& co) {
  return !blank(field(co, "invoiced"));
}

}  // namespace

Json coActions(const Json& co) {
  const std::string s = statusOf(co);
  Json out = Json::array();
  const auto add = [&](const char* action, const char* label) {
    out.push_back({{"action", action}, {"label", label}});
  };
  // A Draft can be sent, and anything not Approved can be approved. Draft and Sent entries can be
  // declined. An uninvoiced Approved entry or a Declined one can be reopened to Draft.
  if (s == "Draft") add("Sent", "Mark as sent");
  if (s != "Approved") add("Approved", "Customer approved");
  if (s != "Approved" && s != "Declined") add("Declined", "Declined");
  if ((s == "Approved" && !invoiced(co)) || s == "Declined") add("Draft", "Reopen to edit");
  // Invoicing also needs a positive amount and no invoice yet.
  if (coCounts(co) && !invoiced(co) && N(field(co, "amount")) > 0) add("invoice", "Create invoice");
  if (!invoiced(co) && s != "Approved") add("delete", "Delete");
  return out;
}

Json coSetStatus(const Json& job, const Json& settings, const Json& env, const std::string& id,
                 const std::string& status) {
  Json out = coMigrate(job, env);
  const int at = indexOf(field(out, "changeOrders"), id);
  if (at < 0) return declined("That change order is gone.");
  Json& co = out["changeOrders"][static_cast<size_t>(at)];
  bool allowed = false;
  for (const Json& a : coActions(co)) allowed = allowed || field(a, "action") == status;
  // invoice and delete are buttons, not statuses, so they are refused here even when offered.
  if (!allowed || status == "invoice" || status == "delete") {
    return declined("That change order can't move to " + status + ".");
  }
  co["status"] = status;
  // Approving stamps today's date from env; any other move clears it.
  if (status == "Approved") {
    co["approvedDate"] = field(env, "today");
  } else {
    co.erase("approvedDate");
  }
  return changed(coSyncAll(std::move(out), settings), "");
}

Json coDelete(const Json& job, const Json& env, const std::string& id) {
  Json out = coMigrate(job, env);
  const int at = indexOf(field(out, "changeOrders"), id);
  if (at < 0) return declined("That change order is gone.");
  // Copied rather than referenced, since the entry is erased below and its id and number are still
  // needed.
  const Json co = out["changeOrders"][static_cast<size_t>(at)];
  if (invoiced(co) || statusOf(co) == "Approved") {
    return declined("An approved or invoiced change order can't be deleted.");
  }
  out["changeOrders"].erase(static_cast<size_t>(at));
  addGone(out, field(co, "id"));
  return changed(std::move(out), "Change order #" + numberText(field(co, "no")) + " deleted.");
}

}  // namespace qv::Billing
