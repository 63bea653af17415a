/*
 * Finds jobs that are paid in full and due a review request, and builds the request text and the
 * ways to send it. eligibleOn decides each job from its invoices and, for a job in a project, from
 * all of the project's scopes. The first scope speaks for the whole project, so one project gives
 * one request. reviewList and reviewOffer build the list and the single prompt from that check.
 * markReview returns changed copies of the jobs, for the caller to store.
 */
#include <algorithm>

#include "customer/billing.h"
#include "customer/leads/lead_texts.h"
#include "customer/leads/leads.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

// Review requests for jobs paid in full.
namespace qv::Leads {
namespace {

// Most requests listed at once; count and title still give the full number.
constexpr size_t kShown = 6;
// A balance under this is rounding, not money owed.
constexpr double kPaidUp = 0.5;

// The latest payment date of a job paid in full, or "" when it isn't.
std::string paidInFullOn(const Json& job, const Json& settings, const Json& env) {
  // A job with no invoices, or with any invoice not marked paid, is not paid in full.
  const Json& invoices = listOf(field(job, "invoices"));
  if (invoices.empty()) return "";
  std::string latest;
  for (const Json& inv : invoices) {
    const Json& paid = field(inv, "paid");
    if (!truthy(paid)) return "";
    // Dates are compared as text, and the largest is kept as the latest payment.
    latest = std::max(latest, fieldText(paid, "date"));
  }
  if (N(field(Billing::invoiceTotals(job, settings, env), "balance")) >= kPaidUp) return "";
  // A paid job whose invoices carry no dates gets "0000-00-00", which is not empty and sorts
  // before any real date.
  return latest.empty() ? "0000-00-00" : latest;
}

bool forGc(const Json& job) {
  return fieldText(job, "propStyle") == "gc" || truthy(field(job, "gc"));
}

// Finds the project whose id equals the job's projectId. A job without one, or with an empty one,
// has no project.
const Json* projectOf(const Json& job, const Json& projects) {
  const Json& id = field(job, "projectId");
  if (id.is_null() || textOf(id).empty()) return nullptr;
  for (const Json& p : listOf(projects)) {
    if (field(p, "id") == id) return &p;
  }
  return nullptr;
}

// Follows the project's scopes order. A scope id with no matching job is skipped, and two jobs
// sharing an id are both kept.
std::vector<const Json*> scopesOf(const Json& project, const Json& jobs) {
  std::vector<const Json*> out;
  for (const Json& id : listOf(field(project, "scopes"))) {
    for (const Json& job : listOf(jobs)) {
      if (field(job, "id") == id) out.push_back(&job);
    }
  }
  return out;
}

// The date a job (or, for a project's first scope, the whole project) became
// eligible for a review request, or "" when it isn't.
std::string eligibleOn(const Json& job, const Json& jobs, const Json& projects, const Json& settings,
                       const Json& env) {
  // Sample jobs, jobs already asked or skipped, and jobs for a general contractor are never
  // eligible.
  if (truthy(field(job, "sample")) || !field(job, "review").is_null() || forGc(job)) return "";
  std::vector<const Json*> scopes{&job};
  if (const Json* project = projectOf(job, projects)) {
    scopes = scopesOf(*project, jobs);
    // Only the project's first scope can be eligible, so the other scopes of that project give "".
    if (scopes.empty() || field(*scopes[0], "id") != field(job, "id")) return "";
  }
  std::string latest;
  for (const Json* scope : scopes) {
    // Every scope must be unreviewed, not for a general contractor and paid in full; the latest
    // payment date among them is kept.
    if (!field(*scope, "review").is_null() || forGc(*scope)) return "";
    const std::string on = paidInFullOn(*scope, settings, env);
    if (on.empty()) return "";
    latest = std::max(latest, on);
  }
  // Jobs paid before the grow "since" setting are left out, so turning reviews on does not ask
  // about old jobs.
  return latest >= fieldText(field(settings, "grow"), "since") ? latest : "";
}

// Fills the review message with the customer's first name and the company, then adds the review
// link after a space when one is set.
std::string reviewBody(const Json& job, const Json& settings) {
  const Json& grow = field(settings, "grow");
  std::string body =
      filled(fieldText(grow, "reviewMsg"), firstName(fieldText(job, "customer")), "", companyOf(settings));
  const std::string& link = fieldText(grow, "reviewLink");
  return link.empty() ? body : body + " " + link;
}

}  // namespace

Json reviewList(const Json& jobs, const Json& projects, const Json& settings, const Json& env) {
  Json items = Json::array();
  if (!truthy(field(field(settings, "grow"), "review")))
    return {{"title", ""}, {"count", 0}, {"items", std::move(items)}, {"warning", ""}};
  std::vector<std::pair<std::string, const Json*>> found;
  for (const Json& job : listOf(jobs)) {
    std::string on = eligibleOn(job, jobs, projects, settings, env);
    if (!on.empty()) found.emplace_back(std::move(on), &job);
  }
  // Newest paid date first; stable_sort keeps the jobs' own order for equal dates.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  const std::string subject = "Thank you from " + companyOf(settings);
  for (size_t i = 0; i < found.size() && i < kShown; ++i) {
    const Json& job = *found[i].second;
    const std::string body = reviewBody(job, settings);
    items.push_back({{"jobId", field(job, "id")},
                     {"customer", fieldText(job, "customer")},
                     {"paid", found[i].first},
                     {"body", body},
                     {"subject", subject},
                     {"send", sendWays(job, subject, body, settings, env)}});
  }
  // The warning appears only when there is something to send and no review link is set.
  const bool noLink = fieldText(field(settings, "grow"), "reviewLink").empty();
  return {{"title", found.empty() ? "" : "Ask for a review (" + std::to_string(found.size()) + ")"},
          {"count", found.size()},
          {"items", std::move(items)},
          {"buttons", {{"asked", "Already asked"}, {"skip", "Skip"}}},
          {"warning",
           noLink && !found.empty()
               ? "Add your review link in Settings, Follow-ups & reviews, so the request takes customers "
                 "straight to it."
               : ""}};
}

bool reviewDue(const Json& job, const Json& jobs, const Json& settings, const Json& env) {
  return truthy(field(field(settings, "grow"), "review")) &&
         !eligibleOn(job, jobs, field(env, "projects"), settings, env).empty();
}

Json reviewOffer(const Json& job, const Json& jobs, const Json& settings, const Json& env) {
  // Returns null when reviews are off or this job is not eligible.
  if (!reviewDue(job, jobs, settings, env)) return nullptr;
  const std::string subject = "Thank you from " + companyOf(settings);
  const std::string body = reviewBody(job, settings);
  Json send = sendWays(job, subject, body, settings, env);
  const std::string button = textOf(send["button"]);
  // A "Copy text" button makes the prompt read "Copy a review request now?" and "Copy it". Any
  // other button label is used as the verb unchanged.
  const std::string verb = button == "Copy text" ? "Copy" : button;
  const std::string& customer = fieldText(job, "customer");
  return {{"question", (customer.empty() ? std::string("Your customer") : customer) + " is paid in full. " +
                           verb + " a review request now?"},
          {"yes", verb + " it"},
          {"no", "Later"},
          {"body", body},
          {"subject", subject},
          {"send", std::move(send)}};
}

Json markReview(const Json& job, const Json& jobs, const std::string& how, const Json& env) {
  // Any how other than "skipped" is recorded as asked, stamped with env's today.
  const Json record = {{how == "skipped" ? "skipped" : "asked", field(env, "today")}};
  Json changed = Json::array();
  const Json& projects = field(env, "projects");
  // For a project, every scope is marked, so none of them becomes eligible again.
  if (const Json* project = projectOf(job, projects)) {
    for (const Json* scope : scopesOf(*project, jobs)) {
      Json s = *scope;
      s["review"] = record;
      changed.push_back(std::move(s));
    }
  }
  // A job without a project, or whose project lists no matching jobs, marks only itself.
  if (changed.empty()) {
    Json s = job;
    s["review"] = record;
    changed.push_back(std::move(s));
  }
  return changed;
}

}  // namespace qv::Leads
