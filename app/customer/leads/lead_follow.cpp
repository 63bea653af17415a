/*
 * Builds follow-up reminders for proposals that were sent but not signed, and handles the reminder
 * actions. Reminder day offsets come from a settings text through followDays. followList runs
 * addDue over jobs and projects; addDue checks each share, works out when its next reminder is due
 * and builds a card. The cards are sorted by due time and cut to kShown. followDone and followStop
 * return a changed copy of the host. The number of entries in a share's follows list chooses the
 * next reminder step.
 */
#include <algorithm>

#include "customer/leads/lead_texts.h"
#include "customer/leads/lead_time.h"
#include "customer/leads/leads.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/price.h"

// Follow-up reminders for proposals that were sent and not signed.
namespace qv::Leads {
namespace {

// The home panel shows this many; the count says how many are due.
constexpr size_t kShown = 8;
// A proposal still unsigned this long after the last reminder day is left be.
constexpr int64_t kQuietDays = 21;
constexpr const char* kStopQuestion =
    "Stop follow-up reminders for this proposal? If they went with someone else, mark it Lost so your win "
    "rate "
    "stays right.";

// Goes through followDays, so the offsets are already sorted, unique, between 1 and 90 and never
// empty, which keeps d.back() and d[n] in range.
std::vector<int64_t> days(const Json& settings) {
  std::vector<int64_t> out;
  const Json list = followDays(field(field(settings, "grow"), "followDays"));
  for (const Json& d : list) out.push_back(d.get<int64_t>());
  return out;
}

const char* docName(const std::string& kind) {
  return kind == "project" ? "project proposal" : "proposal";
}

// A share counts as revoked when its own flag or its status's flag is set.
bool revoked(const Json& share) {
  return truthy(field(share, "revoked")) || truthy(field(field(share, "status"), "revoked"));
}

// The jobs a share speaks for: the job itself, or the project's scopes.
std::vector<const Json*> jobsOf(const Json& host, bool project, const Json& jobs) {
  std::vector<const Json*> out;
  if (!project) {
    out.push_back(&host);
    return out;
  }
  // Matches follow the order of the project's scope ids. Ids with no matching job add nothing.
  for (const Json& id : listOf(field(host, "scopes"))) {
    for (const Json& job : listOf(jobs)) {
      if (field(job, "id") == id) out.push_back(&job);
    }
  }
  return out;
}

// "Call": a tel link to the customer's number, "" when it has too few digits
// to dial.
std::string telLink(const std::string& phone) {
  std::string number;
  int digits = 0;
  // Keeps digits and plus signs but counts only digits. So "(555) 123-4567" has 10 digits and
  // gives "tel:5551234567", while a 7-digit number gives "".
  for (char c : phone) {
    if ((c >= '0' && c <= '9') || c == '+') number += c;
    digits += c >= '0' && c <= '9';
  }
  return digits >= 10 ? "tel:" + number : "";
}

// Pairs a card with the time it fell due, in ms, so cards can be sorted oldest first.
struct Due {
  int64_t at = 0;
  Json item;
};

// The host is either a job or a project. A single sample or gc scope drops the whole host, and at
// least one scope must be Sent.
void addDue(std::vector<Due>& out, const Json& host, bool project, const Json& jobs, const Json& settings,
            const std::vector<int64_t>& d, const Json& env) {
  const int64_t now = static_cast<int64_t>(N(field(env, "now")));
  const Json& shares = listOf(field(host, "shares"));
  const std::vector<const Json*> scopes = jobsOf(host, project, jobs);
  if (scopes.empty()) return;
  bool sent = false;
  for (const Json* job : scopes) {
    if (truthy(field(*job, "sample")) || fieldText(*job, "propStyle") == "gc" || truthy(field(*job, "gc")))
      return;
    sent = sent || fieldText(*job, "status") == "Sent";
  }
  if (!sent || truthy(field(host, "sample")) || fieldText(host, "propStyle") == "gc") return;
  for (size_t i = 0; i < shares.size(); ++i) {
    const Json& share = shares[i];
    const std::string& kind = fieldText(share, "kind");
    if (kind != "proposal" && kind != "project") continue;
    if (revoked(share) || truthy(field(field(share, "status"), "signed")) ||
        truthy(field(share, "followOff")))
      continue;
    const Json& expires = field(share, "expires");
    // expires is in seconds and now is in ms, hence the factor of 1000. A share past its expiry
    // gets no reminder.
    if (expires.is_number() && N(expires) * 1000 <= static_cast<double>(now)) continue;
    // Only the last share for each doc counts, so re-sending a document moves its reminders to the
    // new share.
    bool newest = true;
    for (size_t j = i + 1; j < shares.size(); ++j)
      newest = newest && field(shares[j], "doc") != field(share, "doc");
    if (!newest) continue;
    // A share without a parseable sentAt gets no reminders.
    const auto sentAt = isoMs(fieldText(share, "sentAt"));
    if (!sentAt) continue;
    const Json& follows = listOf(field(share, "follows"));
    const size_t n = follows.size();
    // n finished reminders selects offset d[n]. A share whose reminders are all done, or that was
    // sent more than the last offset plus kQuietDays ago, is dropped. With offsets 2, 5 and 10, a
    // share sent 32 days ago is past 31 days and drops out.
    if (n >= d.size() || now - *sentAt > (d.back() + kQuietDays) * kDayMs) continue;
    int64_t due = *sentAt + d[n] * kDayMs;
    // A late reminder pushes the next one back by at least the gap between offsets. With offsets
    // 2, 5 and 10 and the first reminder done on day 4, the next is due at max(day 5, day 4 + 3) =
    // day 7.
    if (n > 0)
      due = std::max(
          due, static_cast<int64_t>(N(follows.back())) + std::max<int64_t>(1, d[n] - d[n - 1]) * kDayMs);
    // snooze is a time in ms; the card stays hidden until both the due time and the snooze time
    // have passed.
    if (now < due || N(field(share, "snooze")) > static_cast<double>(now)) continue;
    const std::string customer = fieldText(host, "customer");
    const std::string doc = docName(kind);
    const Json& texts = field(settings, "grow");
    // When followDays keeps four or five offsets, the fourth and fifth reminders reuse the follow3
    // text.
    const char* key = n == 0 ? "follow1" : n == 1 ? "follow2" : "follow3";
    const std::string body = filled(fieldText(texts, key), firstName(customer), doc, companyOf(settings)) +
                             " " + fieldText(share, "url");
    const std::string subject = "Following up: your " + doc + " from " + companyOf(settings);
    const Json& status = field(share, "status");
    const double views = N(field(status, "views"));
    std::string opened = "not opened yet";
    if (views > 0) {
      // The view count is printed as a whole number. lastView is in seconds and is turned into ms
      // before ago.
      opened = "opened " + std::to_string(static_cast<int64_t>(views)) + "×";
      if (const Json& last = field(status, "lastView"); last.is_number())
        opened += " (last " + ago(static_cast<int64_t>(N(last) * 1000), now) + ")";
    }
    // The id key names which kind of host the card belongs to, so the actions can find it again.
    Json item = {{project ? "projectId" : "jobId", field(host, "id")},
                 {"shareId", field(share, "id")},
                 {"customer", customer.empty() ? "Your customer" : customer},
                 {"doc", doc},
                 {"sent", "sent " + ago(*sentAt, now)},
                 {"opened", opened},
                 {"step", "follow-up " + std::to_string(n + 1) + " of " + std::to_string(d.size())},
                 {"body", body},
                 {"subject", subject},
                 {"send", sendWays(host, subject, body, settings, env)},
                 {"phone", fieldText(host, "phone")},
                 {"tel", telLink(fieldText(host, "phone"))}};
    out.push_back({due, std::move(item)});
  }
}

// The panel's other buttons and the question "Stop" asks.
Json followButtons() {
  return {{"call", "Call"},
          {"done", "Already did"},
          {"stop", "Stop"},
          {"stopTitle", "Stop reminders"},
          {"question", kStopQuestion},
          {"lost", "Mark Lost"},
          {"justStop", "Just stop reminders"},
          {"cancel", "Cancel"}};
}

// Works on a copy of the host and applies change to each share whose id matches. An id that
// matches no share changes nothing.
Json withShare(const Json& host, const std::string& shareId, const std::function<void(Json&)>& change) {
  Json out = host;
  for (Json& share : out["shares"]) {
    if (fieldText(share, "id") == shareId) change(share);
  }
  return out;
}

}  // namespace

// Reads every run of digits in the text, capping the value at 1000 while reading so long runs
// can't overflow. It keeps unique values from 1 to 90, sorts them and keeps the five smallest. If
// none are valid it uses 2, 5 and 10. For example, "3, 7, 3, 120" gives 3 and 7.
Json followDays(const Json& text) {
  const std::string& s = textOf(text);
  std::vector<int64_t> found;
  for (size_t i = 0; i < s.size();) {
    if (s[i] < '0' || s[i] > '9') {
      ++i;
      continue;
    }
    int64_t n = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      n = std::min<int64_t>(n * 10 + (s[i] - '0'), 1000);
      ++i;
    }
    if (n >= 1 && n <= 90 && std::find(found.begin(), found.end(), n) == found.end()) found.push_back(n);
  }
  std::sort(found.begin(), found.end());
  if (found.size() > 5) found.resize(5);
  if (found.empty()) found = {2, 5, 10};
  Json out = Json::array();
  for (int64_t n : found) out.push_back(n);
  return out;
}

