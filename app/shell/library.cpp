/*
 * Builds the home-screen library of saved work. Each job is first reduced to a LibraryJob digest
 * with lowercase search text, phone digits and unpaid invoices. libraryItems groups digests under
 * the projects that list them, leaves the rest as standalone items, and orders all by latest
 * update. libraryView then applies search words and a status filter, builds filter chips with
 * counts, a first page of cards, a capped selectable id list and an unpaid-invoice summary. The
 * status shown is worked out for the given day from the saved status and sold start date; a
 * project takes its least advanced scope's status.
 */
#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "customer/billing.h"
#include "foundation/format.h"
#include "foundation/json_text.h"
#include "foundation/record_field.h"
#include "foundation/text.h"
#include "records/trades/trade_names.h"
#include "shell/library_view.h"
#include "shell/shell.h"

namespace qv::Shell {
namespace {

// Cards shown when the query's "shown" is absent or below 1.
constexpr int kFirstPage = 30;

// Project statuses from least to most advanced.
constexpr const char* kProgress[] = {"Lead", "Estimate", "Sent", "Sold", "In progress", "Done"};

// Unlisted statuses, including "Lost" and empty, rank as "Estimate" (index 1); projectStatus skips
// "Lost" before calling this.
int rank(const std::string& status) {
  for (int i = 0; i < 6; ++i) {
    if (status == kProgress[i]) return i;
  }
  return 1;
}

std::string digitsOf(const std::string& s) {
  std::string d;
  for (char c : s) {
    if (c >= '0' && c <= '9') d += c;
  }
  return d;
}

// Splits on whitespace and lowercases each word; a blank string gives no words.
std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::string w;
  for (char c : s) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!w.empty()) out.push_back(asciiLower(w));
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) out.push_back(asciiLower(w));
  return out;
}

// Non-object entries are skipped, and an invoice counts as paid when its "paid" field is truthy.
std::vector<Json> unpaidOf(const Json& job) {
  std::vector<Json> out;
  for (const Json& inv : listOf(field(job, "invoices"))) {
    if (inv.is_object() && !truthy(field(inv, "paid"))) out.push_back(inv);
  }
  return out;
}

int overdueOf(const LibraryJob& j, const std::string& today) {
  int n = 0;
  for (const Json& inv : j.unpaidInvoices) n += Billing::overdue(inv, today);
  return n;
}

// The status shown on a given day, from the saved status and start date.
std::string statusFrom(const std::string& s, const std::string& start, const std::string& today) {
  // ISO dates compare correctly as strings: "Sold" starting 2026-11-01 reads "In progress" on
  // 2026-11-13. Any other saved status, empty included, reads "Estimate".
  if (s == "Lead" || s == "Sent" || s == "Lost" || s == "Done") return s;
  if (s == "Sold") return !start.empty() && start <= today ? "In progress" : "Sold";
  return "Estimate";
}

std::string statusOf(const LibraryJob& j, const std::string& today) {
  return statusFrom(j.savedStatus, j.start, today);
}

// A word of at least 3 digits made only of phone characters also matches
// the digits of a phone number, however the number was typed.
bool phoneMatches(const std::string& w, const std::vector<std::string>& phoneDigits) {
  // Any letter disqualifies the word. Example: "555-0100" gives digits "5550100", found in
  // "9075550100"; "12" is rejected as under 3 digits.
  if (w.find_first_not_of("0123456789 ().+-") != std::string::npos) return false;
  const std::string d = digitsOf(w);
  if (d.size() < 3) return false;
  for (const std::string& p : phoneDigits) {
    if (p.find(d) != std::string::npos) return true;
  }
  return false;
}

std::string scopeTradeName(const LibraryJob& job, bool inProject) {
  // A "quick" job is labelled "Additional tasks" only as a project scope; standalone it keeps its
  // trade name.
  return inProject && job.trade == "quick" ? "Additional tasks" : tradeName(job.trade);
}

// texts stores a pointer to the digest's text, so the digest must outlive the item; flags are
// OR-ed and updated keeps the latest timestamp string.
void addJob(LibraryItem& it, const LibraryJob& job, const std::string& today, bool inProject) {
  it.own.push_back(asciiLower(scopeTradeName(job, inProject) + " " + statusOf(job, today)));
  it.texts.push_back(&job.text);
  it.phoneDigits.push_back(job.phoneDigits);
  it.unpaid = it.unpaid || job.unpaid;
  it.bid = it.bid || job.bid;
  if (job.updated > it.updated) it.updated = job.updated;
}

}  // namespace

