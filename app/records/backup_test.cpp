/*
 * Tests the file index helpers, backup export and import, and the setup file, with JSON in and
 * JSON out. Inputs are JSON text read with J. Every call that needs a clock or random numbers gets
 * the same kEnv, so file names, exported times and fresh ids come out the same on each run.
 * kCurrent and kDevice are the records and settings already on the device. Many expectations
 * compare writeJson output, so they also fix which keys are present.
 */
#include "records/backup.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/ids.h"
#include "foundation/json_text.h"
#include "records/file_index.h"
#include "records/setup_file.h"

namespace qv {
namespace {

// The read value is dereferenced unchecked, so only text that parses is passed here.
Json J(const char* text) {
  return *readJson(text).value;
}

// now is in milliseconds and gives the exported time, today gives the dated file names, and random
// feeds the random draws Moment makes.
const Json kEnv = {{"now", 1730000000000LL}, {"today", "2024-10-26"}, {"random", {0.1, 0.5, 0.99, 0}}};

TEST(FileIndex, DetailsBytesSumAndId) {
  // Details drop the data, the empty-text size and the null blob but keep a zero w, so zero is not
  // treated as absent.
  EXPECT_EQ(
      writeJson(Files::details(J(R"({"data":"xx","name":"a.pdf","id":"a","size":"","blob":null,"w":0})"))),
      R"({"id":"a","name":"a.pdf","w":0})");
  // Byte counts follow base64 length and padding: 8 characters with one = give 5, with two give 4,
  // and 4 unpadded characters give 3.
  EXPECT_EQ(Files::bytes(""), 0);
  EXPECT_EQ(Files::bytes("SGVsbG8="), 5);
  EXPECT_EQ(Files::bytes("SGVsbA=="), 4);
  EXPECT_EQ(Files::bytes("SGVs"), 3);
  // Checked against the same hashes computed in a browser.
  EXPECT_EQ(Files::sum("SGVsbG8="), "0311a00c3f65");
  EXPECT_EQ(Files::sum(""), "811c9dc50000");
  // Each run of characters outside the id alphabet becomes one dash while dots stay: a space, then
  // a space and a parenthesis, then a parenthesis and a bang each become a single dash.
  EXPECT_EQ(Files::makeId("Deck plan (final)!.pdf", "drawings", "0311a00c3f65"),
            "Deck-plan-final-.pdf-0311a00c3f65");
  // With no name the kind takes its place, and with neither the stem is file.
  EXPECT_EQ(Files::makeId("", "cutlist", "s"), "cutlist-s");
  EXPECT_EQ(Files::makeId("", "", "s"), "file-s");
  // The non-ASCII letter and the double space each turn into a single dash.
  EXPECT_EQ(Files::makeId("Küche  plan", "", "s"), "K-che-plan-s");
  // The name part is cut to 60 characters before the sum is added.
  EXPECT_EQ(Files::makeId(std::string(100, 'a'), "", "0311a00c3f65"), std::string(60, 'a') + "-0311a00c3f65");
  // The whole id is capped at 80 characters even when the sum alone is longer.
  EXPECT_EQ(Files::makeId("a", "", std::string(90, 'b')).size(), 80u);
  for (const char* ok : {"a", "deck-plan.pdf-0311a00c3f65", "A_b.c-9"}) EXPECT_TRUE(Files::validId(ok)) << ok;
  // Refused: empty text, a space, a slash, a non-ASCII letter, 81 characters, and a value that is
  // not text.
  for (const Json& bad :
       {Json(""), Json("has space"), Json("../x"), Json("é"), Json(std::string(81, 'a')), Json(5)}) {
    EXPECT_FALSE(Files::validId(bad)) << bad;
  }
  // 1400004 base64 characters are 1050003 bytes, three per four characters, and a photo that size
  // comes back marked local.
  const Json big = Files::describe(J(R"({"kind":"photo","type":"image/jpeg"})"), std::string(1400004, 'A'));
  EXPECT_EQ(big["local"], true);
  EXPECT_EQ(big["bytes"], 1050003);
  EXPECT_FALSE(Files::describe(J(R"({"kind":"photo","local":false})"), "AAAA").contains("local"));
}

// Two jobs with the same updated time, one project, and one indexed file whose bytes count as
// already here.
const char* kCurrent = R"({
  "settings": {"company": {"name": "Here"}, "installId": "ihere0000abcd"},
  "jobs": [{"id": "j1", "trade": "tile", "updated": "2024-05-01T00:00:00.000Z", "customer": "Kept"},
           {"id": "j2", "trade": "tile", "updated": "2024-05-01T00:00:00.000Z", "customer": "Old"}],
  "projects": [{"id": "p1", "updated": "2024-05-01T00:00:00.000Z"}],
  "files": {"have-1": {"id": "have-1", "name": "mine.pdf"}}
})";

