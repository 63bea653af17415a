/*
 * Freezes a sold job's money under sold.lock: an "at" date plus one entry per option holding its
 * finite numbers and the tax as sold. lockSold takes the signed copy when one has options,
 * otherwise it prices the job; it stamps today's date and drops the lock once the job is no longer
 * Sold or Done. applyLock overlays the entries onto a fresh estimate's options and keeps today's
 * names and prices in liveOpts. setStatus, useTodaysPrice and lockAtStart are the entry points,
 * and each one ends in lockSold.
 */
#include <cmath>

#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/price.h"

namespace qv::Price {
namespace {

bool soldOrDone(const Json& job) {
  const Json& status = field(job, "status");
  return status == "Sold" || status == "Done";
}

const Json& lockOf(const Json& job) {
  return field(field(job, "sold"), "lock");
}

bool hasLock(const Json& job) {
  const Json& lock = lockOf(job);
  // An empty lock object counts as no lock, so it gets rebuilt.
  return lock.is_object() && !lock.empty();
}

Json dropLock(Json job) {
  // The job arrives by value, so only the returned copy loses its lock.
  if (job.is_object() && job["sold"].is_object()) job["sold"].erase("lock");
  return job;
}

// An option's money as sold: every finite number it carries, and its tax.
Json lockedOption(const Json& option, const std::string& trade, const Json& settings) {
  Json entry = {{"name", field(option, "name")}};
  for (const auto& [key, value] : option.items()) {
    // Text fields are left out, and so is any number that is not finite. The name is copied
    // separately so that entries can be matched later.
    if (key == "name" || key == "desc" || key == "warranty") continue;
    if (value.is_number() && std::isfinite(value.get<double>())) entry[key] = value;
  }
  // Tax is frozen with the settings of the moment, so a later rate change does not move it.
  entry["taxLock"] = taxOf(option, trade, settings);
  return entry;
}

Json lockFromEstimate(const Json& job, const Json& settings, const Json& env, const Pricer& price) {
  const Json est = price(job, settings, env);
  const std::string& trade = textOf(field(job, "trade"));
  Json opts = Json::array();
  const Json& options = field(est, "options");
  if (options.is_array()) {
    for (const Json& o : options) opts.push_back(lockedOption(o, trade, settings));
  }
  // "at" stays null here because lockSold stamps it.
  return {{"at", nullptr}, {"opts", std::move(opts)}};
}

const Json* lockedEntry(const Json& opts, const Json& name, size_t index) {
  for (const Json& e : opts) {
    if (field(e, "name") == name) return &e;
  }
  // If no name matches, the entry at the same position is used. Past the end of the list there is
  // no entry, so that option keeps today's numbers.
  return index < opts.size() ? &opts[index] : nullptr;
}

}  // namespace

Json lockSold(const Json& job, const Json& settings, const Json& env, const Json& signedLock,
              const Pricer& price) {
  // A job that is not Sold or Done loses any lock it has; without a lock it comes back unchanged.
  if (!soldOrDone(job)) return hasLock(job) ? dropLock(job) : job;
  // An existing lock is never rebuilt here, which is how Sold to Done keeps it. Simple jobs are
  // never locked.
  if (field(job, "trade") == "simple" || hasLock(job)) return job;
  Json lock;
  if (field(signedLock, "opts").is_array()) {
    lock = signedLock;
  } else {
    try {
      lock = lockFromEstimate(job, settings, env, price);
    } catch (...) {
      // A status change must go through even when the job can't be priced
      // now; the start-up pass tries again next time.
      return job;
    }
  }
  // The date is stamped with today even when the lock comes from the signed copy.
  lock["at"] = field(env, "today");
  Json out = job;
  if (!out["sold"].is_object()) out["sold"] = Json::object();
  out["sold"]["lock"] = std::move(lock);
  return out;
}

void applyLock(Json& est, const Json& job) {
  const Json& lock = lockOf(job);
  const Json& opts = field(lock, "opts");
  if (!soldOrDone(job) || !opts.is_array() || !field(est, "options").is_array()) return;
  Json live = Json::array();
  Json& options = est["options"];
  for (size_t i = 0; i < options.size(); ++i) {
    Json& o = options[i];
    // Today's name and price are recorded before the overlay replaces them.
    live.push_back({{"name", field(o, "name")}, {"price", field(o, "price")}});
    const Json* entry = lockedEntry(opts, field(o, "name"), i);
    if (!entry || !entry->is_object()) continue;
    for (const auto& [key, value] : entry->items()) {
      // Each key in the entry except name overwrites today's value; keys the entry lacks keep
      // today's numbers.
      if (key != "name") o[key] = value;
    }
  }
  est["liveOpts"] = std::move(live);
  est["locked"] = lock;
}

Json setStatus(const Json& job, const Json& status, const Json& settings, const Json& env,
               const Pricer& price) {
  Json out = job.is_object() ? job : Json::object();
  out["status"] = status;
  if (soldOrDone(out)) {
    if (!out["sold"].is_object()) out["sold"] = Json::object();
    // The sold date is set only when blank, so moving from Sold to Done keeps the first date.
    if (blank(field(out["sold"], "date"))) out["sold"]["date"] = field(env, "today");
  }
  return lockSold(out, settings, env, nullptr, price);
}

Json useTodaysPrice(const Json& job, const Json& settings, const Json& env) {
  // Dropping the lock first makes lockSold build a new one rather than keep the old one.
  const Json out = lockSold(dropLock(job), settings, env);
  // Without a new lock the old one stays: the sold price is never lost.
  if (!hasLock(out)) return {{"job", job}, {"notice", "This job can't be priced right now."}};
  const Json est = estimate(out, settings, env);
  const std::string price = Format::money(N(field(soldOption(out, est), "price")));
  return {{"job", out}, {"notice", "Sold price is now " + price + ", kept from today."}};
}

Json lockAtStart(const Json& jobs, const Json& settings, const Json& env) {
  Json changed = Json::array();
  if (!jobs.is_array()) return changed;
  for (const Json& job : jobs) {
    const Json& sample = field(job, "sample");
    // Samples are skipped whether they are flagged true or "Y".
    if (!soldOrDone(job) || hasLock(job) || sample == true || sample == "Y") continue;
    if (field(job, "trade") == "simple") continue;
    Json locked = lockSold(job, settings, env);
    // Only jobs that got a lock are returned. A job that fails to price is left for the next
    // start.
    if (hasLock(locked)) changed.push_back(std::move(locked));
  }
  return changed;
}

}  // namespace qv::Price
