/*
 * Plans a bulk send of invoices over selected jobs and projects. Each id is looked up as a job
 * first, then as a project whose scopes are job ids. planJob sorts each job's unpaid invoices into
 * ones to send, or gives a reason to skip the job. After all ids are walked, each invoice to send
 * gets its position strip.
 */
#include <string>

#include "customer/billing.h"
#include "customer/billing_parts.h"
#include "foundation/format.h"
#include "foundation/record_field.h"

namespace qv::Billing {
namespace {

const Json* byId(const Json& list, const std::string& id) {
  const int at = indexOf(list, id);
  return at < 0 ? nullptr : &list[static_cast<size_t>(at)];
}

// Prefers the customer, then the record's name, then the word Customer, so a skipped entry always
// has a name.
std::string nameOf(const Json& record) {
  const std::string& name = textOf(field(record, "customer"));
  if (!name.empty()) return name;
  return textOf(field(record, "name")).empty() ? "Customer" : textOf(field(record, "name"));
}

// The invoices of one job a send takes, or why it takes none.
void planJob(const Json& job, const std::string& today, Json& send, Json& skipped) {
  const Json& invoices = listOf(field(job, "invoices"));
  std::string waiting;
  bool anyUnpaid = false;
  for (const Json& inv : invoices) {
    if (truthy(field(inv, "paid"))) continue;
    anyUnpaid = true;
    // An unpaid invoice is sent when it was never sent or is overdue as of today; one already sent
    // and not yet due only waits.
    if (!truthy(field(inv, "sent")) || overdue(inv, today)) {
      send.push_back({{"jobId", field(job, "id")},
                      {"invoiceId", field(inv, "id")},
                      {"no", numberText(field(inv, "no"))},
                      {"customer", nameOf(job)},
                      {"total", Format::moneyCents(invoiceTotal(inv))}});
    } else {
      waiting += (waiting.empty() ? "" : ", ") + numberText(field(inv, "no"));
    }
  }
  std::string reason;
  if (invoices.empty()) {
    reason = "no invoice yet (create one on its Invoice step)";
  } else if (!anyUnpaid) {
    reason = "every invoice is paid";
  } else if (!waiting.empty() && send.empty()) {
    reason = "invoice " + waiting + " already sent and not due yet";
  }
  if (!reason.empty())
    skipped.push_back({{"id", field(job, "id")}, {"name", nameOf(job)}, {"reason", reason}});
}

}  // namespace

Json bulkSendPlan(const Json& jobs, const Json& projects, const Json& ids, const Json& env) {
  const std::string& today = textOf(field(env, "today"));
  Json send = Json::array(), skipped = Json::array();
  for (const Json& id : listOf(ids)) {
    if (const Json* job = byId(jobs, textOf(id))) {
      Json own = Json::array();
      planJob(*job, today, own, skipped);
      for (Json& s : own) send.push_back(std::move(s));
    } else if (const Json* project = byId(projects, textOf(id))) {
      const Json& scopes = listOf(field(*project, "scopes"));
      if (scopes.empty()) {
        skipped.push_back({{"id", id}, {"name", nameOf(*project)}, {"reason", "project has no scopes"}});
      }
      // Scope ids that match no job are passed over, as are ids that match neither a job nor a
      // project.
      for (const Json& scope : scopes) {
        if (const Json* scopeJob = byId(jobs, textOf(scope))) {
          Json own = Json::array();
          planJob(*scopeJob, today, own, skipped);
          for (Json& s : own) send.push_back(std::move(s));
        }
      }
    }
  }
  // Strips are numbered only after every job is planned; with 3 invoices the second reads "Invoice
  // 2 of 3 · #…".
  const size_t count = send.size();
  for (size_t i = 0; i < count; ++i) {
    Json& s = send[i];
    s["strip"] = "Invoice " + std::to_string(i + 1) + " of " + std::to_string(count) + " · #" +
                 textOf(s["no"]) + " · " + textOf(s["customer"]) + " · " + textOf(s["total"]);
  }
  return {{"send", std::move(send)}, {"skipped", std::move(skipped)}};
}

Json bulkSendSummary(int sent, int skipped) {
  // For example, 1 sent and 2 skipped gives "Sent 1 invoice, skipped 2.", and 0 and 0 gives "No
  // invoices were sent."
  std::string text = sent > 0 ? "Sent " + std::to_string(sent) + (sent == 1 ? " invoice" : " invoices")
                              : "No invoices were sent";
  if (skipped > 0) text += ", skipped " + std::to_string(skipped);
  return {{"title", "Send invoices: done"}, {"text", text + "."}};
}

}  // namespace qv::Billing