// Trace: j1 is older than the one here and is ignored, j2 is newer and replaces it, and j3 and p2
// are new; p1 has no updated text, which is not later, so it changes nothing.
TEST(BackupImport, NewerWinsOlderCountsAsNothing) {
  const std::string backup = R"({"app":"Quorvane","jobs":[
      {"id":"j1","trade":"tile","updated":"2024-04-01T00:00:00.000Z","customer":"Older"},
      {"id":"j2","trade":"tile","updated":"2024-06-01T00:00:00.000Z","customer":"Newer"},
      {"id":"j3","trade":"tile","customer":"New"}, 17, "junk"],
    "projects":[{"id":"p1"},{"id":"p2"},3],
    "files":{
      "ok-1":{"id":"ok-1","name":"plan.pdf","type":"application/pdf","data":"SGVsbG8="},
      "has space":{"type":"application/pdf","data":"SGVsbG8="},
      "have-1":{"type":"application/pdf","data":"SGVsbG8="},
      "bad-type":{"type":"text/html","data":"SGVsbG8="},
      "no-data":{"type":"image/png","data":5}}})";
  // Of the files, has space fails validId, bad-type has an unknown type and no-data has a number
  // for data; have-1 is never looked at because its id is indexed.
  const Json out = Backup::merge(backup, J(kCurrent), false, kEnv);
  ASSERT_TRUE(out["ok"]);
  // Skipped: two jobs and a project that aren't records, and three files;
  // the file already indexed here is not counted.
  EXPECT_EQ(out["message"], "Imported: 2 new, 1 updated, 6 skipped.");
  ASSERT_EQ(out["jobs"].size(), 3u);
  EXPECT_EQ(out["jobs"][0]["customer"], "Kept");
  EXPECT_EQ(out["jobs"][1]["customer"], "Newer");
  // A job from the backup is completed on the way in, which gives it notes with an empty budget.
  EXPECT_EQ(out["jobs"][2]["notes"]["budget"], "");
  EXPECT_EQ(out["projects"].size(), 2u);
  // The taken entry keeps its details without its data, which moves to fileData.
  EXPECT_EQ(
      writeJson(out["files"]),
      R"({"have-1":{"id":"have-1","name":"mine.pdf"},"ok-1":{"id":"ok-1","name":"plan.pdf","type":"application/pdf"}})");
  EXPECT_EQ(writeJson(out["fileData"]), R"({"ok-1":"SGVsbG8="})");
  EXPECT_EQ(out["settings"]["company"]["name"], "Here");
  // Only the file taken is marked as here in full; the state's other
  // members stay as they were.
  Json current = J(kCurrent);
  current["blobs"] = J(R"({"queue":["q1"],"full":{"have-1":true}})");
  EXPECT_EQ(writeJson(Backup::merge(backup, current, false, kEnv)["blobs"]),
            R"({"queue":["q1"],"full":{"have-1":true,"ok-1":true}})");
  // With no blobs state in current, the result holds only the full map made for the taken file.
  EXPECT_EQ(writeJson(out["blobs"]), R"({"full":{"ok-1":true}})");
}