std::vector<LibraryItem> libraryItems(const std::vector<const LibraryJob*>& jobs, const Json& projectList,
                                      const std::string& today) {
  // The static empty array keeps `projects` a valid reference when the list is not an array.
  static const Json none = Json::array();
  const Json& projects = projectList.is_array() ? projectList : none;
  std::unordered_map<std::string, const LibraryJob*> byId;
  // emplace keeps the first digest when two share an id.
  for (const LibraryJob* j : jobs) byId.emplace(j->id, j);
  std::unordered_set<std::string> inProject;
  std::vector<LibraryItem> items;
  items.reserve(jobs.size() + projects.size());
  for (const Json& p : projects) {
    if (!p.is_object()) continue;
    LibraryItem it;
    it.project = &p;
    it.updated = fieldText(p, "updated");
    // The leading space and trailing " project" word let the search "project" match every project
    // item.
    it.own.push_back(asciiLower(" " + fieldText(p, "customer") + " " + fieldText(p, "phone") + " " +
                                fieldText(p, "email") + " " + fieldText(p, "address") + " project"));
    it.phoneDigits.push_back(digitsOf(fieldText(p, "phone")));
    it.bid = quotedToGc(p);
    Json statuses = Json::array();
    const Json& scopes = field(p, "scopes");
    if (scopes.is_array()) {
      for (const Json& id : scopes) {
        const auto found = byId.find(textOf(id));
        // Scope ids with no matching job are counted and shown as a "missing" badge.
        if (found == byId.end()) {
          ++it.missing;
          continue;
        }
        // Jobs claimed here are skipped in the standalone pass; a job listed by two projects
        // appears under both.
        inProject.insert(found->first);
        it.scopes.push_back(found->second);
        addJob(it, *found->second, today, true);
        statuses.push_back(statusOf(*found->second, today));
      }
    }
    it.status = projectStatus(statuses);
    it.own.push_back(asciiLower(it.status));
    items.push_back(std::move(it));
  }
  for (const LibraryJob* j : jobs) {
    if (inProject.count(j->id)) continue;
    LibraryItem it;
    it.scopes.push_back(j);
    addJob(it, *j, today, false);
    it.status = statusOf(*j, today);
    items.push_back(std::move(it));
  }
  // Timestamps compare as strings, newest first; stable_sort keeps projects before standalone jobs
  // on ties.
  std::stable_sort(items.begin(), items.end(),
                   [](const LibraryItem& a, const LibraryItem& b) { return a.updated > b.updated; });
  return items;
}

namespace {

bool wordIn(const std::string& w, const LibraryItem& it) {
  for (const std::string* t : it.texts) {
    if (t->find(w) != std::string::npos) return true;
  }
  for (const std::string& t : it.own) {
    if (t.find(w) != std::string::npos) return true;
  }
  return false;
}

// Every word must match, either as a substring of the item's texts or against its phone digits.
bool matches(const LibraryItem& it, const std::vector<std::string>& ws) {
  for (const auto& w : ws) {
    if (!wordIn(w, it) && !phoneMatches(w, it.phoneDigits)) return false;
  }
  return true;
}

// Unknown filter keys match nothing.
bool inFilter(const LibraryItem& it, const std::string& f) {
  if (f == "all") return true;
  if (f == "est") return it.status == "Estimate";
  if (f == "sent") return it.status == "Sent";
  if (f == "sold") return it.status == "Sold";
  if (f == "prog") return it.status == "In progress" || it.status == "Done";
  if (f == "lead") return it.status == "Lead";
  if (f == "lost") return it.status == "Lost";
  if (f == "unpaid") return it.unpaid;
  if (f == "bids") return it.bid;
  if (f == "proj") return it.project != nullptr;
  return false;  // "design": the designers' saved designs are not library items.
}

// Price, balance and billed are summed over all scopes only when a price function is given;
// overdue counts are always summed.
Json card(const LibraryItem& it, const Json& env, const PriceOf& priceOf) {
  Json c = Json::object();
  Json badges = Json::array();
  Json ids = Json::array();
  std::string joined;
  double price = 0, balance = 0;
  bool billed = false;
  int overdue = 0;
  const std::string today = todayOf(env);
  for (const LibraryJob* s : it.scopes) {
    joined += (joined.empty() ? "" : " + ") + scopeTradeName(*s, it.project != nullptr);
    ids.push_back(s->id);
    overdue += overdueOf(*s, today);
    if (!priceOf) continue;
    const CardMoney money = priceOf(*s);
    price += money.price;
    billed = billed || money.billed;
    balance += money.balance;
  }
  if (it.project) {
    const std::string& name = fieldText(*it.project, "customer");
    c["kind"] = "project";
    c["id"] = fieldText(*it.project, "id");
    c["name"] = name.empty() ? "New project" : name;
    c["trades"] = joined.empty() ? "No scopes yet" : joined;
    c["address"] = fieldText(*it.project, "address");
    // Counts the scopes that were found, not the missing ones.
    badges.push_back("Project · " + count(static_cast<double>(it.scopes.size()), "scope"));
    if (it.missing) badges.push_back(count(it.missing, "scope") + " missing");
  } else {
    // Standalone items always hold exactly one scope, added in libraryItems.
    const LibraryJob& j = *it.scopes[0];
    c["kind"] = "job";
    c["id"] = j.id;
    c["name"] = j.customer.empty() ? "Unnamed customer" : j.customer;
    c["trades"] = joined;
    c["address"] = j.address;
    if (j.sample) badges.push_back("Sample");
  }
  if (it.unpaid) badges.push_back("Unpaid invoice");
  if (overdue > 0) badges.push_back(overdue == 1 ? "Overdue" : std::to_string(overdue) + " overdue");
  if (it.bid) badges.push_back("Bid to GC");
  c["badges"] = badges;
  c["overdue"] = overdue > 0;
  c["since"] = since(it.updated, env);
  c["status"] = it.status;
  c["jobs"] = ids;
  if (priceOf) {
    c["price"] = price;
    // Once a job is billed, what is left to collect matters more than its price.
    c["balance"] = billed ? "Balance " + Format::moneyCents(balance) : "";
  }
  return c;
}

}  // namespace

