#pragma once

#include <functional>
#include <string>

#include "foundation/json.h"

// The one door through which every screen, document, invoice and report
// prices a job, and the per-job pricing choices around it: who buys the
// materials, one price or three, sales tax, and the sold-price lock that
// keeps a sold job at the price it was sold at.
//
// `env` carries what the core must not read for itself: {today} (the local
// date, YYYY-MM-DD) and {project}, the project the job belongs to (or null).
namespace qv::Price {

// Why a discount (a share: 0.1 is 10%) can't be offered, or empty text when
// it can.
std::string discountRefusal(const Json& share);
// The job's discount as the engines apply it: a figure saved outside 0–100%
// before the field refused one (an old job, an edited backup) is held to
// that range, so the price never goes below zero or above the list price.
double discountOf(const Json& job);

// Who buys the materials on this job, and whether it shows one price.
bool laborOnly(const Json& job, const Json& settings);
bool onePrice(const Json& job, const Json& settings, const Json& project);
// A job quoted to a general contractor, itself or through its project.
bool forGc(const Json& job, const Json& project);

// The estimate for a job: the trade's engine with labor-only resolved, the
// wage basis, one price and the sold-price lock applied.
Json estimate(const Json& job, const Json& settings, const Json& env);
using Pricer = std::function<Json(const Json& job, const Json& settings, const Json& env)>;

// The options a job shows: the second alone as "Price", or all three.
Json optionsShown(const Json& est);
// The option sold: the one named by `sold.option`, else the second.
Json soldOption(const Json& job, const Json& est);
// Whether the job has enough input for prices to mean anything.
bool hasInput(const Json& job, const Json& est);
// What a library card shows: the sold option's price once there is input.
double cardPrice(const Json& job, const Json& settings, const Json& env);

// Sales tax on an option, in cents; a locked option keeps its tax.
double taxOf(const Json& option, const std::string& trade, const Json& settings);

// Sets or drops the sold-price lock for the job's status. `signedLock` is
// the lock carried by the copy the customer signed, or null. Pricing that
// throws leaves the job without a lock; it never fails the caller.
Json lockSold(const Json& job, const Json& settings, const Json& env, const Json& signedLock = nullptr,
              const Pricer& price = estimate);
// Lays the lock over the estimate (the last step of `estimate`).
void applyLock(Json& est, const Json& job);
// A job's status change: the status, the sold date the first time it is
// sold or done, and the lock.
Json setStatus(const Json& job, const Json& status, const Json& settings, const Json& env,
               const Pricer& price = estimate);
// "Use today's price instead": a new lock from today's numbers.
// → {job, notice}.
Json useTodaysPrice(const Json& job, const Json& settings, const Json& env);
// The start-up pass: every sold or done job without a lock gets one
// (samples and line-item jobs aside). → the jobs that changed.
Json lockAtStart(const Json& jobs, const Json& settings, const Json& env);

// For a Sent job whose proposal link kept other prices than today's
// settings give: {text, button, doc}; else null. The card shows it too.
Json sentNote(const Json& job, const Json& settings, const Json& env);

// What the Price step shows, as texts ready to draw.
Json step(const Json& job, const Json& settings, const Json& env);
// The Price step and the summary bar from one estimate, what a keystroke on
// the step redraws: {step, bar}.
Json stepState(const Json& job, const Json& settings, const Json& env);

}  // namespace qv::Price

namespace qv::Trades {
// The Better option's price (or option `oi`'s) split over the job's rows,
// in whole tens, adding up to the price exactly.
Json rowPrices(const Json& est, int oi);
}  // namespace qv::Trades
