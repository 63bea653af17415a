#include <string>

#include "foundation/ids.h"
#include "foundation/moment.h"
#include "shell/shell.h"
#include "shell/shell_util.h"

namespace qv::Shell {
namespace {

// A fresh estimate for the same work: what was sold, billed, signed or
// closed out stays with the original.
Json copyJob(const Json& job, Moment& m, bool withProject) {
  Json c = job.is_object() ? job : Json::object();
  c["id"] = Ids::job(m);
  const std::string name = field(job, "customer");
  c["customer"] = (name.empty() ? std::string("Job") : name) + " (copy)";
  c["status"] = "Estimate";
  c["created"] = m.iso();
  c["updated"] = m.iso();
  c["date"] = m.today();
  for (const char* k : {"invoices", "payments", "changeOrders", "actual", "closeout", "signature", "shares",
                        "walkSigned", "review", "qboCust", "leadId", "sample", "quickInvoice"}) {
    c.erase(k);
  }
  c["sold"] = {{"option", field(job, "trade") == "simple" ? "Price" : "Better"}, {"start", ""}};
  c["bought"] = Json::object();
  c["done"] = Json::object();
  if (c.contains("finishes") && c["finishes"].is_object()) c["finishes"].erase("approved");
  if (!withProject) {
    c.erase("projectId");
    c.erase("shareHaul");
    if (c.contains("answers") && c["answers"].is_object()) c["answers"].erase("addon");
  }
  return c;
}

}  // namespace

Json duplicateJob(const Json& job, const Json& env) {
  Moment m = Moment::from(env);
  return copyJob(job, m, false);
}

Json duplicateProject(const Json& data, const Json& projectId, const Json& env) {
  Moment m = Moment::from(env);
  const std::string pid = text(projectId);
  if (!data.is_object() || !data.contains("projects") || !data["projects"].is_array()) return nullptr;
  for (const Json& p : data["projects"]) {
    if (!p.is_object() || field(p, "id") != pid) continue;
    Json copy = Json::object();
    copy["id"] = Ids::project(m);
    const std::string name = field(p, "customer");
    copy["customer"] = (name.empty() ? std::string("Project") : name) + " (copy)";
    for (const char* k : {"phone", "email", "address"}) copy[k] = field(p, k);
    copy["date"] = m.today();
    copy["start"] = "";
    copy["scopes"] = Json::array();
    copy["sched"] = Json::object();
    copy["walkA"] = p.value("walkA", true);
    copy["created"] = m.iso();
    copy["updated"] = m.iso();
    for (const char* k : {"files", "wage"}) {
      if (p.contains(k)) copy[k] = p[k];
    }
    Json scopes = Json::array();
    const Json& ids = p.contains("scopes") && p["scopes"].is_array() ? p["scopes"] : Json::array();
    int position = 0;
    for (const Json& id : ids) {
      for (const Json& j : data.value("jobs", Json::array())) {
        if (!j.is_object() || field(j, "id") != text(id)) continue;
        Json s = copyJob(j, m, true);
        s["id"] = text(s["id"]) + std::to_string(position);
        s["projectId"] = copy["id"];
        copy["scopes"].push_back(s["id"]);
        scopes.push_back(std::move(s));
        break;
      }
      ++position;
    }
    return {{"project", copy}, {"jobs", scopes}};
  }
  return nullptr;
}

}  // namespace qv::Shell
