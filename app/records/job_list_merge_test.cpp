/*
 * Checks the job-list merge and the deleted-id list kept beside it. Each case gives its inputs as
 * JSON text, runs the function and compares the result, and its label is printed on a mismatch.
 * The last test builds more known ids than the cap, to check that only the newest are kept.
 */
#include "records/job_list_merge.h"

#include <gtest/gtest.h>

#include "foundation/json_text.h"

namespace qv {
namespace {

// Dereferences the parsed value without looking at it, so every literal handed in here has to be
// valid JSON text.
Json J(const char* text) {
  return *readJson(text).value;
}

// In "mine newer", "2" sorts after "1" as text, so mine's copy wins and changed is true because
// theirs must be overwritten. In the repeated-id case, the first "a" pairs mine "1" with theirs
// "2" and takes theirs 0. The second pairs mine "3" with theirs "2" and takes mine 1. The first
// null ids tie, so mine 2 is kept. The second null only theirs holds, so theirs 3 follows.
TEST(JobListMerge, NewerWinsNothingEitherHoldsIsDroppedUnlessDeleted) {
  const struct {
    const char* what;
    const char* mine;
    const char* theirs;
    const char* deleted;
    const char* take;
    bool changed;
  } cases[] = {
      {"same lists", R"([["a","1"],["b","1"]])", R"([["a","1"],["b","1"]])", "[]",
       R"([["mine",0],["mine",1]])", false},
      {"theirs newer", R"([["a","1"]])", R"([["a","2"]])", "[]", R"([["theirs",0]])", false},
      {"mine newer", R"([["a","2"]])", R"([["a","1"]])", "[]", R"([["mine",0]])", true},
      {"a missing time is the oldest", R"([["a",null]])", R"([["a","1"]])", "[]", R"([["theirs",0]])", false},
      {"a job made there is taken", R"([["a","1"]])", R"([["n","1"],["a","1"]])", "[]",
       R"([["theirs",0],["mine",0]])", false},
      {"a job made here stays at the front", R"([["n","1"],["a","1"]])", R"([["a","1"]])", "[]",
       R"([["mine",0],["mine",1]])", true},
      {"each side's new job", R"([["m","1"],["a","1"],["b","1"]])", R"([["t","1"],["a","1"],["b","1"]])",
       "[]", R"([["mine",0],["theirs",0],["mine",1],["mine",2]])", true},
      {"a job made here after another keeps its place", R"([["a","1"],["n","1"],["b","1"]])",
       R"([["a","1"],["b","1"]])", "[]", R"([["mine",0],["mine",1],["mine",2]])", true},
      {"deleted there", R"([["a","1"],["b","1"]])", R"([["a","1"]])", R"(["b"])", R"([["mine",0]])", false},
      {"deleted here, written there before it knew", R"([["a","1"]])", R"([["a","1"],["b","1"]])", R"(["b"])",
       R"([["mine",0]])", true},
      {"held by both after a delete: brought back", R"([["b","1"]])", R"([["b","2"]])", R"(["b"])",
       R"([["theirs",0]])", false},
      {"repeated and missing ids pair up in order", R"([["a","1"],["a","3"],[null,"1"]])",
       R"([["a","2"],["a","2"],[null,"1"],[null,"1"]])", R"([""])",
       R"([["theirs",0],["mine",1],["mine",2],["theirs",3]])", true},
      {"not lists", "null", "5", "{}", "[]", false},
  };
  // The case label is streamed into both expectations, so either failure names its case.
  for (const auto& c : cases) {
    const Json got = Records::mergeJobLists(J(c.mine), J(c.theirs), J(c.deleted));
    EXPECT_EQ(got["take"], J(c.take)) << c.what;
    EXPECT_EQ(got["changed"], c.changed) << c.what;
  }
}

// In "a known job no longer written", b was known and is not in ids, so it is appended after x. In
// "brought back by an import", b is written but was not known, so it leaves the list. In "still
// held here", b stays because it was known and is written.
TEST(JobListMerge, DeletedIdsFollowWhatThisWindowKnewAndWrites) {
  const struct {
    const char* what;
    const char* deleted;
    const char* known;
    const char* ids;
    const char* want;
  } cases[] = {
      {"nothing deleted", "[]", R"(["a","b"])", R"(["a","b"])", "[]"},
      {"a known job no longer written", R"(["x"])", R"(["a","b"])", R"(["a"])", R"(["x","b"])"},
      {"a new job", "[]", R"(["a"])", R"(["n","a"])", "[]"},
      {"brought back by an import", R"(["b","x"])", R"(["a"])", R"(["a","b"])", R"(["x"])"},
      {"still held here, deleted there", R"(["b"])", R"(["a","b"])", R"(["a","b"])", R"(["b"])"},
      {"no repeats, no empty ids", R"(["b","b",""])", R"(["b",""])", "[]", R"(["b"])"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Records::deletedJobIds(J(c.deleted), J(c.known), J(c.ids)), J(c.want)) << c.what;
  }
}

// 503 known ids and none written make all of them deleted, beside "old". The cap of 500 keeps the
// newest, which drops "old" and job-0 to job-2, so job-3 comes first.
TEST(JobListMerge, KeepsOnlyTheNewestDeletedIds) {
  Json known = Json::array();
  for (size_t i = 0; i < Records::kMaxDeletedJobIds + 3; ++i) known.push_back("job-" + std::to_string(i));
  const Json kept = Records::deletedJobIds(Json::array({"old"}), known, Json::array());
  ASSERT_EQ(kept.size(), Records::kMaxDeletedJobIds);
  EXPECT_EQ(kept.front(), "job-3");
  EXPECT_EQ(kept.back(), known.back());
}

}  // namespace
}  // namespace qv
