/*
 * Registers the billing, invoice, change-order and document functions in a function table under
 * dotted "Billing." names, so callers reach them by name rather than by a direct call. Each
 * registered name maps to a function of the same namespace. Most names match their function;
 * "Billing.estimate" is the exception and points at estimateOf. The functions themselves live in
 * the included billing headers; this file only binds them.
 */
#include "customer/billing.h"
#include "customer/billing_docs.h"
#include "customer/billing_screens.h"
#include "customer/change_orders.h"
#include "foundation/function_table.h"

namespace qv {

// Each add call binds one name to one function, and every name here appears once. Renaming a
// string changes the name callers must use, while the C++ function keeps its own name.
void addCustomerFunctions(FunctionTable& t) {
  t.add("Billing.billingOf", Billing::billingOf);
  t.add("Billing.msBuiltIn", Billing::msBuiltIn);
  t.add("Billing.msForWork", Billing::msForWork);
  t.add("Billing.msDefault", Billing::msDefault);
  t.add("Billing.msList", Billing::msList);
  t.add("Billing.schedule", Billing::schedule);
  t.add("Billing.taxShare", Billing::taxShare);
  t.add("Billing.lumpTax", Billing::lumpTax);
  t.add("Billing.coTax", Billing::coTax);
  // The table name drops the "Of" suffix, so callers ask for "Billing.estimate" to reach
  // estimateOf.
  t.add("Billing.estimate", Billing::estimateOf);
  t.add("Billing.invoiceTotals", Billing::invoiceTotals);
  t.add("Billing.invoiceTotal", Billing::invoiceTotal);
  t.add("Billing.overdue", Billing::overdue);
  t.add("Billing.newInvoice", Billing::newInvoice);
  t.add("Billing.invoicePayment", Billing::invoicePayment);
  t.add("Billing.invoiceChangeOrders", Billing::invoiceChangeOrders);
  t.add("Billing.invoiceOther", Billing::invoiceOther);
  t.add("Billing.invoiceAllLines", Billing::invoiceAllLines);
  t.add("Billing.payFirst", Billing::payFirst);
  t.add("Billing.markPaid", Billing::markPaid);
  t.add("Billing.undoPaid", Billing::undoPaid);
  t.add("Billing.deleteInvoice", Billing::deleteInvoice);
  t.add("Billing.markSoldDialog", Billing::markSoldDialog);
  t.add("Billing.markSold", Billing::markSold);
  t.add("Billing.soldBar", Billing::soldBar);
  t.add("Billing.simpleEstimate", Billing::simpleEstimate);
  t.add("Billing.quickInvoiceJob", Billing::quickInvoiceJob);
  t.add("Billing.editMilestones", Billing::editMilestones);
  t.add("Billing.bulkSendPlan", Billing::bulkSendPlan);
  t.add("Billing.bulkSendSummary", Billing::bulkSendSummary);
  t.add("Billing.invoiceMessage", Billing::invoiceMessage);
  t.add("Billing.coLabor", Billing::coLabor);
  t.add("Billing.coParams", Billing::coParams);
  t.add("Billing.coCatalog", Billing::coCatalog);
  t.add("Billing.coCalc", Billing::coCalc);
  t.add("Billing.coSync", Billing::coSync);
  t.add("Billing.coMigrate", Billing::coMigrate);
  t.add("Billing.coNew", Billing::coNew);
  t.add("Billing.coEdit", Billing::coEdit);
  t.add("Billing.coAddLine", Billing::coAddLine);
  t.add("Billing.coResetParams", Billing::coResetParams);
  t.add("Billing.coSaveDefaults", Billing::coSaveDefaults);
  t.add("Billing.coActions", Billing::coActions);
  t.add("Billing.coSetStatus", Billing::coSetStatus);
  t.add("Billing.coDelete", Billing::coDelete);
  // The four model functions here build document models, and the screen and PDF entries that
  // follow sit beside them in the table.
  t.add("Billing.invoiceModel", Billing::invoiceModel);
  t.add("Billing.coModel", Billing::coModel);
  t.add("Billing.simpleModel", Billing::simpleModel);
  t.add("Billing.docModel", Billing::docModel);
  t.add("Billing.docScreen", Billing::docScreen);
  t.add("Billing.docPdf", Billing::docPdf);
  t.add("Billing.proposalPanel", Billing::proposalPanel);
  t.add("Billing.invoiceStep", Billing::invoiceStep);
  t.add("Billing.changeOrdersStep", Billing::changeOrdersStep);
  t.add("Billing.itemsStep", Billing::itemsStep);
  t.add("Billing.itemsBar", Billing::itemsBar);
}

}  // namespace qv