TEST(FileIndex, FilesAddedByHandAreAtMost8MiB) {
  struct Case {
    const char* name;
    double size;
    const char* refusal;
  };
  for (const Case& c : {
           // 8388608 bytes, exactly 8 MiB, is allowed, and one byte more is refused; an empty name
           // is spoken of as That file.
           Case{"plan.pdf", 0, ""},
           Case{"plan.pdf", 8388608, ""},
           Case{"plan.pdf", 8388609,
                "\"plan.pdf\" is too large to add here: a file you add may be at most 8 MB."},
           Case{"", 20e6, "That file is too large to add here: a file you add may be at most 8 MB."},
       }) {
    EXPECT_EQ(Files::addRefusal(c.name, c.size), c.refusal) << c.size;
  }
}

TEST(BackupImport, SettingsOnlyWhenChosenAndThisDeviceKeepsItsIdentity) {
  // This backup names no application, which import accepts as written by hand.
  const std::string backup = R"({"jobs":[],"settings":{"company":{"name":"There"},"installId":"ithere"}})";
  EXPECT_EQ(Backup::check(backup)["ask"]["yes"], "Replace settings");
  EXPECT_EQ(Backup::check(backup)["ask"]["no"], "Keep mine");
  EXPECT_EQ(Backup::check(R"({"jobs":[]})")["ask"], nullptr);
  const Json kept = Backup::merge(backup, J(kCurrent), false, kEnv);
  EXPECT_EQ(kept["settings"]["company"]["name"], "Here");
  const Json replaced = Backup::merge(backup, J(kCurrent), true, kEnv);
  EXPECT_EQ(replaced["settings"]["company"]["name"], "There");
  // The replaced settings keep this device's installId, and labor, which is absent from both,
  // comes from defaults filled on the way in.
  EXPECT_EQ(replaced["settings"]["installId"], "ihere0000abcd");
  EXPECT_EQ(replaced["settings"]["labor"]["ot"]["mult"], 1.5);
  // With nothing skipped, the message has no skipped part.
  EXPECT_EQ(replaced["message"], "Imported: 0 new, 0 updated.");
}

// Jobs and projects whose id is not text of their own have no identity to
// match on: every one comes in as a record of its own, and none takes the
// place of a record here (one of which has no usable id either).
TEST(BackupImport, RecordsWithoutAnIdOfTheirOwnComeInUnderNewIds) {
  const char* current = R"({"settings": {},
    "jobs": [{"id": "j1", "customer": "Kept"}, {"id": null, "customer": "Odd one here"}],
    "projects": [{"id": "p1", "customer": "Kept"}, {"id": "", "customer": "Odd one here"}]})";
  // Each pass uses one id form that is not non-empty text: a number, null, empty text, an object,
  // an array, a bool and a fraction.
  for (const char* id : {"5", "null", R"("")", "{}", "[]", "true", "0.5"}) {
    std::string records;
    // Twenty records of that form plus one with no id make 21 per list: 42 added across jobs and
    // projects, and 23 in each merged list with the two records here.
    for (int i = 0; i < 20; ++i) {
      records += (i ? "," : "") + std::string(R"({"id":)") + id + R"(,"updated":"2030-01-01","customer":"c)" +
                 std::to_string(i) + R"("})";
    }
    // One more of each without any id at all.
    records += R"(,{"customer":"c20"})";
    const std::string backup = R"({"jobs":[)" + records + R"(],"projects":[)" + records + "]}";
    const Json out = Backup::merge(backup, J(current), false, kEnv);
    ASSERT_TRUE(out["ok"]) << id;
    EXPECT_EQ(out["message"], "Imported: 42 new, 0 updated.") << id;
    for (const char* list : {"jobs", "projects"}) {
      const Json& merged = out[list];
      ASSERT_EQ(merged.size(), 23u) << id << " " << list;
      EXPECT_EQ(merged[0]["customer"], "Kept") << list;
      // The record here with an unusable id stays in place, since it never enters the id map and
      // so can never be replaced.
      EXPECT_EQ(merged[1]["customer"], "Odd one here") << id << " " << list;
      // Seeded with the ids here, so a fresh id equal to one of them would also fail.
      std::set<std::string> ids = {"j1", "p1"};
      for (size_t i = 2; i < merged.size(); ++i) {
        EXPECT_EQ(merged[i]["customer"], "c" + std::to_string(i - 2)) << id << " " << list;
        const Json& given = merged[i]["id"];
        ASSERT_TRUE(given.is_string()) << id << " " << list;
        EXPECT_FALSE(given.get<std::string>().empty()) << id << " " << list;
        EXPECT_TRUE(ids.insert(given.get<std::string>()).second) << given << " given twice";
      }
      // Fresh job ids start with job- and fresh project ids with p.
      EXPECT_EQ(merged[2]["id"].get<std::string>().rfind(list == std::string("jobs") ? "job-" : "p", 0), 0u);
    }
  }
}

