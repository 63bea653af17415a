#include "shell/library_kept.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "customer/billing.h"
#include "foundation/json_text.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/price.h"
#include "records/saved_jobs.h"
#include "shell/library_view.h"
#include "shell/shell.h"

namespace qv::Shell {
namespace {

// One kept job: its library digest, the job itself (or its saved text until
// it is first needed) and its card price under one settings version.
struct KeptJob {
  LibraryJob lib;
  std::optional<Json> job;
  std::string text;
  bool priced = false;
  uint64_t pricedWith = 0;
  uint64_t pricedProjects = 0;
  std::string pricedAt;
  CardMoney money;
};

// The job and project lists the home screen draws from, and the settings its
// cards are priced with, kept in the core so that a search keystroke carries
// only the query. Jobs keep the order they were first told in; a changed job
// replaces itself in place.
struct Kept {
  std::vector<KeptJob> jobs;
  std::unordered_map<std::string, size_t> at;
  Json projects = Json::array();
  // Counts changes of the project list: a project's choices (one price, a
  // general contractor's job) change its scopes' card prices.
  uint64_t projectsVersion = 0;
  Json settings = Json::object();
  uint64_t settingsHash = 0;
  // The library's items point into the lists above: made again after any
  // change to them, or on a new day.
  std::vector<LibraryItem> items;
  std::string itemsDay;
  bool itemsStale = true;

  const std::vector<LibraryItem>& itemsFor(const std::string& today) {
    if (itemsStale || today != itemsDay) {
      std::vector<const LibraryJob*> list;
      list.reserve(jobs.size());
      for (const KeptJob& j : jobs) list.push_back(&j.lib);
      items = libraryItems(list, projects, today);
      itemsDay = today;
      itemsStale = false;
    }
    return items;
  }

  void reindex() {
    at.clear();
    for (size_t i = 0; i < jobs.size(); ++i) at[jobs[i].lib.id] = i;
  }

  void put(KeptJob k) {
    itemsStale = true;
    const auto found = at.find(k.lib.id);
    if (found != at.end()) {
      jobs[found->second] = std::move(k);
    } else {
      at[k.lib.id] = jobs.size();
      jobs.push_back(std::move(k));
    }
  }
};

Kept& kept() {
  static Kept k;
  return k;
}

uint64_t hashOf(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

const Json& projectOf(const Json& projects, const Json& job) {
  static const Json none;
  const Json& id = field(job, "projectId");
  if (!id.is_string() || !projects.is_array()) return none;
  for (const Json& p : projects) {
    if (field(p, "id") == id) return p;
  }
  return none;
}

// A card's money, read from the billing rules: a line-item job has no
// engine in pricing, and the balance is the job account's.
CardMoney moneyOf(const Json& job, const Json& settings, const Json& env) {
  CardMoney m;
  if (field(job, "trade") == "simple") {
    m.price = N(field(Billing::optionOf(job, Billing::estimateOf(job, settings, env)), "price"));
  } else {
    m.price = Price::cardPrice(job, settings, env);
  }
  if (!listOf(field(job, "invoices")).empty()) {
    m.billed = true;
    m.balance = N(field(Billing::invoiceTotals(job, settings, env), "balance"));
  }
  return m;
}

// A card's money is kept per job version, settings version and project list
// version, so a change to any of them prices the job again.
CardMoney priceOf(KeptJob& k, const std::string& today) {
  Kept& all = kept();
  if (k.priced && k.pricedWith == all.settingsHash && k.pricedProjects == all.projectsVersion &&
      k.pricedAt == k.lib.updated)
    return k.money;
  if (!k.job) {
    JsonRead read = readJson(k.text);
    k.job = read.value ? std::move(*read.value) : Json::object();
    k.text.clear();
    k.text.shrink_to_fit();
  }
  const Json env = {{"today", today}, {"project", projectOf(all.projects, *k.job)}};
  try {
    k.money = moneyOf(*k.job, all.settings, env);
  } catch (const std::exception&) {
    k.money = CardMoney();
  }
  k.priced = true;
  k.pricedWith = all.settingsHash;
  k.pricedProjects = all.projectsVersion;
  k.pricedAt = k.lib.updated;
  return k.money;
}

}  // namespace

void keptJobsClear() {
  kept().itemsStale = true;
  kept().jobs.clear();
  kept().at.clear();
}

void keepJob(const Json& job) {
  if (!job.is_object()) return;
  KeptJob k;
  k.lib = libraryJob(job);
  k.job = job;
  kept().put(std::move(k));
}

void keepJobText(const Json& fields, std::string text) {
  KeptJob k;
  k.lib = libraryJob(fields);
  k.text = std::move(text);
  kept().put(std::move(k));
}

Json keepLibrary(const Json& change) {
  Kept& k = kept();
  const Json& drop = field(change, "drop");
  if (drop.is_array() && !drop.empty()) {
    std::unordered_set<std::string> gone;
    for (const Json& id : drop) gone.insert(textOf(id));
    std::vector<KeptJob> left;
    left.reserve(k.jobs.size());
    for (KeptJob& j : k.jobs) {
      if (!gone.count(j.lib.id)) left.push_back(std::move(j));
    }
    k.jobs = std::move(left);
    k.reindex();
    k.itemsStale = true;
  }
  const Json& put = field(change, "put");
  if (put.is_array()) {
    for (const Json& j : put) keepJob(j);
  }
  const Json& projects = field(change, "projects");
  if (projects.is_array()) {
    k.projects = projects;
    ++k.projectsVersion;
    k.itemsStale = true;
  }
  const Json& settings = field(change, "settings");
  if (settings.is_object()) {
    k.settings = settings;
    k.settingsHash = hashOf(writeJson(settings));
  }
  return {{"jobs", k.jobs.size()}, {"projects", k.projects.size()}};
}

Json keptLibrary(const Json& query, const Json& env) {
  Kept& k = kept();
  const std::string today = todayOf(env);
  return libraryView(k.itemsFor(today), query, env,
                     [&k, &today](const LibraryJob& lib) { return priceOf(k.jobs[k.at.at(lib.id)], today); });
}

Json keptPrices(const Json& ids) {
  Kept& k = kept();
  Json out = Json::object();
  if (!ids.is_array()) return out;
  for (const Json& id : ids) {
    const auto found = k.at.find(textOf(id));
    if (found != k.at.end()) out[found->first] = priceOf(k.jobs[found->second], k.itemsDay).price;
  }
  return out;
}

namespace {

struct LibraryKeeper final : Records::JobKeeper {
  void clear() override { keptJobsClear(); }
  void keep(const Json& job) override { keepJob(job); }
  void keepText(const Json& fields, std::string text) override { keepJobText(fields, std::move(text)); }
};

}  // namespace

Json readJobsText(const Json& text, const Json& env) {
  LibraryKeeper keeper;
  return Records::readJobsText(text, env, keeper);
}

}  // namespace qv::Shell
