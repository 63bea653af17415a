/*
 * Copies a job or a whole project as a fresh estimate, with new ids and timestamps from a Moment
 * built from env. copyJob keeps the job's inputs but drops its billing, signature and close-out
 * history and resets sold, bought and done. duplicateProject copies the project's contact fields
 * and then each scope job in list order, linking each copy to the new project. It returns the
 * project and its jobs together, or null.
 */
#include <string>

#include "foundation/ids.h"
#include "foundation/moment.h"
#include "foundation/record_field.h"
#include "shell/shell.h"

namespace qv::Shell {
namespace {

// A fresh estimate for the same work: what was sold, billed, signed or
// closed out stays with the original.
Json copyJob(const Json& job, Moment& m, bool withProject) {
  // A non-object job is copied as an empty object, which still gets the new fields below.
  Json c = job.is_object() ? job : Json::object();
  c["id"] = Ids::job(m);
  const std::string& name = fieldText(job, "customer");
  c["customer"] = (name.empty() ? std::string("Job") : name) + " (copy)";
  c["status"] = "Estimate";
  c["created"] = m.iso();
  c["updated"] = m.iso();
  c["date"] = m.today();
  for (const char* k : {"invoices", "payments", "changeOrders", "actual", "closeout", "signature", "shares",
                        "walkSigned", "review", "qboCust", "leadId", "sample", "quickInvoice"}) {
    c.erase(k);
  }
  // A simple job's sold option is "Price"; other trades start at "Better".
  c["sold"] = {{"option", fieldText(job, "trade") == "simple" ? "Price" : "Better"}, {"start", ""}};
  c["bought"] = Json::object();
  c["done"] = Json::object();
  // Only the approval of the finishes is cleared; the selections themselves are copied.
  if (Json* finishes = findField(c, "finishes"); finishes && finishes->is_object())
    finishes->erase("approved");
  // A lone copy loses its project link; a scope copy keeps these fields and has projectId set
  // afterwards.
  if (!withProject) {
    c.erase("projectId");
    c.erase("shareHaul");
    if (Json* answers = findField(c, "answers"); answers && answers->is_object()) answers->erase("addon");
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
  const std::string& pid = textOf(projectId);
  const Json& projects = field(data, "projects");
  if (!projects.is_array()) return nullptr;
  for (const Json& p : projects) {
    if (!p.is_object() || fieldText(p, "id") != pid) continue;
    Json copy = Json::object();
    copy["id"] = Ids::project(m);
    const std::string& name = fieldText(p, "customer");
    copy["customer"] = (name.empty() ? std::string("Project") : name) + " (copy)";
    for (const char* k : {"phone", "email", "address"}) copy[k] = fieldText(p, k);
    copy["date"] = m.today();
    copy["start"] = "";
    copy["scopes"] = Json::array();
    copy["sched"] = Json::object();
    const Json* walkA = findField(p, "walkA");
    // A project without walkA gets true.
    copy["walkA"] = walkA ? walkA->get<bool>() : true;
    copy["created"] = m.iso();
    copy["updated"] = m.iso();
    for (const char* k : {"files", "wage"}) {
      if (const Json* v = findField(p, k)) copy[k] = *v;
    }
    Json scopes = Json::array();
    int position = 0;
    for (const Json& id : listOf(field(p, "scopes"))) {
      for (const Json& j : field(data, "jobs")) {
        if (!j.is_object() || fieldText(j, "id") != textOf(id)) continue;
        Json s = copyJob(j, m, true);
        // The scope's position in the original list is appended, e.g. the second scope's copy ends
        // in "1".
        s["id"] = fieldText(s, "id") + std::to_string(position);
        s["projectId"] = copy["id"];
        copy["scopes"].push_back(s["id"]);
        scopes.push_back(std::move(s));
        break;
      }
      // Position advances even for a scope id with no matching job, so suffixes keep the original
      // positions, with gaps.
      ++position;
    }
    return {{"project", copy}, {"jobs", scopes}};
  }
  // Null when projects is not a list or no project has the given id.
  return nullptr;
}

}  // namespace qv::Shell
