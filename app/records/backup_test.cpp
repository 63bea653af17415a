#include "records/backup.h"

#include <gtest/gtest.h>

#include "foundation/json_text.h"
#include "records/file_index.h"
#include "records/setup_file.h"

namespace qv {
namespace {

Json J(const char* text) {
  return *readJson(text).value;
}

const Json kEnv = {{"now", 1730000000000LL}, {"today", "2024-10-26"}, {"random", {0.1, 0.5, 0.99, 0}}};

TEST(FileIndex, DetailsBytesSumAndId) {
  EXPECT_EQ(
      writeJson(Files::details(J(R"({"data":"xx","name":"a.pdf","id":"a","size":"","blob":null,"w":0})"))),
      R"({"id":"a","name":"a.pdf","w":0})");
  EXPECT_EQ(Files::bytes(""), 0);
  EXPECT_EQ(Files::bytes("SGVsbG8="), 5);
  EXPECT_EQ(Files::bytes("SGVsbA=="), 4);
  EXPECT_EQ(Files::bytes("SGVs"), 3);
  // Checked against the same hashes computed in a browser.
  EXPECT_EQ(Files::sum("SGVsbG8="), "0311a00c3f65");
  EXPECT_EQ(Files::sum(""), "811c9dc50000");
  EXPECT_EQ(Files::makeId("Deck plan (final)!.pdf", "drawings", "0311a00c3f65"),
            "Deck-plan-final-.pdf-0311a00c3f65");
  EXPECT_EQ(Files::makeId("", "cutlist", "s"), "cutlist-s");
  EXPECT_EQ(Files::makeId("", "", "s"), "file-s");
  EXPECT_EQ(Files::makeId("Küche  plan", "", "s"), "K-che-plan-s");
  EXPECT_EQ(Files::makeId(std::string(100, 'a'), "", "0311a00c3f65"), std::string(60, 'a') + "-0311a00c3f65");
  EXPECT_EQ(Files::makeId("a", "", std::string(90, 'b')).size(), 80u);
  for (const char* ok : {"a", "deck-plan.pdf-0311a00c3f65", "A_b.c-9"}) EXPECT_TRUE(Files::validId(ok)) << ok;
  for (const Json& bad :
       {Json(""), Json("has space"), Json("../x"), Json("é"), Json(std::string(81, 'a')), Json(5)}) {
    EXPECT_FALSE(Files::validId(bad)) << bad;
  }
  const Json big = Files::describe(J(R"({"kind":"photo","type":"image/jpeg"})"), std::string(1400004, 'A'));
  EXPECT_EQ(big["local"], true);
  EXPECT_EQ(big["bytes"], 1050003);
  EXPECT_FALSE(Files::describe(J(R"({"kind":"photo","local":false})"), "AAAA").contains("local"));
}

const char* kCurrent = R"({
  "settings": {"company": {"name": "Here"}, "installId": "ihere0000abcd"},
  "jobs": [{"id": "j1", "trade": "tile", "updated": "2024-05-01T00:00:00.000Z", "customer": "Kept"},
           {"id": "j2", "trade": "tile", "updated": "2024-05-01T00:00:00.000Z", "customer": "Old"}],
  "projects": [{"id": "p1", "updated": "2024-05-01T00:00:00.000Z"}],
  "files": {"have-1": {"id": "have-1", "name": "mine.pdf"}}
})";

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
  const Json out = Backup::merge(backup, J(kCurrent), false, kEnv);
  ASSERT_TRUE(out["ok"]);
  EXPECT_EQ(out["message"], "Imported: 2 new, 1 updated.");
  ASSERT_EQ(out["jobs"].size(), 3u);
  EXPECT_EQ(out["jobs"][0]["customer"], "Kept");
  EXPECT_EQ(out["jobs"][1]["customer"], "Newer");
  EXPECT_EQ(out["jobs"][2]["notes"]["budget"], "");
  EXPECT_EQ(out["projects"].size(), 2u);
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
  EXPECT_EQ(writeJson(out["blobs"]), R"({"full":{"ok-1":true}})");
}