// A new id never lands on an id the backup's own records carry, even when
// the clock and random numbers would make exactly that id.
TEST(BackupImport, NewIdsAvoidTheIdsTheBackupCarries) {
  Moment m = Moment::from(kEnv);
  // wouldBe is what the first fresh project id call gives under kEnv.
  const std::string wouldBe = Ids::project(m);
  const std::string backup = R"({"jobs":[],"projects":[{"id":null,"customer":"new"},{"id":")" + wouldBe +
                             R"(","customer":"theirs"}]})";
  // Trace: the null-id project asks for an id, gets wouldBe, finds it claimed by the second record
  // and asks again; the second call appends random characters, so the id differs. The second
  // record keeps wouldBe as a new id.
  const Json out = Backup::merge(backup, J(R"({"projects":[]})"), false, kEnv);
  EXPECT_EQ(out["message"], "Imported: 2 new, 0 updated.");
  ASSERT_EQ(out["projects"].size(), 2u);
  EXPECT_TRUE(out["projects"][0]["id"].is_string());
  EXPECT_NE(out["projects"][0]["id"], wouldBe);
  EXPECT_EQ(out["projects"][1]["id"], wouldBe);
}

TEST(BackupImport, SkippedEntriesAreCountedInTheNotice) {
  struct Case {
    const char* backup;
    const char* message;
  };
  // 1, x, null and an empty array are not objects and 3 and false are neither, so each is skipped;
  // have-1 among the files is already indexed, so its bad type and data are not counted, and files
  // never count as new.
  for (const Case& c : {
           Case{R"({"jobs":[{"id":"a"}]})", "Imported: 1 new, 0 updated."},
           Case{R"({"jobs":[1,"x",null,[],{"id":"a"}]})", "Imported: 1 new, 0 updated, 4 skipped."},
           Case{R"({"jobs":[],"projects":[3,{"id":"p9"},false]})", "Imported: 1 new, 0 updated, 2 skipped."},
           Case{R"({"jobs":[],"files":{
               "ok-1":{"type":"image/png","data":"QQ=="},
               "empty-1":{"type":"image/png","data":""},
               "have-1":{"type":"text/html","data":"not base64"},
               "has space":{"type":"image/png","data":"QQ=="},
               "not-an-entry":"QQ==",
               "bad-type":{"type":"text/html","data":"QQ=="},
               "no-data":{"type":"image/png"},
               "number-data":{"type":"image/png","data":5},
               "not-base64":{"type":"image/png","data":"QQ==<script>"},
               "url-alphabet":{"type":"image/png","data":"-_-_"},
               "short":{"type":"image/png","data":"QQ="},
               "too-much-padding":{"type":"image/png","data":"Q==="},
               "white-space":{"type":"image/png","data":"QQ==\n"}}})",
                "Imported: 0 new, 0 updated, 10 skipped."},
       }) {
    const Json out = Backup::merge(c.backup, J(kCurrent), false, kEnv);
    ASSERT_TRUE(out["ok"]) << c.backup;
    EXPECT_EQ(out["message"], c.message) << c.backup;
  }
  // Only ok-1's bytes are taken; the entry with an @ in its data is refused and counted once.
  const Json files = Backup::merge(R"({"jobs":[],"files":{"ok-1":{"type":"image/png","data":"QQ=="},
      "bad":{"type":"image/png","data":"Q@=="}}})",
                                   J(kCurrent), false, kEnv);
  EXPECT_EQ(writeJson(files["fileData"]), R"({"ok-1":"QQ=="})");
  EXPECT_EQ(files["skipped"], 1);
}

