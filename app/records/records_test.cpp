/*
 * Checks the record-reading layer against a fixed clock record. kEnv supplies now, today and a
 * list of random numbers, so identifiers and blanks come out the same on every run. The tests
 * cover deep merging, identifier formats, blank jobs for each trade, completing saved jobs and
 * lists, the start-up read, settings defaults and upgrades with overtime normalisation, and the
 * storage summary line.
 */
#include <gtest/gtest.h>

#include "foundation/ids.h"
#include "foundation/json_text.h"
#include "foundation/refusal.h"
#include "records/job_blank.h"
#include "records/merge_deep.h"
#include "records/records_read.h"
#include "records/settings.h"
#include "records/storage_line.h"

namespace qv {
namespace {

// Dereferences the parsed value unchecked, so every literal here must be valid JSON text.
Json J(const char* text) {
  return *readJson(text).value;
}

// Moment::from refuses a record with no now, as the Ids test shows, so every clock record here
// carries one.
const Json kEnv = {{"now", 1730000000000LL}, {"today", "2024-10-26"}, {"random", {0.1, 0.5, 0.99, 0, 0.25}}};

// Key order is part of the result. In {"b":1,"a":2} merged with {"c":3,"a":5}, b and a keep their
// places, a takes 5 and c is appended. Arrays are replaced whole, and a base that is not an object
// gives back the extra value.
TEST(MergeDeep, SavedValuesWinAndDefaultsFillAtAnyDepth) {
  const struct {
    const char* base;
    const char* extra;
    const char* want;
  } cases[] = {
      {R"({"a":1,"n":{"x":1,"y":2}})", R"({"n":{"y":3},"z":4})", R"({"a":1,"n":{"x":1,"y":3},"z":4})"},
      {R"({"rooms":[{"a":1},{"a":2}]})", R"({"rooms":[{"b":1}]})", R"({"rooms":[{"b":1}]})"},
      {R"({"n":{"x":1}})", R"({"n":null})", R"({"n":null})"},
      {R"({"n":{"x":1}})", R"({"n":[1]})", R"({"n":[1]})"},
      {R"({"a":1})", R"([1,2])", R"([1,2])"},
      {R"({"a":1})", R"("text")", R"("text")"},
      {R"({"b":1,"a":2})", R"({"c":3,"a":5})", R"({"b":1,"a":5,"c":3})"},
      {R"(5)", R"({"a":1})", R"({"a":1})"},
  };
  for (const auto& c : cases) {
    // Compared as written text rather than as values, so key order is checked as well.
    EXPECT_EQ(writeJson(Records::mergeDeep(J(c.base), J(c.extra))), c.want) << c.base << " + " << c.extra;
  }
}

// Exact strings pin the identifiers for this given now and these random numbers. The last check
// shows that two calls on a Moment whose random list is used up still give different ids.
TEST(Ids, AreTimeInBase36WithRandomCharacters) {
  Moment m = Moment::from(Json{{"now", 1730000000000LL},
                               {"random", {0.1, 0.5, 0.99, 0, 0.25, 0.5, 0.75, 0, 0.1, 0.2, 0.3, 0.4}}});
  EXPECT_EQ(Ids::job(m), "job-m2r1bz7k3iz0");
  EXPECT_EQ(Ids::install(m), "i9ir037aebz7k");
  EXPECT_EQ(Ids::project(m), "pm2r1bz7k");
  EXPECT_EQ(m.iso(), "2024-10-27T03:33:20.000Z");
  EXPECT_EQ(Moment::from(Json{{"now", 951782400123LL}}).iso(), "2000-02-29T00:00:00.123Z");
  // A clock record without now is refused with a Refusal.
  EXPECT_THROW(Moment::from(Json::object()), Refusal);
  // Past the numbers given, identifiers keep differing.
  Moment few = Moment::from(Json{{"now", 1}, {"random", {0.5}}});
  EXPECT_NE(Ids::job(few), Ids::job(few));
}

// Exterior is the default blank, with seven sides. The other trades differ in the groups they
// carry: bath has no rooms, tile has an empty room list, and paint has ten paint slots and one
// room that points at slots P1, P3 and P4.
TEST(Blank, JobsByTrade) {
  Moment m = Moment::from(kEnv);
  const Json ext = Records::blankJob(m);
  EXPECT_EQ(ext["trade"], "exterior");
  EXPECT_EQ(ext["status"], "Estimate");
  EXPECT_EQ(ext["sides"].size(), 7u);
  EXPECT_EQ(ext["sides"][4]["name"], "Garage / addition");
  EXPECT_EQ(ext["details"]["overhang"], 1.5);
  EXPECT_EQ(ext["sold"], J(R"({"option":"Better","start":""})"));
  const Json simple = Records::commonBlank("simple", m);
  EXPECT_EQ(simple["sold"]["option"], "Price");
  EXPECT_EQ(simple["items"], Json::array({{{"desc", ""}, {"qty", 1}, {"unit", ""}, {"price", ""}}}));
  EXPECT_FALSE(Records::commonBlank("bath", m).contains("rooms"));
  const Json paint = Records::commonBlank("paint", m);
  EXPECT_EQ(paint["paints"].size(), 10u);
  EXPECT_EQ(paint["paints"][9]["coverage"], 350);
  EXPECT_EQ(paint["paints"][0]["color"], "To be selected");
  EXPECT_EQ(paint["paints"][4]["sheen"], "Satin");
  EXPECT_EQ(paint["paints"][5]["product"], "");
  ASSERT_EQ(paint["rooms"].size(), 1u);
  EXPECT_EQ(paint["rooms"][0]["wallp"], "P1");
  EXPECT_EQ(paint["rooms"][0]["ceilp"], "P3");
  EXPECT_EQ(paint["rooms"][0]["trimp"], "P4");
  EXPECT_EQ(paint["rooms"][0]["H"], 8);
  EXPECT_EQ(paint["discount"], 0);
  EXPECT_EQ(Records::commonBlank("tile", m)["rooms"], Json::array());
}

// Saved arrays replace the blank's whole, giving one room and one paint. Nested objects such as
// notes gain their missing keys, and a key the blank lacks, such as extra, is kept.
TEST(Completion, KeepsSavedRoomsWholeAndFillsMissingNotes) {
  Moment m = Moment::from(kEnv);
  const Json saved = J(R"({"id":"job-1","trade":"paint","notes":{"colors":"SW 7005"},
      "rooms":[{"name":"Hall"}],"paints":[{"product":"Emerald"}],"extra":{"k":1}})");
  const Json job = Records::completeJob(saved, m);
  EXPECT_EQ(job["id"], "job-1");
  EXPECT_EQ(job["notes"]["budget"], "");
  EXPECT_EQ(job["notes"]["colors"], "SW 7005");
  EXPECT_EQ(job["rooms"], J(R"([{"name":"Hall"}])"));
  EXPECT_EQ(job["paints"].size(), 1u);
  EXPECT_EQ(job["extra"], J(R"({"k":1})"));
  // A job naming no trade is completed as exterior painting.
  EXPECT_EQ(Records::completeJob(J(R"({"id":"x"})"), m)["sides"].size(), 7u);
  // Completing twice changes nothing, so a re-import writes the same bytes.
  EXPECT_EQ(writeJson(Records::completeJob(job, m)), writeJson(job));
}

// Of six entries only the two objects survive, in order. An object given in place of a list gives
// an empty list, not one job.
TEST(Completion, DropsDamagedEntries) {
  Moment m = Moment::from(kEnv);
  const Json jobs = Records::completeJobs(J(R"([{"id":"a"},5,null,"x",[1],{"id":"b"}])"), m);
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[1]["id"], "b");
  EXPECT_EQ(Records::completeJobs(J(R"({"id":"a"})"), m), Json::array());
  EXPECT_EQ(writeJson(Records::readProjects(J(R"([{"id":"p1"},7,"bad",{"id":"p2"}])"))),
            R"([{"id":"p1"},{"id":"p2"}])");
}

