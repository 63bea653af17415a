/*
 * Turns a location hash into the screen the shell should show, and a job's step key into that step
 * and its index. route strips a leading "#/" or "#", splits the rest at slashes, takes the first
 * part up to any '?' as the head, and tests the terms and set-up gates before any screen; jobRoute
 * matches the step key against stepsFor(job).
 */
#include <string>
#include <vector>

#include "foundation/record_field.h"
#include "shell/shell.h"

namespace qv::Shell {
namespace {

// Always returns at least one part: "job/j1/" gives "job", "j1" and an empty part, and an empty
// route gives one empty part, so the caller's p[0] always exists.
std::vector<std::string> parts(const std::string& route) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t slash = route.find('/', start);
    out.push_back(route.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return out;
}

// Lead links are tested on the whole route, so "add?x=1" counts as a lead even though its head is
// just "add".
bool isLeadLink(const std::string& route) {
  return route.rfind("add?", 0) == 0 || route.rfind("lead/", 0) == 0;
}

std::string partAt(const std::vector<std::string>& p, size_t i) {
  return i < p.size() ? p[i] : std::string();
}

}  // namespace

// The order of checks matters: the disclaimer and the wizard come before
// anything else, and a lead link that arrives before them is handed back as
// `pending` so the shell opens it once set-up ends.
Json route(const Json& textArg, const Json& state) {
  std::string r = textOf(textArg);
  if (r.rfind("#/", 0) == 0)
    r.erase(0, 2);
  else if (r.rfind("#", 0) == 0)
    r.erase(0, 1);
  const bool accepted = truthy(field(state, "termsAccepted"));
  const bool setupDone = truthy(field(state, "setupDone"));
  const auto p = parts(r);
  const std::string head = p[0].substr(0, p[0].find('?'));
  const bool lead = isLeadLink(r);

  // Until the terms are accepted every route lands here, setup and sync included.
  if (!accepted || head == "terms") {
    Json out = {{"screen", "terms"}};
    if (lead) out["pending"] = r;
    return out;
  }
  if (head == "setup") {
    const std::string n = partAt(p, 1);
    int step = 0;
    // Only one or two digits are read, so std::stoi cannot overflow or throw; "setup/abc" and
    // "setup/123" both stay at step 0.
    if (!n.empty() && n.find_first_not_of("0123456789") == std::string::npos && n.size() < 3)
      step = std::stoi(n);
    return {{"screen", "setup"}, {"step", step}};
  }
  if (head == "sync") return {{"screen", "sync"}};
  if (!setupDone) {
    Json out = {{"screen", "setup"}, {"step", 0}};
    if (lead) out["pending"] = r;
    return out;
  }
  if (lead) return {{"screen", "lead"}, {"link", r}};
  if (head == "job") return {{"screen", "job"}, {"id", partAt(p, 1)}, {"step", partAt(p, 2)}};
  if (head == "settings") {
    const std::string tab = partAt(p, 1);
    return {{"screen", "settings"}, {"tab", tab.empty() ? "general" : tab}};
  }
  if (head == "newlead" || head == "leadsources" || head == "about" || head == "help" || head == "insights" ||
      head == "export" || head == "templates") {
    return {{"screen", head}};
  }
  if (head == "project") return {{"screen", "project"}, {"id", partAt(p, 1)}};
  if (head == "crew") {
    const std::string tab = partAt(p, 1);
    return {{"screen", "crew"},
            {"tab", tab.empty() ? "clock" : tab},
            {"host", partAt(p, 2)},
            {"id", partAt(p, 3)}};
  }
  if (head == "bids") {
    if (partAt(p, 1) == "new") return {{"screen", "bidNew"}};
    // A bare bids route shows home with the bids filter and asks the shell to replace the hash
    // with "#/".
    return {{"screen", "home"}, {"filter", "bids"}, {"replace", "#/"}};
  }
  if (head == "new") return {{"screen", "new"}, {"draw", partAt(p, 1) == "draw"}};
  if (head == "fast") return {{"screen", "fast"}, {"template", partAt(p, 1)}};
  return {{"screen", "home"}};
}

Json jobRoute(const Json& job, const Json& step) {
  if (!job.is_object()) return {{"screen", "home"}, {"replace", "#/"}};
  const Json steps = stepsFor(job);
  const std::string& want = textOf(step);
  for (size_t i = 0; i < steps.size(); ++i) {
    if (field(steps[i], "key") == want) return {{"screen", "job"}, {"step", want}, {"index", i}};
  }
  // An unknown or empty step falls back to the first step, which needs stepsFor to give at least
  // one.
  return {{"screen", "job"}, {"step", field(steps[0], "key")}, {"index", 0}};
}

}  // namespace qv::Shell