Json followList(const Json& jobs, const Json& projects, const Json& settings, const Json& env) {
  Json items = Json::array();
  const Json& grow = field(settings, "grow");
  // When following is off or the env is not online, the panel is empty: no title, a zero count and
  // no buttons.
  if (!truthy(field(grow, "follow")) || !truthy(field(env, "online")))
    return {{"title", ""}, {"count", 0}, {"items", std::move(items)}};
  const std::vector<int64_t> d = days(settings);
  std::vector<Due> due;
  for (const Json& job : listOf(jobs)) {
    // A job inside a project is checked on its own only when it has shares of its own; otherwise
    // the project's pass covers it.
    if (fieldText(job, "projectId").empty() || !listOf(field(job, "shares")).empty())
      addDue(due, job, false, jobs, settings, d, env);
  }
  for (const Json& project : listOf(projects)) addDue(due, project, true, jobs, settings, d, env);
  // stable_sort keeps the host and share order among cards due at the same time.
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
  const size_t count = due.size();
  // count reports every due card, but only the first kShown are returned.
  for (size_t i = 0; i < count && i < kShown; ++i) items.push_back(std::move(due[i].item));
  return {{"title", count ? "Follow up today (" + std::to_string(count) + ")" : ""},
          {"count", count},
          {"items", std::move(items)},
          {"buttons", followButtons()}};
}