// The first read with null settings gains a 13-character install id and sets settingsChanged.
// Feeding those settings back keeps the id and reports no change, and null projects become an
// empty list.
TEST(ReadAll, CompletesEverythingAndGivesThisDeviceAnIdentityOnce) {
  const Json first = Records::readAll(J(R"({"settings":null,"jobs":[{"id":"j"}],"projects":null})"), kEnv);
  EXPECT_TRUE(first["settingsChanged"]);
  EXPECT_EQ(first["settings"]["installId"].get<std::string>().size(), 13u);
  EXPECT_EQ(first["jobs"][0]["status"], "Estimate");
  EXPECT_EQ(first["projects"], Json::array());
  const Json again = Records::readAll({{"settings", first["settings"]}}, kEnv);
  EXPECT_FALSE(again["settingsChanged"]);
  EXPECT_EQ(again["settings"]["installId"], first["settings"]["installId"]);
}

// Samples the defaults across groups: version, company, location, trades, crews, schedule gaps,
// wages and invoice numbering.
TEST(Settings, DefaultsHaveEveryGroupOfTheRecord) {
  const Json s = Records::defaultSettings();
  EXPECT_EQ(s["version"], 1);
  EXPECT_EQ(s["company"]["logoJpeg"], nullptr);
  EXPECT_EQ(s["location"]["seasons"][0], "Peak (June – August)");
  EXPECT_EQ(s["tradesOn"]["quick"], true);
  EXPECT_EQ(s["tradesOn"]["mason"], false);
  EXPECT_EQ(s["crews"][0]["trades"].size(), 23u);
  EXPECT_EQ(s["sched"]["gaps"]["conc"], 3);
  EXPECT_EQ(s["sched"]["gaps"]["mason"], 1);
  EXPECT_EQ(s["sched"]["gaps"]["roof"], 0);
  EXPECT_EQ(s["wages"]["comm"]["glaz"], J(R"({"lead":46,"helper":34,"fringe":8,"burden":0.32})"));
  EXPECT_EQ(s["invoice"]["next"], 1001);
}

