#include <gtest/gtest.h>

#include "foundation/json_text.h"
#include "shell/shell.h"

namespace qv {
namespace {

Json env() {
  return {{"now", 1794582000000}, {"today", "2026-11-13"}, {"tzOffset", 0}, {"random", {0.1, 0.2, 0.3, 0.4}}};
}

// A job that has been sold, billed, signed and closed out, in a project.
Json soldJob() {
  return {{"id", "job-old"},
          {"trade", "paint"},
          {"customer", "Dana Lee"},
          {"phone", "(907) 555-0100"},
          {"email", "dana@example.com"},
          {"address", "12 Spruce St"},
          {"status", "Sold"},
          {"created", "2025-01-02T00:00:00.000Z"},
          {"updated", "2025-02-03T00:00:00.000Z"},
          {"date", "2025-01-02"},
          {"rooms", {{{"name", "Kitchen"}, {"len", 12}}}},
          {"answers", {{"addon", "Y"}, {"coats", "2"}}},
          {"sold", {{"option", "Best"}, {"start", "2025-03-01"}}},
          {"bought", {{"paint", true}}},
          {"done", {{"walls", true}}},
          {"finishes", {{"approved", "2025-02-01"}, {"rows", Json::array()}}},
          {"projectId", "p1"},
          {"shareHaul", true},
          {"invoices", {{{"no", 1}}}},
          {"payments", {{{"amt", 100}}}},
          {"changeOrders", {{{"no", 1}}}},
          {"actual", {{"hours", 10}}},
          {"closeout", {{"done", true}}},
          {"signature", {{"name", "Dana"}}},
          {"shares", {{{"id", "s1"}}}},
          {"walkSigned", true},
          {"review", {{"asked", true}}},
          {"qboCust", "42"},
          {"leadId", "lead1"},
          {"sample", true},
          {"quickInvoice", true}};
}

// A copy is a fresh estimate for the same work and the same customer: what
// was sold, billed, signed or closed out stays with the original, while the
// customer's contact details, the address and the measurements come along.
TEST(DuplicateJob, FreshEstimateForTheSameWork) {
  const Json old = soldJob();
  const Json copy = Shell::duplicateJob(old, env());
  EXPECT_NE(copy["id"], old["id"]);
  const struct {
    const char* key;
    Json value;
  } set[] = {
      {"customer", "Dana Lee (copy)"},
      {"status", "Estimate"},
      {"date", "2026-11-13"},
      {"created", "2026-11-13T15:00:00.000Z"},
      {"updated", "2026-11-13T15:00:00.000Z"},
      {"sold", {{"option", "Better"}, {"start", ""}}},
      {"bought", Json::object()},
      {"done", Json::object()},
      {"finishes", {{"rows", Json::array()}}},
      {"answers", {{"coats", "2"}}},
      // Kept: the same customer is asked again for the same work.
      {"phone", "(907) 555-0100"},
      {"email", "dana@example.com"},
      {"address", "12 Spruce St"},
      {"rooms", old["rooms"]},
  };
  for (const auto& f : set) EXPECT_EQ(copy[f.key], f.value) << f.key;
  for (const char* gone :
       {"invoices", "payments", "changeOrders", "actual", "closeout", "signature", "shares", "walkSigned",
        "review", "qboCust", "leadId", "sample", "quickInvoice", "projectId", "shareHaul"}) {
    EXPECT_FALSE(copy.contains(gone)) << gone << " in " << writeJson(copy);
  }
}

TEST(DuplicateJob, NamesAndSoldOptionByKind) {
  const struct {
    Json job;
    const char* customer;
    const char* option;
  } cases[] = {
      {{{"customer", ""}, {"trade", "paint"}}, "Job (copy)", "Better"},
      {{{"customer", "Ann"}, {"trade", "simple"}}, "Ann (copy)", "Price"},
      {Json::object(), "Job (copy)", "Better"},
  };
  for (const auto& c : cases) {
    const Json copy = Shell::duplicateJob(c.job, env());
    EXPECT_EQ(copy["customer"], c.customer) << writeJson(c.job);
    EXPECT_EQ(copy["sold"]["option"], c.option) << writeJson(c.job);
  }
}

// Copied with its project, a scope keeps its project link and its shared
// haul; the project keeps its contact fields.
TEST(DuplicateProject, ScopesStayInTheNewProject) {
  Json scope = soldJob();
  const Json project = {{"id", "p1"},         {"customer", "Dana Lee"}, {"phone", "(907) 555-0100"},
                        {"email", "d@x.io"},  {"address", "12 Spruce"}, {"scopes", {"job-old"}},
                        {"sched", {{"a", 1}}}};
  const Json data = {{"jobs", {scope}}, {"projects", {project}}};
  const Json out = Shell::duplicateProject(data, "p1", env());
  const Json& p = out["project"];
  EXPECT_EQ(p["customer"], "Dana Lee (copy)");
  EXPECT_EQ(p["phone"], "(907) 555-0100");
  EXPECT_EQ(p["email"], "d@x.io");
  EXPECT_EQ(p["sched"], Json::object());
  ASSERT_EQ(out["jobs"].size(), 1u);
  const Json& s = out["jobs"][0];
  EXPECT_EQ(p["scopes"], Json::array({s["id"]}));
  EXPECT_EQ(s["projectId"], p["id"]);
  EXPECT_EQ(s["shareHaul"], true);
  EXPECT_EQ(s["answers"]["addon"], "Y");
  EXPECT_FALSE(s.contains("invoices"));
  EXPECT_EQ(Shell::duplicateProject(data, "nope", env()), nullptr);
}

}  // namespace
}  // namespace qv
