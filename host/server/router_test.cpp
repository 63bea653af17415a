/*
 * Tests the Router over a small embedded tree, a fixed entry page and a HostState whose last ping
 * starts at 0. Each test calls answer with a target and a time, then compares the status, the body
 * and the Content-Type, Location and Cache-Control headers. The ping test checks that the stored
 * time moves only on "/__ping". The update test checks that "/__update" stays empty until a ready
 * update is set. The setup tests write setup.json files into a temporary folder and check which
 * listed folder answers.
 */
#include "server/router.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/embedded_fs.h"
#include "test_support/temp_dir.h"

namespace qv::host {
namespace {

using testing::TempDir;

// Returns the first header whose name matches exactly, case included; "(none)" stands for an
// absent header so a missing header can be compared like any other value.
std::string header(const Response& r, const std::string& name) {
  for (const auto& [key, value] : r.headers) {
    if (key == name) return value;
  }
  return "(none)";
}

constexpr std::string_view kMainJs = "console.log(1);";
constexpr std::string_view kGuide = "<p>guide</p>";
// index.html is deliberately empty, yet "/" answers the router's entry page, so the entry page
// never comes from the tree. The wasm entry holds the first 4 bytes of kMainJs ("cons").
// designer/tile has a file but no index.html, which is why its folder answers 404.
const EmbeddedFile kTree[] = {
    {"index.html", nullptr, nullptr},
    {"main.js", kMainJs.data(), kMainJs.data() + kMainJs.size()},
    {"guide/index.html", kGuide.data(), kGuide.data() + kGuide.size()},
    {"core/qvcore.wasm", kMainJs.data(), kMainJs.data() + 4},
    {"designer/tile/tile.js", kMainJs.data(), kMainJs.data() + 2},
};

class RouterTest : public ::testing::Test {
 protected:
  EmbeddedFS fs_{kTree};
  // A last ping of 0 lets each test tell whether any request counted as a heartbeat.
  HostState state_{0};
  Router router_{fs_, "<html>entry</html>", {}, state_};
};

TEST_F(RouterTest, PingStoresTheTimeAndAnswersTheProductName) {
  EXPECT_EQ(state_.lastPing(), 0);
  Response r = router_.answer("/__ping", 1700000000);
  EXPECT_EQ(r.status, 200u);
  EXPECT_EQ(r.body.bytes(), "quorvane");
  EXPECT_TRUE(r.headers.empty());
  EXPECT_EQ(state_.lastPing(), 1700000000);
  // The query string does not stop a ping from counting.
  router_.answer("/__ping?t=1", 1700000005);
  EXPECT_EQ(state_.lastPing(), 1700000005);
}

TEST_F(RouterTest, UpdateIsEmptyUntilAnUpdateIsReady) {
  Response before = router_.answer("/__update", 1);
  EXPECT_EQ(before.status, 200u);
  EXPECT_EQ(before.body.bytes(), "");
  EXPECT_EQ(header(before, "Cache-Control"), "no-store");
  state_.setReadyUpdate("1.80");
  EXPECT_EQ(router_.answer("/__update", 1).body.bytes(), "1.80");
  EXPECT_EQ(state_.lastPing(), 0) << "only /__ping is a heartbeat";
}

TEST_F(RouterTest, AnswersByPath) {
  struct Case {
    std::string target;
    unsigned status;
    std::string body;
    std::string type;
    std::string location;
  };
  // "%6d" is a percent-encoded 'm', so the third main.js case reaches the same file, while "%zz"
  // is no valid escape and answers 404. Redirects from ".../index.html" and from a folder without
  // its slash keep the query, as in "/guide/?a=b".
  const Case cases[] = {
      {"/", 200, "<html>entry</html>", "text/html; charset=utf-8", "(none)"},
      {"/index.html", 200, "<html>entry</html>", "text/html; charset=utf-8", "(none)"},
      {"/index.html?x=1", 200, "<html>entry</html>", "text/html; charset=utf-8", "(none)"},
      {"/sw.js", 404, "404 page not found", "text/plain; charset=utf-8", "(none)"},
      {"/main.js", 200, std::string(kMainJs), "text/javascript", "(none)"},
      {"/main.js?v=2", 200, std::string(kMainJs), "text/javascript", "(none)"},
      {"/%6dain.js", 200, std::string(kMainJs), "text/javascript", "(none)"},
      {"/core/qvcore.wasm", 200, "cons", "application/wasm", "(none)"},
      {"/missing.js", 404, "404 page not found", "text/plain; charset=utf-8", "(none)"},
      {"/main.js/", 404, "404 page not found", "text/plain; charset=utf-8", "(none)"},
      // Designers and the guide are opened as ".../index.html#...".
      {"/guide/index.html", 301, "", "(none)", "/guide/"},
      {"/guide/index.html?a=b", 301, "", "(none)", "/guide/?a=b"},
      {"/guide/", 200, std::string(kGuide), "text/html; charset=utf-8", "(none)"},
      {"/guide", 301, "", "(none)", "/guide/"},
      {"/designer/tile", 301, "", "(none)", "/designer/tile/"},
      // A folder without a page of its own is not listed.
      {"/designer/tile/", 404, "404 page not found", "text/plain; charset=utf-8", "(none)"},
      {"/nowhere/", 404, "404 page not found", "text/plain; charset=utf-8", "(none)"},
      {"/%zz", 404, "404 page not found", "text/plain; charset=utf-8", "(none)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    Response r = router_.answer(c.target, 1);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body.bytes(), c.body);
    EXPECT_EQ(header(r, "Content-Type"), c.type);
    EXPECT_EQ(header(r, "Location"), c.location);
    // Every answer carries no-store, 404s and redirects included.
    EXPECT_EQ(header(r, "Cache-Control"), "no-store");
  }
  // None of these paths is a heartbeat, so the stored ping time stays at 0.
  EXPECT_EQ(state_.lastPing(), 0);
}

// "first" is never written, so the search falls through to "second". Its file wins over the one in
// "third".
TEST(RouterSetupFile, TheFirstReadableFolderWinsAndNoneIsA404) {
  TempDir dirs;
  dirs.write("second/setup.json", R"({"settings":{"company":"B"}})");
  dirs.write("third/setup.json", R"({"settings":{"company":"C"}})");
  EmbeddedFS fs{kTree};
  HostState state{0};
  Router router(fs, "", {dirs.path() / "first", dirs.path() / "second", dirs.path() / "third"}, state);
  Response r = router.answer("/setup.json", 1);
  EXPECT_EQ(r.status, 200u);
  EXPECT_EQ(r.body.text().value_or("(unreadable)"), R"({"settings":{"company":"B"}})");
  EXPECT_EQ(header(r, "Content-Type"), "application/json");
  EXPECT_EQ(header(r, "Cache-Control"), "no-store");

  Router nowhere(fs, "", {dirs.path() / "first"}, state);
  Response missing = nowhere.answer("/setup.json", 1);
  EXPECT_EQ(missing.status, 404u);
  EXPECT_EQ(header(missing, "Cache-Control"), "no-store");
  // An empty folder list also answers 404 rather than failing.
  EXPECT_EQ(Router(fs, "", {}, state).answer("/setup.json", 1).status, 404u);
}

}  // namespace
}  // namespace qv::host