// "sometimes" is not a known mode, so it becomes state. With no state anywhere AK is used, and
// "ca" is upper-cased. TX is not in the table, so the federal rule applies. Multipliers of 1 and
// 0.5 become 1.5, and weekly mode drops a saved daily 9 to 0.
TEST(Settings, OvertimeIsNormalised) {
  const struct {
    const char* saved;
    const char* ot;
  } cases[] = {
      {R"({"labor":{"ot":{"mode":"sometimes","mult":1}}})",
       R"({"mode":"state","daily":8,"weekly":40,"dbl":0,"mult":1.5,"state":"AK","note":"Alaska: overtime after 8 hours a day or 40 a week (employers with 4 or more employees)."})"},
      {R"({"labor":{"ot":{"mode":"flex","mult":2}},"location":{"state":"ca"}})",
       R"({"mode":"flex","daily":10,"weekly":40,"dbl":12,"mult":2,"state":"CA","note":"California alternative workweek (adopted by secret-ballot vote): 10-hour days without daily overtime, double time after 12."})"},
      {R"({"labor":{"ot":{"mode":"flex"}},"region":{"state":"CO"}})",
       R"({"mode":"flex","daily":12,"weekly":40,"dbl":0,"mult":1.5,"state":"CO","note":"Colorado: overtime after 12 hours a day or 40 a week."})"},
      {R"({"labor":{"ot":{"mode":"state"}},"location":{"state":"TX"}})",
       R"({"mode":"state","daily":0,"weekly":40,"dbl":0,"mult":1.5,"state":"TX","note":"Federal rule: overtime after 40 hours a week."})"},
      {R"({"labor":{"ot":{"mode":"weekly","daily":9}}})",
       R"({"mode":"weekly","daily":0,"weekly":40,"dbl":0,"mult":1.5,"state":"AK","note":"Overtime after 40 hours a week."})"},
      {R"({"labor":{"ot":{"mode":"custom","daily":"9","weekly":"","dbl":11,"mult":0.5}}})",
       R"({"mode":"custom","daily":9,"weekly":40,"dbl":11,"mult":1.5,"state":"AK","note":"Your own overtime limits."})"},
      {R"({"labor":{"ot":{"mode":"off","daily":6}}})",
       R"({"mode":"off","daily":6,"weekly":40,"dbl":0,"mult":1.5,"state":"AK","note":"No overtime is priced (use this when your crew is all subs or exempt)."})"},
      {R"({"labor":{"ot":null}})",
       R"({"mode":"state","daily":8,"weekly":40,"dbl":0,"mult":1.5,"state":"AK","note":"Alaska: overtime after 8 hours a day or 40 a week (employers with 4 or more employees)."})"},
  };
  for (const auto& c : cases) {
    // Each saved record goes through settingsFrom, and only its labor.ot is compared, as written
    // text.
    EXPECT_EQ(writeJson(Records::settingsFrom(J(c.saved))["labor"]["ot"]), c.ot) << c.saved;
  }
}