std::string jobStatus(const Json& job, const std::string& today) {
  return statusFrom(fieldText(job, "status"), fieldText(field(job, "sold"), "start"), today);
}

// Example: ["Sold", "Estimate", "Lost"] skips "Lost" and takes the lowest rank, 1, giving
// "Estimate"; all "Lost" gives "Lost"; an empty list gives "Estimate".
std::string projectStatus(const Json& scopeStatuses) {
  if (!scopeStatuses.is_array() || scopeStatuses.empty()) return "Estimate";
  int least = -1;
  for (const Json& s : scopeStatuses) {
    const std::string& st = textOf(s);
    if (st == "Lost") continue;
    const int r = rank(st);
    if (least < 0 || r < least) least = r;
  }
  return least < 0 ? "Lost" : kProgress[least];
}

// Only the word is lowercased here, so `text` must already be lowercase; searchMatchesOf
// lowercases it before calling.
bool wordMatches(const std::string& word, const std::string& text, const Json& phones) {
  const std::string w = asciiLower(word);
  if (text.find(w) != std::string::npos) return true;
  std::vector<std::string> digits;
  for (const Json& p : phones) digits.push_back(digitsOf(textOf(p)));
  return phoneMatches(w, digits);
}

// Returns a JSON boolean; an empty or blank search matches everything.
Json searchMatchesOf(const Json& search, const Json& textArg, const Json& phones) {
  const std::string t = asciiLower(textOf(textArg));
  for (const auto& w : words(textOf(search))) {
    if (!wordMatches(w, t, phones)) return false;
  }
  return true;
}

LibraryJob libraryJob(const Json& job) {
  LibraryJob j;
  j.id = fieldText(job, "id");
  j.trade = fieldText(job, "trade");
  j.updated = fieldText(job, "updated");
  j.savedStatus = fieldText(job, "status");
  j.start = fieldText(field(job, "sold"), "start");
  j.customer = fieldText(job, "customer");
  j.address = fieldText(job, "address");
  j.phone = fieldText(job, "phone");
  j.phoneDigits = digitsOf(j.phone);
  // Each invoice adds " #N invoice N", so "#12" or "invoice 12" finds it; a numeric number is
  // written with writeJson.
  std::string t = " " + j.customer + " " + j.phone + " " + fieldText(job, "email") + " " + j.address + " " +
                  fieldText(job, "scope");
  for (const Json& inv : listOf(field(job, "invoices"))) {
    const Json* no = findField(inv, "no");
    if (!no) continue;
    const std::string number = no->is_string() ? textOf(*no) : writeJson(*no);
    t += " #" + number + " invoice " + number;
  }
  j.text = asciiLower(t);
  j.unpaidInvoices = unpaidOf(job);
  j.unpaid = !j.unpaidInvoices.empty();
  j.bid = quotedToGc(job);
  j.sample = truthy(field(job, "sample"));
  return j;
}

