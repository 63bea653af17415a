#pragma once

#include <string>

#include "foundation/json.h"

// How a sold job is billed: the billing mode, milestones, the payment
// schedule, invoices and their numbering, payments, the job account, Mark
// sold and the line-item job.
//
// `env` carries what the core must not read for itself: {today} (the local
// date, YYYY-MM-DD), {now} (ms since 1970) and {random} (numbers in 0..1)
// for new identifiers, and {project}, the job's project or null.
//
// Actions answer {job, settings, notice}: `settings` only when they moved
// (the invoice counter, a saved default), `notice` the sentence to show. An
// action a rule declines answers {error} with the sentence instead, and
// changes nothing.
namespace qv::Billing {

// "deposit" or "milestones".
std::string billingOf(const Json& job, const Json& settings);

// A trade's built-in milestones, [{name, pct}]; an unknown trade gets the
// painting list.
Json msBuiltIn(const std::string& trade);
// The middle of a list named for the work in the estimate's lines (rough,
// finish and tile only): the whole list, or null when the estimate carries
// no lines to look at.
Json msForWork(const std::string& trade, const Json& lines, const Json& job);
// The default list: the saved default, the work-named list, the built-in.
Json msDefault(const Json& job, const Json& settings, const Json& est);
// The job's own list, else the default.
Json msList(const Json& job, const Json& settings, const Json& est);

// The payment schedule of one option: [{name, amount, pct}].
Json schedule(const Json& option, const Json& job, const Json& settings, const Json& est);

// Whether sales tax is charged at all, and on a lump sum (an other invoice,
// a change order without lines).
bool taxOn(const Json& settings);
double lumpTax(double amount, const Json& settings);
// A payment's share of the option's tax, in cents.
double taxShare(double optionTax, double amount, double price);
// The tax on an option; a line-item job's option carries its own.
double optionTax(const Json& option, const Json& job, const Json& settings);
// A change order's tax as it counts toward the job.
double coTax(const Json& co, const Json& settings);
// A change order counts when it has no status or is Approved.
bool coCounts(const Json& co);

// The estimate a billing rule reads: a line-item job's own, else the
// pricing entry's.
Json estimateOf(const Json& job, const Json& settings, const Json& env);
// The option sold of that estimate.
Json optionOf(const Json& job, const Json& est);

// The job account {contract, co, tax, invoiced, paid, balance, open} for
// the option sold and its tax; `open` holds the ids of the unpaid invoices,
// which the caller already has.
Json accountOf(const Json& job, const Json& option, double optionTax, const Json& settings);
Json invoiceTotals(const Json& job, const Json& settings, const Json& env);

// An invoice's total: its lines' amounts and tax.
double invoiceTotal(const Json& invoice);
bool overdue(const Json& invoice, const std::string& today);

// Creates, numbers and appends an invoice; a job not yet sold becomes Sold.
Json newInvoice(const Json& job, const Json& settings, const Json& env, const Json& lines,
                const std::string& ref);

// The ways an invoice is made.
Json invoicePayment(const Json& job, const Json& settings, const Json& env, int index);
Json invoiceChangeOrders(const Json& job, const Json& settings, const Json& env, const Json& coId);
Json invoiceOther(const Json& job, const Json& settings, const Json& env, const Json& desc,
                  const Json& amount);
Json invoiceAllLines(const Json& job, const Json& settings, const Json& env);
// The deposit invoice made if missing and marked paid. `cents` is an amount
// paid online, or null.
Json payFirst(const Json& job, const Json& settings, const Json& env, const Json& paid, const Json& cents);

// Payments and deletes.
Json markPaid(const Json& job, const std::string& id, const std::string& method, const Json& env);
Json undoPaid(const Json& job, const std::string& id);
Json deleteInvoice(const Json& job, const std::string& id);
// Keeps a deleted record's id for sync, the newest ones only.
void addGone(Json& job, const Json& id);

// Mark sold: what the dialog offers, and its Save.
Json markSoldDialog(const Json& job, const Json& settings, const Json& env);
Json markSold(const Json& job, const Json& settings, const Json& env, const Json& choice);
// The bar above the proposal.
Json soldBar(const Json& job, const Json& settings, const Json& env);

// Line-item jobs.
Json simpleEstimate(const Json& job, const Json& settings);
// Whether a line-item line is taxed: its box when ticked either way, else
// the tax mode ("all" taxes every line).
bool lineTaxable(const Json& line, const Json& settings);
Json quickInvoiceJob(const Json& job);

// The milestone editor's edits: each first copies the default list into
// the job. `edit` is {op: "set"|"add"|"remove"|"reset"|"saveDefault", index,
// name, pct}.
Json editMilestones(const Json& job, const Json& settings, const Json& env, const Json& edit);

// Which invoices of the selected jobs a bulk send takes, and why the others
// are skipped.
// → {send: [{jobId, invoiceId, no, customer, total, strip}], skipped: [{id,
// name, reason}]}.
Json bulkSendPlan(const Json& jobs, const Json& projects, const Json& ids, const Json& env);
// The closing summary: {title, text}.
Json bulkSendSummary(int sent, int skipped);
// What an invoice sent by hand says: the e-mail's subject ("Invoice 1001
// from Brightline Painting") and the text message. `entry` is one invoice
// of the plan.
Json invoiceMessage(const Json& entry, const Json& settings);

}  // namespace qv::Billing