TEST(FileIndex, FilesAddedByHandAreAtMost8MiB) {
  struct Case {
    const char* name;
    double size;
    const char* refusal;
  };
  for (const Case& c : {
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
  const std::string backup = R"({"jobs":[],"settings":{"company":{"name":"There"},"installId":"ithere"}})";
  EXPECT_EQ(Backup::check(backup)["ask"]["yes"], "Replace settings");
  EXPECT_EQ(Backup::check(backup)["ask"]["no"], "Keep mine");
  EXPECT_EQ(Backup::check(R"({"jobs":[]})")["ask"], nullptr);
  const Json kept = Backup::merge(backup, J(kCurrent), false, kEnv);
  EXPECT_EQ(kept["settings"]["company"]["name"], "Here");
  const Json replaced = Backup::merge(backup, J(kCurrent), true, kEnv);
  EXPECT_EQ(replaced["settings"]["company"]["name"], "There");
  EXPECT_EQ(replaced["settings"]["installId"], "ihere0000abcd");
  EXPECT_EQ(replaced["settings"]["labor"]["ot"]["mult"], 1.5);
  EXPECT_EQ(replaced["message"], "Imported: 0 new, 0 updated.");
}

TEST(BackupImport, RefusesWhatIsNotABackup) {
  for (const Json& text : {Json("{"), Json("[]"), Json(R"({"jobs":{}})"), Json(R"({"settings":{}})"),
                           Json("null"), Json(5), Json("")}) {
    const Json out = Backup::check(text);
    EXPECT_FALSE(out["ok"]) << text;
    EXPECT_EQ(out["error"], "That isn't a backup from this app. Use the whole backup file or text.");
    EXPECT_FALSE(Backup::merge(text, J(kCurrent), true, kEnv)["ok"]) << text;
  }
}

TEST(BackupExport, ImportThenExportGivesTheSameBytes) {
  const Json records =
      J(R"({"settings":{"company":{"name":"Here"}},"jobs":[{"id":"j1","trade":"tile","n":0.1}],
      "projects":[{"id":"p1","scopes":["j1"]}],"files":{"f-1":{"id":"f-1","type":"image/png"},"f-2":{"id":"f-2"}}})");
  const Json data = J(R"({"f-1":"QUJD"})");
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
  const Json reimported = Backup::merge(writeJson(second["file"]), again, true, kEnv);
  again = {{"settings", reimported["settings"]},
           {"jobs", reimported["jobs"]},
           {"projects", reimported["projects"]},
           {"files", reimported["files"]}};
  EXPECT_EQ(writeJson(Backup::file(again, data, kEnv)), writeJson(second));
  EXPECT_FALSE(Backup::file(J(R"({"files":{}})"), Json::object(), kEnv)["file"].contains("files"));
}

TEST(BackupExport, SelectionTakesProjectScopesOnceAndTheirFiles) {
  const Json jobs =
      J(R"([{"id":"a","files":[{"id":"f1"}]},{"id":"b"},{"id":"c","files":[{"id":"f1"},{"id":"f2"}]}])");
  const Json projects = J(R"([{"id":"p","scopes":["c","a"]},{"id":"q","scopes":["b"]}])");
  const Json plan = Backup::selectionPlan(J(R"({"jobs":["a"],"projects":["p"]})"), jobs, projects);
  EXPECT_EQ(writeJson(plan["fileIds"]), R"(["f1","f2"])");
  ASSERT_EQ(plan["jobs"].size(), 2u);
  EXPECT_EQ(plan["projects"].size(), 1u);
  const Json out = Backup::selectionFile(plan, J(R"({"f1":{"id":"f1","type":"image/png"}})"),
                                         J(R"({"f1":"QQ==","f2":"Qg=="})"), kEnv);
  EXPECT_EQ(out["name"], "quorvane-selected-2024-10-26.json");
  EXPECT_EQ(out["file"]["selection"], true);
  EXPECT_EQ(writeJson(out["file"]["files"]),
            R"({"f1":{"id":"f1","type":"image/png","data":"QQ=="},"f2":{"id":"f2","data":"Qg=="}})");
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
  const Json file = Setup::file(
      J(R"({"company":{"name":"Acme"},"termsAccepted":{"v":1},"share":{"on":false}})"), kEnv)["file"];
  EXPECT_EQ(file["kind"], "setup");
  EXPECT_EQ(file["settings"]["setupDone"], true);
  EXPECT_EQ(file["settings"]["termsAccepted"], nullptr);
  const Json out = Setup::load(writeJson(file), J(kDevice));
  ASSERT_TRUE(out["ok"]);
  EXPECT_EQ(out["message"], "Setup loaded for Acme.");
  EXPECT_EQ(out["settings"]["installId"], "ihere0000abcd");
  EXPECT_EQ(writeJson(out["settings"]["termsAccepted"]), R"({"v":1,"date":"2024-01-02","by":"Sam"})");
  EXPECT_EQ(out["settings"]["share"]["on"], true);
  EXPECT_EQ(out["settings"]["setupDone"], true);
  EXPECT_EQ(Setup::load(R"({"settings":{"company":{}}})", J(kDevice))["message"], "Setup loaded.");
}

TEST(SetupFile, RefusedWithoutCompany) {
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
  const Json fresh = Setup::atStart(file, J(R"({"installId":"inew"})"), false);
  EXPECT_EQ(fresh["company"]["name"], "Acme");
  EXPECT_EQ(fresh["setupDone"], true);
  EXPECT_EQ(fresh["termsAccepted"], nullptr);
  EXPECT_EQ(fresh["installId"], "inew");
  const Json filled = Setup::atStart(file, J(kDevice), true);
  EXPECT_EQ(filled["company"]["name"], "Here");
  EXPECT_EQ(filled["company"]["logo"], "data:png");
  EXPECT_EQ(filled["location"]["state"], "AK");
  EXPECT_EQ(filled["location"]["city"], "Tacoma");
  EXPECT_EQ(writeJson(filled["location"]["seasons"]), R"(["a","b","c"])");
  EXPECT_EQ(Setup::atStart(file, filled, true), nullptr);
  for (const Json& bad : {Json("{"), Json(R"({"nope":1})"), Json()}) {
    EXPECT_EQ(Setup::atStart(bad, J(kDevice), true), nullptr);
  }
}

}  // namespace
}  // namespace qv
