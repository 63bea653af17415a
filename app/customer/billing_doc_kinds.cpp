/*
 * Routes a document kind either to the billing documents or to the general document layer.
 * Invoices (inv:), change orders (co:) and a line-item job's proposal are built here from their
 * own model, and every other kind is handed to Docs unchanged. The screen and PDF calls share that
 * split through billingKind.
 */
#include "customer/billing_docs.h"
#include "documents/doc_model.h"
#include "documents/pdf.h"
#include "foundation/base64.h"
#include "foundation/record_field.h"

namespace qv::Billing {
namespace {

bool startsWith(const std::string& s, const char* head) {
  return s.rfind(head, 0) == 0;
}

// Must agree with docModel's branches, since docScreen and docPdf use it to decide whether
// docModel builds the model.
bool billingKind(const std::string& kind, const Json& job) {
  return startsWith(kind, "inv:") || startsWith(kind, "co:") ||
         (kind == "proposal" && field(job, "trade") == "simple");
}

}  // namespace

Json docModel(const std::string& kind, const Json& job, const Json& settings, const Json& env) {
  // The id is what follows the prefix: "inv:a1" gives "a1", and "co:7" gives "7".
  if (startsWith(kind, "inv:")) return invoiceModel(job, kind.substr(4), settings, env);
  if (startsWith(kind, "co:")) return coModel(job, kind.substr(3), settings, env);
  if (kind == "proposal" && field(job, "trade") == "simple") return simpleModel(job, settings, env);
  return Docs::modelFor(kind, job, settings, env);
}

Json docScreen(const std::string& kind, const Json& job, const Json& settings, const Json& env) {
  if (!billingKind(kind, job)) return Docs::screenOf(kind, job, settings, env);
  const Json model = docModel(kind, job, settings, env);
  return {{"label", Docs::docLabel(kind, job)},
          {"html", Docs::docHTML(model, textOf(field(field(settings, "company"), "logo")))},
          {"text", Docs::docText(model)},
          {"review", false}};
}

Json docPdf(const std::string& kind, const Json& job, const Json& settings, const Json& env) {
  if (!billingKind(kind, job)) return Docs::pdfFileOf(kind, job, settings, env);
  const Json model = docModel(kind, job, settings, env);
  return {{"name", Docs::fileName(job, Docs::docLabel(kind, job))},
          {"pdf", base64Encode(Pdf::build(model).bytes)}};
}

}  // namespace qv::Billing