// Refused: unparseable text, an array, jobs that is not an array, no jobs, null, a value that is
// not text, empty text, and an app that is not exactly the product name, null and a list included.
TEST(BackupImport, RefusesWhatIsNotABackup) {
  for (const Json& text :
       {Json("{"), Json("[]"), Json(R"({"jobs":{}})"), Json(R"({"settings":{}})"), Json("null"), Json(5),
        Json(""), Json(R"({"app":"Other","jobs":[]})"), Json(R"({"app":"Quorvane 1.65","jobs":[]})"),
        Json(R"({"app":null,"jobs":[]})"), Json(R"({"app":["Quorvane"],"jobs":[]})")}) {
    const Json out = Backup::check(text);
    EXPECT_FALSE(out["ok"]) << text;
    EXPECT_EQ(out["error"], "That isn't a backup from this app. Use the whole backup file or text.");
    EXPECT_FALSE(Backup::merge(text, J(kCurrent), true, kEnv)["ok"]) << text;
  }
}

TEST(BackupImport, ABackupLargerThan200MiBIsRefusedUnread) {
  const std::string tooLarge = "That backup is too large to import here: a backup may be at most 200 MB.";
  // Spaces are white space JSON allows around a value: only the size refuses it.
  std::string text = R"({"app":"Quorvane","jobs":[]})";
  // Padded to exactly 200 × 1024 × 1024 = 209715200 bytes, which is allowed; one more space is
  // refused by size before any parsing.
  text.append(200 * 1024 * 1024 - text.size(), ' ');
  EXPECT_TRUE(Backup::check(text)["ok"]);
  text.push_back(' ');
  EXPECT_EQ(writeJson(Backup::check(text)), R"({"ok":false,"error":")" + tooLarge + "\"}");
  EXPECT_EQ(Backup::merge(text, J(kCurrent), true, kEnv)["error"], tooLarge);
}

TEST(BackupImport, ImportRefusalIsTheSizeRuleTheBrowserAsksBeforeReading) {
  const std::string tooLarge = "That backup is too large to import here: a backup may be at most 200 MB.";
  struct Case {
    double size;
    std::string refusal;
  };
  // 209715200 passes and 209715201 is refused, so the limit is inclusive.
  for (const Case& c : {Case{0, ""}, Case{209715200, ""}, Case{209715201, tooLarge}, Case{5e9, tooLarge}}) {
    EXPECT_EQ(Backup::importRefusal(c.size), c.refusal) << c.size;
  }
}