// A company name with no setupDone flag counts as set up, but an explicit false or an empty name
// does not. Commercial paint rates are scaled by the region labor factor: 1.1 × 36 gives 39.6, 30
// gives 33 and 8 gives 8.8.
TEST(Settings, UpgradesOlderRecords) {
  // A company name without the set-up flag: set up by an older version.
  EXPECT_TRUE(Records::settingsFrom(J(R"({"company":{"name":"Acme"}})"))["setupDone"]);
  EXPECT_FALSE(Records::settingsFrom(J(R"({"company":{"name":"Acme"},"setupDone":false})"))["setupDone"]);
  EXPECT_FALSE(Records::settingsFrom(J(R"({"company":{"name":""}})"))["setupDone"]);
  // Commercial rates saved before they existed take the area factor.
  const Json scaled = Records::settingsFrom(J(R"({"region":{"labor":1.1}})"));
  EXPECT_EQ(writeJson(scaled["wages"]["comm"]["paint"]),
            R"({"lead":39.6,"helper":33,"fringe":8.8,"burden":0.32})");
  // An explicit wages group, a factor barely above 1 or a negative factor leaves the default lead
  // of 36.
  for (const char* kept : {R"({"region":{"labor":1.1},"wages":{}})", R"({"region":{"labor":1.0000001}})",
                           R"({"region":{"labor":-2}})"}) {
    EXPECT_EQ(Records::settingsFrom(J(kept))["wages"]["comm"]["paint"]["lead"], 36) << kept;
  }
  // Not a record at all: the defaults, made complete.
  for (const char* bad : {"null", "[1]", "\"x\"", "7"}) {
    EXPECT_EQ(writeJson(Records::settingsFrom(J(bad))), writeJson(Records::settingsFrom(Json::object())))
        << bad;
  }
  EXPECT_FALSE(Records::settingsFrom(Json::object()).contains("region"));
}

// The sizes shown match two bytes per character and 1,048,576-byte megabytes: (1000000 + 2145728)
// × 2 = 6291456 bytes, which is 6.0 MB. A non-empty moved list adds the app-database note, and a
// single job is written in the singular.
TEST(StorageLine, CountsAndSize) {
  const struct {
    const char* counts;
    const char* info;
    const char* want;
  } cases[] = {
      {R"({"jobs":1,"projects":0})", R"({"moved":[],"localChars":100,"idbChars":0})",
       "On this device: 1 job · under 0.1 MB."},
      {R"({"jobs":2,"projects":1})", R"({"moved":[],"localChars":52429,"idbChars":0})",
       "On this device: 2 jobs, 1 project · 0.1 MB."},
      {R"({"jobs":0,"projects":3})",
       R"({"moved":["quorvane.jobs.v1"],"localChars":1000000,"idbChars":2145728})",
       "On this device: 0 jobs, 3 projects · 6.0 MB (in the device's app database, which has plenty of "
       "room)."},
  };
  // Each case's info text is printed on a mismatch.
  for (const auto& c : cases) EXPECT_EQ(Records::storageLine(J(c.counts), J(c.info)), c.want) << c.info;
}

}  // namespace
}  // namespace qv
