/*
 * Tests lead-to-job conversion, follow-ups, reviews and shared text. Each test uses fixed now,
 * today and random values in env, so dates, keys and windows are repeatable. The lead tests build
 * jobs with createLeadJob from parsed text or price page codes. They then check the trade, the
 * room sizing, the duplicate window and the exterior fields.
 */
#include <gtest/gtest.h>

#include "customer/leads/lead_room.h"
#include "customer/leads/leads.h"
#include "foundation/record_field.h"
#include "records/settings.h"

namespace qv::Leads {
namespace {

const Json kEnv = {
    {"now", 1780000000000.0}, {"today", "2026-05-28"}, {"random", Json::array({0.1, 0.2, 0.3, 0.4})}};
constexpr double kDay = 86400000;

// Starts from the default settings built from an empty object, then switches each listed trade on
// or off.
Json settingsWith(std::initializer_list<std::pair<const char*, bool>> on) {
  Json s = Records::settingsFrom(Json::object());
  for (const auto& [k, v] : on) s["tradesOn"][k] = v;
  return s;
}

TEST(LeadJob, TradeFollowsWhatIsSwitchedOn) {
  struct Case {
    const char* lead;
    Json settings;
    const char* trade;
  };
  const Case cases[] = {
      {"insul", settingsWith({{"insul", false}, {"rough", true}}), "rough"},
      {"insul", settingsWith({{"insul", true}}), "insul"},
      {"insul", settingsWith({{"insul", false}, {"rough", false}}), "exterior"},
      {"", settingsWith({{"exterior", false}}), "paint"},
  };
  // The cases expect insul off and rough on to give rough, both off to give exterior, and a blank
  // trade with exterior off to give paint.
  for (const Case& c : cases) EXPECT_EQ(tradeFor(c.lead, c.settings), c.trade) << c.lead;
}

TEST(LeadJob, RoomsAreNamedAndSizedFromTheRequest) {
  const struct {
    double area, length, width;
  } sizes[] = {{180, 15, 12}, {181, 13.92, 13}, {100, 10, 10}, {2, 2, 1}, {50.5, 7.21, 7}};
  for (const auto& s : sizes) {
    const RoomSize r = roomSize(s.area);
    EXPECT_DOUBLE_EQ(r.length, s.length) << s.area;
    EXPECT_DOUBLE_EQ(r.width, s.width) << s.area;
  }
  EXPECT_EQ(roomName("redo the master bathroom and the kitchen"), "Master bathroom");
  EXPECT_EQ(roomName("hallways"), "Area from the lead");
}

TEST(LeadJob, ATileBacksplashGoesOnTheWall) {
  const Json settings = settingsWith({{"tile", true}});
  const Json lead =
      parseLeadText("Name: Ann Lee\nPhone: 614 555 0182\nProject: Tile 180 sq ft kitchen backsplash", kEnv);
  // 180 sq ft with backsplash and no floor word expects a 15 × 12 kitchen, tileFloor N and wallSf
  // 180.
  const Json made = createLeadJob(lead, Json::array(), settings, kEnv);
  const Json& job = made["job"];
  EXPECT_EQ(job["trade"], "tile");
  EXPECT_EQ(job["status"], "Lead");
  const Json& room = job["rooms"][0];
  EXPECT_EQ(room["name"], "Kitchen");
  EXPECT_EQ(room["L"], 15);
  EXPECT_EQ(room["W"], 12);
  EXPECT_EQ(room["tileFloor"], "N");
  EXPECT_EQ(room["wallSf"], 180);
  EXPECT_EQ(made["notice"], "Lead added with a 180 sf kitchen. Check the size, then measure the rest.");
  EXPECT_NE(fieldText(job["notes"], "other").find("(started the first room at 15 × 12 ft)"),
            std::string::npos);
  // "floor" in the request makes it a floor room, and 181 sf gives a length of 13.92.
  const Json floor = createLeadJob(parseLeadText("Name: Bo\nProject: 181 sf bathroom floor tile", kEnv),
                                   Json::array(), settings, kEnv);
  EXPECT_EQ(floor["job"]["rooms"][0]["tileFloor"], "Y");
  EXPECT_EQ(floor["job"]["rooms"][0]["L"], 13.92);
}

TEST(LeadJob, TheSameLeadGivesTheFirstJob) {
  const Json settings = settingsWith({});
  const Json first =
      createLeadJob(parseLeadText("Name: Ann Lee\nEmail: Ann@Example.com\nPhone: 614 555 0182", kEnv),
                    Json::array(), settings, kEnv)["job"];
  const Json jobs = Json::array({first});
  Json later = kEnv;
  // 13 days later still falls inside the 14-day window; 15 days later falls outside it.
  later["now"] = 1780000000000.0 + 13 * kDay;
  Json tooLate = kEnv;
  tooLate["now"] = 1780000000000.0 + 15 * kDay;
  struct Case {
    const char* what;
    const char* text;
    Json env;
    bool same;
  };
  const Case cases[] = {
      {"the same e-mail pasted again", "Name: Ann Lee\nEmail: Ann@Example.com\nPhone: 614 555 0182", kEnv,
       true},
      {"the e-mail in other case, 13 days on", "Name: A. Lee\nEmail: ann@example.COM", later, true},
      {"another e-mail, the same phone", "Name: Ann\nEmail: other@example.com\nCell: +1 614.555.0182", later,
       true},
      {"the same phone after 14 days", "Name: Ann\nPhone: 614 555 0182", tooLate, false},
      {"someone else", "Name: Bo\nPhone: 412 555 0100", kEnv, false},
  };
  for (const Case& c : cases) {
    const Json made = createLeadJob(parseLeadText(c.text, c.env), jobs, settings, c.env);
    EXPECT_EQ(truthy(made["existing"]), c.same) << c.what;
    if (c.same) {
      EXPECT_EQ(made["job"]["id"], first["id"]) << c.what;
      EXPECT_EQ(made["notice"], "This lead is already in your jobs.");
    }
  }
}

TEST(LeadJob, APricePageLeadFillsTheExteriorJob) {
  const Json settings = settingsWith({});
  // The expectations show default settings that accept prep "Heavy" as an option but not season
  // "Nope". Nope therefore survives only as the timeline note.
  const Json code = {{"v", 1},          {"name", "Ann"},    {"sf", 2200},           {"stories", 2},
                     {"prep", "Heavy"}, {"season", "Nope"}, {"low", 8000},          {"mid", 9500},
                     {"high", 11200},   {"text", false},    {"address", "1 Elm St"}};
  const Json job = createLeadJob(fromCode(code), Json::array(), settings, kEnv)["job"];
  EXPECT_EQ(job["listing"]["living"], 2200);
  EXPECT_EQ(job["answers"]["prep"], "Heavy");
  EXPECT_EQ(job["answers"]["season"], "");
  EXPECT_EQ(job["notes"]["timeline"], "Wants: Nope");
  EXPECT_EQ(job["notes"]["budget"], "Price page showed $8,000 – $11,200 (Better $9,500)");
  EXPECT_NE(
      fieldText(job["notes"], "other").find("Prefers calls, no texts\nLead from Price page, May 28, 2026"),
      std::string::npos);
  // A link with only a message has no name, phone or email, so no job is made.
  EXPECT_EQ(addFromLink("#/add?message=hello", Json::array(), settings, kEnv)["error"],
            "That link didn't have any lead details in it.");
}

TEST(FollowUps, DaysAreReadLeniently) {
  // The expectations show zero and 200 dropped, the rest sorted, unreadable text falling back to
  // 2, 5, 10, and at most five days kept.
  EXPECT_EQ(followDays("10, 2, 0, 200, 5"), Json::array({2, 5, 10}));
  EXPECT_EQ(followDays("none"), Json::array({2, 5, 10}));
  EXPECT_EQ(followDays("1 2 3 4 5 6 7"), Json::array({1, 2, 3, 4, 5}));
}

TEST(FollowUps, TheNextFollowsTheLastDoneByTheGap) {
  const Json settings = Records::settingsFrom(Json::object());
  const double sent = 1780000000000.0;
  Json job = {{"id", "job-a"},
              {"customer", "Ann Lee"},
              {"status", "Sent"},
              {"email", "ann@example.com"},
              {"shares", Json::array({{{"id", "s1"},
                                       {"kind", "proposal"},
                                       {"doc", "proposal"},
                                       {"url", "https://x.example/s#k"},
                                       {"sentAt", "2026-05-28T20:26:40.000Z"},
                                       {"follows", Json::array({sent + 4 * kDay})}}})}};
  const auto dueOn = [&](double day) {
    const Json env = {{"now", sent + day * kDay}, {"online", true}};
    return followList(Json::array({job}), Json::array(), settings, env)["count"] == 1;
  };
  EXPECT_FALSE(dueOn(5));
  EXPECT_FALSE(dueOn(6.9));
  EXPECT_TRUE(dueOn(7));
  const Json env = {{"now", sent + 7 * kDay}, {"online", true}};
  const Json item = followList(Json::array({job}), Json::array(), settings, env)["items"][0];
  EXPECT_EQ(item["step"], "follow-up 2 of 3");
  EXPECT_EQ(item["send"]["button"], "Email");
  // Turning followOff on for the share removes it from the list.
  job["shares"][0]["followOff"] = true;
  EXPECT_EQ(followList(Json::array({job}), Json::array(), settings, env)["count"], 0);
}

TEST(FollowUps, CallDialsOnlyAWholeNumber) {
  const Json settings = Records::settingsFrom(Json::object());
  const double sent = 1780000000000.0;
  const struct {
    const char* phone;
    const char* tel;
  } cases[] = {{"(614) 555-0182", "tel:6145550182"},
               {"+1 614.555.0182", "tel:+16145550182"},
               {"555-0182", ""},
               {"", ""}};
  for (const auto& c : cases) {
    const Json job = {{"id", "job-a"},
                      {"status", "Sent"},
                      {"phone", c.phone},
                      {"shares", Json::array({{{"id", "s1"},
                                               {"kind", "proposal"},
                                               {"doc", "proposal"},
                                               {"sentAt", "2026-05-28T20:26:40.000Z"}}})}};
    const Json env = {{"now", sent + 3 * kDay}, {"online", true}};
    const Json list = followList(Json::array({job}), Json::array(), settings, env);
    ASSERT_EQ(list["count"], 1) << c.phone;
    EXPECT_EQ(list["items"][0]["tel"], c.tel) << c.phone;
  }
}

TEST(Reviews, AProjectIsAskedOnceFromItsFirstScope) {
  Json settings = Records::settingsFrom(Json::object());
  settings["grow"]["since"] = "2026-01-01";
  const Json paid = Json::array({{{"id", "i1"},
                                  {"lines", Json::array({{{"desc", "All"}, {"amount", 0}}})},
                                  {"paid", {{"date", "2026-05-20"}, {"method", "Check"}}}}});
  Json a = {{"id", "a"},         {"trade", "simple"}, {"customer", "Ann"},
            {"projectId", "p1"}, {"invoices", paid},  {"items", Json::array()}};
  Json b = a;
  b["id"] = "b";
  const Json project = {{"id", "p1"}, {"scopes", Json::array({"a", "b"})}};
  const Json env = {{"now", 1780000000000.0}, {"today", "2026-05-28"}, {"projects", Json::array({project})}};
  // Both scopes of p1 are paid, yet the project is listed once, under its first scope a.
  const Json list = reviewList(Json::array({a, b}), Json::array({project}), settings, env);
  ASSERT_EQ(list["count"], 1);
  EXPECT_EQ(list["items"][0]["jobId"], "a");
  // Marking a returns both jobs. The second returned job carries today's date as review.asked, and
  // after that neither job is listed.
  const Json marked = markReview(a, Json::array({a, b}), "asked", env);
  ASSERT_EQ(marked.size(), 2u);
  EXPECT_EQ(marked[1]["review"]["asked"], "2026-05-28");
  EXPECT_EQ(reviewList(marked, Json::array({project}), settings, env)["count"], 0);
  // With b unpaid, the project drops out of the list altogether, even though a is still paid.
  b.erase("invoices");
  EXPECT_EQ(reviewList(Json::array({a, b}), Json::array({project}), settings, env)["count"], 0);
}

// Text shared from another app: a lead link in it is opened as the link is
// (set-up or not: the route waits for set-up itself); other text fills the
// form once set-up is done.
TEST(LeadShared, ALinkOpensOtherTextFillsTheForm) {
  const Json settings = {{"tradesOn", {{"paint", true}}}, {"company", {{"name", "Bright Coat"}}}};
  const std::string code = encode({{"v", 1}, {"name", "Ann Lee"}, {"phone", "6145550182"}});
  struct Case {
    std::string text;
    bool setupDone;
    std::string route;
    std::string error;
  };
  const Case cases[] = {
      {"See http://127.0.0.1:47915/#/lead/" + code + " thanks", false, "lead/" + code, ""},
      {"http://x.example/#/add?name=Bo&phone=5035550147", true, "add?name=Bo&phone=5035550147", ""},
      {"#/lead/not-a-code\nName: Ann Lee", true, "", ""},
      {"Name: Ann Lee\nPhone: 614 555 0182", false, "", "Finish setup first, then share the lead again."},
      {"   ", true, "", "Paste the lead first."},
  };
  for (const Case& c : cases) {
    const Json got = receiveShared(c.text, c.setupDone, settings, kEnv);
    EXPECT_EQ(got.value("route", ""), c.route) << c.text;
    EXPECT_EQ(got.value("error", ""), c.error) << c.text;
  }
  const Json filled = receiveShared("#/lead/not-a-code\nName: Ann Lee", true, settings, kEnv);
  EXPECT_EQ(filled["form"]["name"], "Ann Lee");
  EXPECT_EQ(filled["paste"], "#/lead/not-a-code\nName: Ann Lee");
  EXPECT_EQ(filled["notice"], "Lead filled in from what you shared. Check it, then tap Add lead.");
}

}  // namespace
}  // namespace qv::Leads