// Settings that replace this device's keep every field that belongs to the
// device rather than the company; a field the device has no value for takes
// the default, never the backup's.
TEST(BackupImport, ReplacingSettingsKeepsThisDevicesOwnFields) {
  // Device settings with every device-local field set, against a backup that carries other values
  // for each.
  const char* here = R"({"company":{"name":"Here"},"installId":"ihere0000abcd",
      "termsAccepted":{"v":1,"date":"2024-01-02","by":"Sam"},"share":{"on":true},"filter":"sold",
      "export":{"cols":["customer"]},"setupDone":true})";
  const char* there = R"({"jobs":[],"settings":{"company":{"name":"There"},"installId":"ithere",
      "termsAccepted":{"v":2,"date":"2020-01-01","by":"Them"},"share":{"on":false},"filter":"lost",
      "export":{"cols":["phone"]},"setupDone":false}})";
  struct Case {
    const char* device;
    const char* key;
    const char* kept;
  };
  // With no value here, share falls to off, termsAccepted to null and setupDone to false, whatever
  // the backup says.
  for (const Case& c : {
           Case{here, "installId", R"("ihere0000abcd")"},
           Case{here, "termsAccepted", R"({"v":1,"date":"2024-01-02","by":"Sam"})"},
           Case{here, "share", R"({"on":true})"},
           Case{here, "filter", R"("sold")"},
           Case{here, "export", R"({"cols":["customer"]})"},
           Case{here, "setupDone", "true"},
           // The acceptance as an older version wrote it is kept, in the shape read today.
           Case{R"({"termsAccepted":{"version":1,"date":"2023-03-04","name":"Ann"}})", "termsAccepted",
                R"({"v":1,"date":"2023-03-04","by":"Ann"})"},
           Case{"{}", "share", R"({"on":false})"},
           Case{"{}", "termsAccepted", "null"},
           Case{"{}", "setupDone", "false"},
       }) {
    Json current = J(kCurrent);
    current["settings"] = J(c.device);
    const Json out = Backup::merge(there, current, true, kEnv);
    ASSERT_TRUE(out["ok"]);
    EXPECT_EQ(out["settings"]["company"]["name"], "There") << c.key;
    EXPECT_EQ(writeJson(out["settings"][c.key]), c.kept) << c.device << " " << c.key;
  }
  // A device-local field with no default here is not taken from the backup.
  Json current = J(kCurrent);
  current["settings"] = J("{}");
  const Json out = Backup::merge(there, current, true, kEnv);
  EXPECT_FALSE(out["settings"].contains("filter"));
  EXPECT_FALSE(out["settings"].contains("export"));
}

TEST(BackupExport, ImportThenExportGivesTheSameBytes) {
  const Json records =
      J(R"({"settings":{"company":{"name":"Here"}},"jobs":[{"id":"j1","trade":"tile","n":0.1}],
      "projects":[{"id":"p1","scopes":["j1"]}],"files":{"f-1":{"id":"f-1","type":"image/png"},"f-2":{"id":"f-2"}}})");
  const Json data = J(R"({"f-1":"QUJD"})");
  // The first export is imported into empty records with settings replaced, exported again and
  // imported once more, and must then export the same bytes as the second export.
  const Json first = Backup::file(records, data, kEnv);
  EXPECT_EQ(first["name"], "quorvane-backup-2024-10-26.json");
  EXPECT_EQ(first["file"]["exported"], "2024-10-27T03:33:20.000Z");
  EXPECT_FALSE(first["file"]["files"].contains("f-2"));  // its bytes aren't on this device
  const Json empty = J(R"({"settings":null,"jobs":[],"projects":[],"files":{}})");
  const Json imported = Backup::merge(writeJson(first["file"]), empty, true, kEnv);
  Json again = {{"settings", imported["settings"]},
                {"jobs", imported["jobs"]},
                {"projects", imported["projects"]},
                {"files", imported["files"]}};
  const Json second = Backup::file(again, imported["fileData"], kEnv);
  // Reimporting into the records just imported meets every id with the same updated time, so
  // nothing is replaced.
  const Json reimported = Backup::merge(writeJson(second["file"]), again, true, kEnv);
  again = {{"settings", reimported["settings"]},
           {"jobs", reimported["jobs"]},
           {"projects", reimported["projects"]},
           {"files", reimported["files"]}};
  // The original data serves here because it and the imported fileData hold the same single file.
  EXPECT_EQ(writeJson(Backup::file(again, data, kEnv)), writeJson(second));
  EXPECT_FALSE(Backup::file(J(R"({"files":{}})"), Json::object(), kEnv)["file"].contains("files"));
}

