#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "foundation/json_text.h"
#include "records/job_blank.h"
#include "records/records_read.h"
#include "shell/library_kept.h"
#include "shell/shell.h"

namespace qv {
namespace {

const Json kEnv = {{"now", 1730000000000LL}, {"today", "2024-10-26"}, {"random", {0.1, 0.5, 0.99, 0, 0.25}}};

// Joined by appending: GCC 12 misreads "literal" + std::string as an overlapping copy.
std::string cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out.append(p);
  return out;
}

// How many UTF-16 units a browser counts in UTF-8 text.
int64_t units(const std::string& utf8) {
  int64_t n = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) n += c >= 0xF0 ? 2 : 1;
  }
  return n;
}

Json savedJob(const std::string& trade, const std::string& customer) {
  Moment m = Moment::from(kEnv);
  Json job = Records::commonBlank(trade, m);
  job["customer"] = customer;
  job["invoices"] = Json::array({{{"no", 1001}}});
  return job;
}

// Reading a list replaces the jobs the core keeps for the library: leave
// none behind for the library's own tests.
class SavedJobs : public ::testing::Test {
 protected:
  void TearDown() override { Shell::readJobsText("[]", kEnv); }
};

// Jobs saved complete are found in the text, at positions the browser can
// slice its own string at (UTF-16 units), while jobs that need completion
// come back completed, in the order of the saved list.
TEST_F(SavedJobs, CompleteJobsArePlacesInTheTextOthersComeBackCompleted) {
  const Json a = savedJob("paint", "Zoë 😀 Ållen");
  const Json b = savedJob("exterior", "Bo");
  Json old = savedJob("tile", "Old");
  old["notes"].erase("budget");
  const std::string text = cat({"[", writeJson(a), ", 7, ", writeJson(old), ",\n", writeJson(b), "]"});

  const Json entries = Shell::readJobsText(text, kEnv)["entries"];
  ASSERT_EQ(entries.size(), 3u);
  const std::string aText = writeJson(a);
  EXPECT_EQ(entries[0], Json({0, 1, 1 + units(aText)}));
  EXPECT_EQ(entries[1][0], 2);
  Moment m = Moment::from(kEnv);
  EXPECT_EQ(entries[1][1], Records::completeJob(old, m));
  EXPECT_EQ(entries[1][1]["notes"]["budget"], "");
  const std::string bText = writeJson(b);
  const int64_t bStart = units(text.substr(0, text.find(bText)));
  EXPECT_EQ(entries[2], Json({3, bStart, bStart + units(bText)}));
}

// Whatever would change a saved job on completion sends it through the full
// completion: a missing key at any depth, keys in another order, a blank key
// saved twice, an escaped key the scan does not decode.
TEST_F(SavedJobs, AnythingCompletionWouldChangeIsCompleted) {
  const Json base = savedJob("paint", "Ann");
  const std::string whole = writeJson(base);
  Json reordered = Json::object();
  reordered["customer"] = "Ann";
  for (const auto& [k, v] : base.items()) reordered[k] = v;
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"missing top key", writeJson([&] {
         Json j = base;
         j.erase("notes");
         return j;
       }())},
      {"other order", writeJson(reordered)},
      {"blank key twice", cat({whole.substr(0, whole.size() - 1), ",\"customer\":\"Ann\"}"})},
      {"escaped key", "{\"id\":\"e1\",\"c\\u0075stomer\":\"Ann\"}"},
  };
  for (const auto& c : cases) {
    const Json entries = Shell::readJobsText(cat({"[", c.text, "]"}), kEnv)["entries"];
    ASSERT_EQ(entries.size(), 1u) << c.what;
    ASSERT_TRUE(entries[0][1].is_object()) << c.what;
    Moment m = Moment::from(kEnv);
    EXPECT_EQ(entries[0][1], Records::completeJob(*readJson(c.text).value, m)) << c.what;
  }
}

TEST_F(SavedJobs, TextThatIsNoListGivesNoJobs) {
  for (const char* text : {"", "{}", "5", "[", "[{\"id\":", "null"}) {
    EXPECT_EQ(Shell::readJobsText(text, kEnv)["entries"], Json::array()) << text;
  }
  EXPECT_EQ(Shell::readJobsText("[ ]", kEnv)["entries"], Json::array());
}

// The home library is drawn from what the start-up read kept, scanned or
// completed, exactly as from the completed list itself.
TEST_F(SavedJobs, TheLibraryDrawsFromWhatWasRead) {
  Json a = savedJob("paint", "Ann Scanned");
  a["id"] = "a";
  a["updated"] = "2024-10-20T00:00:00.000Z";
  a["status"] = "Sent";
  Json b = savedJob("tile", "Bo Completed");
  b["id"] = "b";
  b.erase("notes");
  Shell::readJobsText(cat({"[", writeJson(a), ",", writeJson(b), "]"}), kEnv);
  Moment m = Moment::from(kEnv);
  const Json whole = {{"jobs", {a, Records::completeJob(b, m)}}, {"projects", Json::array()}};
  Shell::keepLibrary({{"projects", Json::array()}});
  for (const Json& query : {Json::object(), Json({{"search", "scanned"}}), Json({{"search", "#1001"}}),
                            Json({{"filter", "sent"}})}) {
    Json kept = Shell::keptLibrary(query, kEnv);
    // Only kept cards carry money: the lists passed in come without settings.
    for (Json& card : kept["cards"]) {
      card.erase("price");
      card.erase("balance");
    }
    EXPECT_EQ(kept, Shell::library(whole, query, kEnv)) << writeJson(query);
  }
}

}  // namespace
}  // namespace qv