Json followDone(const Json& host, const std::string& shareId, const Json& settings, const Json& env) {
  const double now = N(field(env, "now"));
  size_t done = 0;
  // done becomes the new length of follows, which is the index of the next offset.
  Json out = withShare(host, shareId, [&](Json& share) {
    if (!share["follows"].is_array()) share["follows"] = Json::array();
    share["follows"].push_back(now);
    done = share["follows"].size();
  });
  const std::vector<int64_t> d = days(settings);
  std::string notice = "Noted. That was the last reminder for this one.";
  // With offsets 2, 5 and 10, the first "Already did" gives a gap of 5 - 2 = 3, so the notice says
  // "Next reminder in 3 days." After the third, the notice says it was the last.
  if (done > 0 && done < d.size()) {
    const int64_t gap = std::max<int64_t>(1, d[done] - d[done - 1]);
    notice = "Noted. Next reminder in " + std::to_string(gap) + (gap == 1 ? " day." : " days.");
  }
  return {{"host", std::move(out)}, {"notice", notice}};
}

Json followStop(const Json& host, const std::string& shareId, bool lost, const Json& jobs,
                const Json& settings, const Json& env) {
  // Reminders are switched off on the host's share whether or not the job is marked Lost.
  Json out = withShare(host, shareId, [](Json& share) { share["followOff"] = true; });
  Json changed = Json::array();
  if (lost) {
    // A host with a scopes field is treated as a project.
    const bool project = !field(host, "scopes").is_null();
    for (const Json* job : jobsOf(host, project, jobs)) {
      if (fieldText(*job, "status") == "Sent")
        changed.push_back(Price::setStatus(*job, "Lost", settings, env));
    }
    // For a single job, the Lost copy from setStatus replaces the host, so followOff is set again
    // on that copy.
    if (!project && !changed.empty())
      out = withShare(changed[0], shareId, [](Json& s) { s["followOff"] = true; });
  }
  return {{"host", std::move(out)},
          {"jobs", std::move(changed)},
          {"notice", lost ? "Marked Lost." : "Reminders stopped."},
          {"question", kStopQuestion}};
}

}  // namespace qv::Leads