TEST(BackupExport, SelectionTakesProjectScopesOnceAndTheirFiles) {
  const Json jobs =
      J(R"([{"id":"a","files":[{"id":"f1"}]},{"id":"b"},{"id":"c","files":[{"id":"f1"},{"id":"f2"}]}])");
  const Json projects = J(R"([{"id":"p","scopes":["c","a"]},{"id":"q","scopes":["b"]}])");
  // Job a and project p are selected; p's scopes add c and repeat a, and q is not selected, so b
  // stays out.
  const Json plan = Backup::selectionPlan(J(R"({"jobs":["a"],"projects":["p"]})"), jobs, projects);
  // f1 is used by both a and c but is listed once, from a, before f2.
  EXPECT_EQ(writeJson(plan["fileIds"]), R"(["f1","f2"])");
  ASSERT_EQ(plan["jobs"].size(), 2u);
  EXPECT_EQ(plan["projects"].size(), 1u);
  const Json out = Backup::selectionFile(plan, J(R"({"f1":{"id":"f1","type":"image/png"}})"),
                                         J(R"({"f1":"QQ==","f2":"Qg=="})"), kEnv);
  EXPECT_EQ(out["name"], "quorvane-selected-2024-10-26.json");
  EXPECT_EQ(out["file"]["selection"], true);
  // f1's details come from the index, and f2's come from the details the plan took from job c's
  // files, since the index lacks it.
  EXPECT_EQ(writeJson(out["file"]["files"]),
            R"({"f1":{"id":"f1","type":"image/png","data":"QQ=="},"f2":{"id":"f2","data":"Qg=="}})");
  // The job-data file carries the product tag instead of the name, and its records as given.
  const Json jobData = Backup::jobDataFile(J(R"([{"t":"paint"}])"), kEnv);
  EXPECT_EQ(jobData["name"], "quorvane-job-data-2024-10-26.json");
  EXPECT_EQ(
      writeJson(jobData["file"]),
      R"({"kind":"jobdata","app":"Quorvane 1.65","exported":"2024-10-27T03:33:20.000Z","records":[{"t":"paint"}]})");
}

const char* kDevice = R"({"company":{"name":"Here","logo":""},"installId":"ihere0000abcd",
    "termsAccepted":{"v":1,"date":"2024-01-02","by":"Sam"},"share":{"on":true},
    "location":{"state":"AK","city":"","serviceArea":"","seasons":["a","b","c"]}})";

TEST(SetupFile, LoadKeepsThisDevicesAcceptanceAndIdentity) {
  // Saving a setup file marks setup done and clears the acceptance, so no device's terms
  // acceptance travels in the file.
  const Json file = Setup::file(
      J(R"({"company":{"name":"Acme"},"termsAccepted":{"v":1},"share":{"on":false}})"), kEnv)["file"];
  EXPECT_EQ(file["kind"], "setup");
  EXPECT_EQ(file["settings"]["setupDone"], true);
  EXPECT_EQ(file["settings"]["termsAccepted"], nullptr);
  // Loading keeps this device's installId, acceptance and sharing choice, and the message names
  // the file's company.
  const Json out = Setup::load(writeJson(file), J(kDevice));
  ASSERT_TRUE(out["ok"]);
  EXPECT_EQ(out["message"], "Setup loaded for Acme.");
  EXPECT_EQ(out["settings"]["installId"], "ihere0000abcd");
  EXPECT_EQ(writeJson(out["settings"]["termsAccepted"]), R"({"v":1,"date":"2024-01-02","by":"Sam"})");
  EXPECT_EQ(out["settings"]["share"]["on"], true);
  EXPECT_EQ(out["settings"]["setupDone"], true);
  EXPECT_EQ(Setup::load(R"({"settings":{"company":{}}})", J(kDevice))["message"], "Setup loaded.");
}