Json library(const Json& data, const Json& query, const Json& env) {
  // The digests vector is filled completely before pointers are taken, so no later reallocation
  // leaves the pointers dangling.
  std::vector<LibraryJob> digests;
  const Json& jobs = field(data, "jobs");
  if (jobs.is_array()) {
    for (const Json& j : jobs) {
      if (j.is_object()) digests.push_back(libraryJob(j));
    }
  }
  std::vector<const LibraryJob*> list;
  for (const LibraryJob& d : digests) list.push_back(&d);
  return libraryView(libraryItems(list, field(data, "projects"), todayOf(env)), query, env, nullptr);
}

std::string todayOf(const Json& env) {
  const Json* today = findField(env, "today");
  return today ? today->get<std::string>() : std::string();
}

Json libraryView(const std::vector<LibraryItem>& items, const Json& query, const Json& env,
                 const PriceOf& priceOf) {
  const std::string& search = fieldText(query, "search");
  std::string filter = fieldText(query, "filter");
  if (filter.empty()) filter = "all";
  // Example: a "shown" of 0 or −3 falls back to 30; 45.7 truncates to 45.
  const double shownArg = numberOr(field(query, "shown"), kFirstPage);
  const size_t shown = shownArg < 1 ? kFirstPage : static_cast<size_t>(shownArg);

  const auto ws = words(search);
  std::vector<const LibraryItem*> found;
  for (const auto& it : items) {
    if (ws.empty() || matches(it, ws)) found.push_back(&it);
  }
  static constexpr std::pair<const char*, const char*> kFilters[] = {
      {"all", "All"},       {"est", "Estimates"},           {"sent", "Sent"},
      {"sold", "Sold"},     {"prog", "In progress / Done"}, {"lead", "Leads"},
      {"lost", "Lost"},     {"unpaid", "Unpaid"},           {"bids", "Bids to GCs"},
      {"proj", "Projects"}, {"design", "Designs"}};
  Json filters = Json::array();
  for (const auto& [key, label] : kFilters) {
    int n = 0;
    for (const LibraryItem* it : found) n += inFilter(*it, key);
    const std::string k = key;
    bool show;
    // "all", "design" and the chosen filter always show; unpaid, projects and bids only with
    // matches; status chips are hidden during a search when their count is zero.
    if (k == "all" || k == "design" || k == filter)
      show = true;
    else if (k == "unpaid" || k == "proj" || k == "bids")
      show = n > 0;
    else
      show = ws.empty() || n > 0;
    if (show) filters.push_back({{"key", k}, {"label", label}, {"count", n}, {"on", k == filter}});
  }
  std::vector<const LibraryItem*> listed;
  for (const LibraryItem* it : found) {
    if (inFilter(*it, filter)) listed.push_back(it);
  }
  Json cards = Json::array();
  for (size_t i = 0; i < listed.size() && i < shown; ++i) cards.push_back(card(*listed[i], env, priceOf));
  Json all = Json::array();
  // The selectable id list is capped at 400 entries, whatever the page size.
  for (size_t i = 0; i < listed.size() && i < 400; ++i) {
    all.push_back(
        {{"kind", listed[i]->project ? "project" : "job"},
         {"id", listed[i]->project ? fieldText(*listed[i]->project, "id") : listed[i]->scopes[0]->id}});
  }
  // The unpaid invoices of all saved work, whatever is searched, with the
  // ones overdue: it opens the Unpaid filter.
  int unpaid = 0, overdue = 0;
  const std::string today = todayOf(env);
  // Iterates all items, not just the search results, so the summary ignores the search.
  for (const LibraryItem& it : items) {
    for (const LibraryJob* s : it.scopes) {
      unpaid += static_cast<int>(s->unpaidInvoices.size());
      overdue += overdueOf(*s, today);
    }
  }
  std::string unpaidLine;
  if (unpaid > 0) {
    unpaidLine = count(unpaid, "unpaid invoice");
    if (overdue > 0) unpaidLine.append(" (").append(std::to_string(overdue)).append(" overdue)");
  }
  // Why the list is empty, so a chosen filter over saved work never reads as
  // if nothing were saved.
  std::string empty;
  if (listed.empty()) {
    if (!ws.empty())
      empty = "Nothing matches that search.";
    else if (items.empty())
      empty = "No saved work yet. Start a new estimate.";
    else
      empty = "No jobs match this filter.";
  }
  return {{"filters", filters},
          {"cards", cards},
          {"empty", empty},
          {"matches", listed.size()},
          {"more", listed.size() > cards.size() ? listed.size() - cards.size() : 0},
          {"unpaid", unpaidLine},
          {"selectable", all}};
}

}  // namespace qv::Shell