// The device-local fields stay whatever the file carries, the data-sharing
// consent included: a file saved on a device that shares doesn't switch
// sharing on here.
TEST(SetupFile, LoadKeepsEveryDeviceLocalField) {
  const char* file = R"({"settings":{"company":{"name":"Acme"},"installId":"ithere","share":{"on":true},
      "termsAccepted":{"v":2,"by":"Them"},"filter":"lost","export":{"cols":["phone"]},"setupDone":true}})";
  // The device's old-shape acceptance is rewritten with v and by, and setupDone comes out true
  // although the device says false.
  const Json out = Setup::load(file, J(R"({"installId":"ihere","share":{"on":false},
      "termsAccepted":{"version":1,"name":"Ann"},"filter":"sold","export":{"cols":[]},"setupDone":false})"));
  ASSERT_TRUE(out["ok"]);
  EXPECT_EQ(writeJson(out["settings"]["installId"]), R"("ihere")");
  EXPECT_EQ(writeJson(out["settings"]["share"]), R"({"on":false})");
  EXPECT_EQ(writeJson(out["settings"]["termsAccepted"]), R"({"v":1,"by":"Ann"})");
  EXPECT_EQ(writeJson(out["settings"]["filter"]), R"("sold")");
  EXPECT_EQ(writeJson(out["settings"]["export"]), R"({"cols":[]})");
  EXPECT_EQ(out["settings"]["setupDone"], true);
}

TEST(SetupFile, RefusedWithoutCompany) {
  // Each text lacks a company object under settings: no company, a company that is text,
  // unparseable text, and a company at the top level.
  for (const char* text : {R"({"settings":{"tax":{"mode":"all"}}})", R"({"settings":{"company":"Acme"}})",
                           "{", R"({"company":{"name":"x"}})"}) {
    const Json out = Setup::load(text, J(kDevice));
    EXPECT_FALSE(out["ok"]) << text;
    EXPECT_EQ(
        out["error"],
        "That isn't a setup file. Use the setup.json saved from Quorvane (Settings → Save setup file).");
  }
}

TEST(SetupFile, AtStartFillsOnlyWhatIsMissingHere) {
  const std::string file = R"({"settings":{"company":{"name":"Acme","logo":"data:png","logoJpeg":{"w":1}},
      "location":{"state":"WA","city":"Tacoma","serviceArea":"","seasons":["x","y","z"]},"termsAccepted":{"v":1}}})";
  // With false, the file's company is taken, setupDone is set, the acceptance is cleared and the
  // device's installId is kept.
  const Json fresh = Setup::atStart(file, J(R"({"installId":"inew"})"), false);
  EXPECT_EQ(fresh["company"]["name"], "Acme");
  EXPECT_EQ(fresh["setupDone"], true);
  EXPECT_EQ(fresh["termsAccepted"], nullptr);
  EXPECT_EQ(fresh["installId"], "inew");
  // With true, only what is empty or missing here is filled: the name and the state are kept, the
  // empty logo and city come from the file, and the device's seasons stay.
  const Json filled = Setup::atStart(file, J(kDevice), true);
  EXPECT_EQ(filled["company"]["name"], "Here");
  EXPECT_EQ(filled["company"]["logo"], "data:png");
  EXPECT_EQ(filled["location"]["state"], "AK");
  EXPECT_EQ(filled["location"]["city"], "Tacoma");
  EXPECT_EQ(writeJson(filled["location"]["seasons"]), R"(["a","b","c"])");
  // Once nothing is left to fill the result is null, as it is for unparseable text, text without
  // settings, and a null file.
  EXPECT_EQ(Setup::atStart(file, filled, true), nullptr);
  for (const Json& bad : {Json("{"), Json(R"({"nope":1})"), Json()}) {
    EXPECT_EQ(Setup::atStart(bad, J(kDevice), true), nullptr);
  }
}

}  // namespace
}  // namespace qv
