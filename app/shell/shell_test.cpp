/*
 * Checks the shell's rules through its public functions, with one fixed moment from env() so
 * relative times, days and drawn values repeat on every run. Routing, steps, statuses, search and
 * the library are fed plain Json records and compared with expected records or texts. The
 * kept-library tests share the lists held between keepLibrary calls, so each of them drops the
 * jobs it put before it ends. The CSV, delete, notice, logo, duplicate, field and wizard tests
 * compare whole outputs or chosen fields.
 */
#include "shell/shell.h"

#include <gtest/gtest.h>

#include "foundation/json_text.h"
#include "foundation/record_field.h"
#include "foundation/refusal.h"
#include "records/settings.h"

namespace qv {
namespace {

// One record serves both since (now, today, tzOffset) and duplicating (now, today, random), so
// every test reads the same moment and the same random values.
Json env() {
  // 2026-11-13 15:00 UTC, a device at UTC (offset 0).
  return {{"now", 1794582000000}, {"today", "2026-11-13"}, {"tzOffset", 0}, {"random", {0.1, 0.2, 0.3, 0.4}}};
}

// Terms come first: a fresh state sends every address to terms, keeping a lead link only as
// pending. After agreeing, set-up comes next, except for sync, and a lead link waits as pending at
// step 0. Once ready, addresses route normally, and unknown or empty ones go home.
TEST(ShellRoute, OrderOfChecks) {
  const Json fresh = {{"termsAccepted", false}, {"setupDone", false}};
  const Json agreed = {{"termsAccepted", true}, {"setupDone", false}};
  const Json ready = {{"termsAccepted", true}, {"setupDone", true}};
  EXPECT_EQ(Shell::route("job/j1/price", fresh), Json({{"screen", "terms"}}));
  EXPECT_EQ(Shell::route("lead/abc", fresh), Json({{"screen", "terms"}, {"pending", "lead/abc"}}));
  EXPECT_EQ(Shell::route("sync", agreed), Json({{"screen", "sync"}}));
  EXPECT_EQ(Shell::route("setup/3", agreed), Json({{"screen", "setup"}, {"step", 3}}));
  EXPECT_EQ(Shell::route("add?n=Ann", agreed),
            Json({{"screen", "setup"}, {"step", 0}, {"pending", "add?n=Ann"}}));
  EXPECT_EQ(Shell::route("add?n=Ann", ready), Json({{"screen", "lead"}, {"link", "add?n=Ann"}}));
  // A leading "#/" is accepted, so this routes as "job/j1/price" would.
  EXPECT_EQ(Shell::route("#/job/j1/price", ready),
            Json({{"screen", "job"}, {"id", "j1"}, {"step", "price"}}));
  EXPECT_EQ(Shell::route("settings", ready), Json({{"screen", "settings"}, {"tab", "general"}}));
  // The bids shortcut opens home on the bids filter and asks for the address to be replaced with
  // "#/".
  EXPECT_EQ(Shell::route("bids", ready), Json({{"screen", "home"}, {"filter", "bids"}, {"replace", "#/"}}));
  EXPECT_EQ(Shell::route("crew", ready)["tab"], "clock");
  EXPECT_EQ(Shell::route("", ready), Json({{"screen", "home"}}));
  EXPECT_EQ(Shell::route("nowhere/x", ready), Json({{"screen", "home"}}));
  // Terms stay reachable after they are accepted.
  EXPECT_EQ(Shell::route("terms", ready), Json({{"screen", "terms"}}));
}

// A null job goes home with the address replaced. For a paint job the keys run start, job, rooms,
// paints, so "paints" is index 3; "walk" is not a paint step, so the first step, start, is shown.
TEST(ShellRoute, MissingJobGoesHomeAndUnknownStepShowsTheFirst) {
  EXPECT_EQ(Shell::jobRoute(nullptr, "price"), Json({{"screen", "home"}, {"replace", "#/"}}));
  const Json job = {{"trade", "paint"}};
  EXPECT_EQ(Shell::jobRoute(job, "paints")["index"], 3);
  EXPECT_EQ(Shell::jobRoute(job, "walk")["step"], "start");
}

// Joins the step keys with single spaces, so a whole step list compares as one string.
std::string keys(const Json& steps) {
  std::string s;
  for (const auto& st : steps) {
    if (!s.empty()) s += ' ';
    s += st["key"].get_ref<const std::string&>();
  }
  return s;
}

// With quickInvoice the simple trade loses its proposal step. Labels vary by trade: the roof keys
// start, job, rooms, price, proposal, finishes put "Roof measurements" on rooms at index 2 and
// "Selections" on finishes at index 5. A drywall job carrying a gcq record with a gc relabels
// steps 4 and 8.
TEST(ShellSteps, PerTrade) {
  struct Case {
    Json job;
    std::string keys;
  } cases[] = {
      {{{"trade", "exterior"}},
       "start walk measure extras prep price proposal jobpack field invoice changes closeout"},
      {{{"trade", "bath"}},
       "start project surfaces fixtures subs price proposal finishes jobpack field invoice changes closeout"},
      {{{"trade", "paint"}}, "start job rooms paints price proposal jobpack field invoice changes closeout"},
      {{{"trade", "roof"}}, "start job rooms price proposal finishes jobpack field invoice changes closeout"},
      {{{"trade", "simple"}}, "start items proposal invoice"},
      {{{"trade", "simple"}, {"quickInvoice", true}}, "start items invoice"},
  };
  for (const auto& c : cases) EXPECT_EQ(keys(Shell::everyStep(c.job)), c.keys) << writeJson(c.job);
  const Json roof = Shell::everyStep({{"trade", "roof"}});
  EXPECT_EQ(roof[2]["label"], "Roof measurements");
  EXPECT_EQ(roof[5]["label"], "Selections");
  EXPECT_EQ(Shell::everyStep({{"trade", "tile"}})[5]["label"], "Finish schedule");
  const Json gc = Shell::everyStep({{"trade", "drywall"}, {"gcq", {{"gc", "Acme"}}}});
  EXPECT_EQ(gc[4]["label"], "Quote");
  EXPECT_EQ(gc[8]["label"], "Pay applications");
}

// A Sold job reads In progress from its start day on and Sold before it, and an unknown status
// reads Estimate. For projects the cases show Lost giving way to Sent, all-Lost staying Lost, no
// scopes reading Estimate, and Done, Sold and In progress together reading Sold.
TEST(ShellStatus, JobsAndProjects) {
  const Json soldToday = {{"status", "Sold"}, {"sold", {{"start", "2026-11-13"}}}};
  const Json soldTomorrow = {{"status", "Sold"}, {"sold", {{"start", "2026-11-14"}}}};
  EXPECT_EQ(Shell::jobStatus(soldToday, "2026-11-13"), "In progress");
  EXPECT_EQ(Shell::jobStatus(soldTomorrow, "2026-11-13"), "Sold");
  EXPECT_EQ(Shell::jobStatus({{"status", "Whatever"}}, "2026-11-13"), "Estimate");
  EXPECT_EQ(Shell::projectStatus({"Lost", "Sent"}), "Sent");
  EXPECT_EQ(Shell::projectStatus({"Lost", "Lost"}), "Lost");
  EXPECT_EQ(Shell::projectStatus(Json::array()), "Estimate");
  EXPECT_EQ(Shell::projectStatus({"Done", "Sold", "In progress"}), "Sold");
}

// Every word must match, in the text or in the phone digits. A word is tried against the phone
// only with three digits or more, so "07" misses the phone but finds "unit 107". Punctuation in
// the word does not stop a phone match ("555-01"), and an upper-case word still matches lower-case
// text.
TEST(ShellSearch, PhoneDigitsAndText) {
  const Json phones = {"(907) 555-0100"};
  EXPECT_TRUE(Shell::searchMatchesOf("907 555", "ann lee", phones));
  EXPECT_TRUE(Shell::searchMatchesOf("555-01", "ann lee", phones));
  EXPECT_FALSE(Shell::searchMatchesOf("07", "ann lee", phones));  // under 3 digits: text only
  EXPECT_TRUE(Shell::searchMatchesOf("07", "unit 107", phones));
  EXPECT_TRUE(Shell::searchMatchesOf("ANN 907", "ann lee", phones));
  EXPECT_FALSE(Shell::searchMatchesOf("ann 999", "ann lee", phones));
}

// Measured from 15:00 UTC on the 13th: 14:59 is one minute back and still Just now, and 13:30 is
// 90 minutes back yet reads 1 hour, so hours round down. 23:00 on the 12th is 16 hours back but
// another day, so Yesterday. Nov 6 is just over 7 days back, one week; an older date in the same
// year shows only month and day, and the year is added once it differs.
TEST(ShellSince, Texts) {
  struct Case {
    const char* iso;
    const char* text;
  } cases[] = {{"2026-11-13T14:59:00.000Z", "Just now"},   {"2026-11-13T14:30:00.000Z", "30 min ago"},
               {"2026-11-13T13:30:00.000Z", "1 hour ago"}, {"2026-11-13T01:00:00.000Z", "14 hours ago"},
               {"2026-11-12T23:00:00.000Z", "Yesterday"},  {"2026-11-08T10:00:00.000Z", "5 days ago"},
               {"2026-11-06T10:00:00.000Z", "1 week ago"}, {"2026-10-20T10:00:00.000Z", "3 weeks ago"},
               {"2026-09-01T10:00:00.000Z", "Sep 1"},      {"2025-09-01T10:00:00.000Z", "Sep 1, 2025"}};
  for (const auto& c : cases) EXPECT_EQ(Shell::since(c.iso, env()), c.text) << c.iso;
  // Eight hours west of UTC, 03:00 UTC on the 13th is still the 12th.
  Json west = env();
  // 480 minutes is eight hours: now becomes 07:00 on the 13th locally and the given time 19:00 on
  // the 12th, one local day earlier.
  west["tzOffset"] = 480;
  EXPECT_EQ(Shell::since("2026-11-13T03:00:00.000Z", west), "Yesterday");
}

// Builds a paint Estimate whose customer name is its id, with extra merged over these defaults, so
// a test sets only the fields it checks.
Json job(const std::string& id, const std::string& updated, Json extra = Json::object()) {
  Json j = {{"id", id}, {"trade", "paint"}, {"status", "Estimate"}, {"customer", id}, {"updated", updated}};
  j.update(extra);
  return j;
}

TEST(ShellLibrary, ItemsFiltersAndPaging) {
  Json jobs = Json::array();
  for (int i = 0; i < 75; ++i) {
    std::string id = "j";
    id += std::to_string(i);
    std::string at = "2026-11-01T00:00:";
    // Seconds run 10 to 59 and then start again, so some update times tie; only the count of jobs
    // matters here.
    at += std::to_string(10 + i % 50);
    at += ".000Z";
    jobs.push_back(job(id, at));
  }
  jobs.push_back(job("s1", "2026-11-12T00:00:00.000Z", {{"status", "Lost"}}));
  jobs.push_back(job("s2", "2026-11-02T00:00:00.000Z", {{"status", "Sent"}, {"phone", "(907) 555-0100"}}));
  // The empty customer gives the card the name New project, and the scope id "gone" names no job,
  // which the card shows as one scope missing.
  const Json projects = {
      {{"id", "p1"}, {"customer", ""}, {"scopes", {"s1", "s2", "gone"}}, {"updated", "2026-01-01"}}};
  const Json data = {{"jobs", jobs}, {"projects", projects}};
  // 77 jobs, two of them p1's scopes, draw as 75 job cards and one project card: 76 matches, 30
  // drawn by default and 46 more.
  const Json all = Shell::library(data, Json::object(), env());
  EXPECT_EQ(all["matches"], 76);
  EXPECT_EQ(all["cards"].size(), 30u);
  EXPECT_EQ(all["more"], 46);
  const Json& first = all["cards"][0];  // the project: its newest scope changed last
  EXPECT_EQ(first["name"], "New project");
  EXPECT_EQ(first["status"], "Sent");
  EXPECT_EQ(first["trades"], "Interior painting + Interior painting");
  EXPECT_EQ(first["badges"], Json({"Project · 2 scopes", "1 scope missing"}));
  EXPECT_EQ(first["since"], "Yesterday");
  EXPECT_EQ(Shell::library(data, {{"shown", 70}}, env())["cards"].size(), 70u);

  // "907 555" matches only through s2's phone, so a single item matches, and the filters shown are
  // those with matches plus the ones always kept.
  const Json found = Shell::library(data, {{"search", "907 555"}}, env());
  EXPECT_EQ(found["matches"], 1);
  Json shownFilters = Json::array();
  for (const auto& f : found["filters"]) shownFilters.push_back(f["key"]);
  // Only filters with matches show while searching, plus All, Designs and Projects (it has items).
  EXPECT_EQ(shownFilters, Json({"all", "sent", "proj", "design"}));
  // The proj filter holds only p1.
  EXPECT_EQ(Shell::library(data, {{"filter", "proj"}}, env())["matches"], 1);
}

// An empty list says why: nothing saved, a filter with nothing in it, or a
// search that finds nothing.
TEST(ShellLibrary, EmptyListSaysWhy) {
  const Json some = {{"jobs", {job("a", "2026-11-01T00:00:00.000Z")}}, {"projects", Json::array()}};
  const Json none = {{"jobs", Json::array()}, {"projects", Json::array()}};
  const struct {
    const Json& data;
    Json query;
    const char* empty;
  } cases[] = {
      {none, Json::object(), "No saved work yet. Start a new estimate."},
      {none, {{"filter", "lost"}}, "No saved work yet. Start a new estimate."},
      {some, {{"filter", "lost"}}, "No jobs match this filter."},
      {some, {{"filter", "sold"}}, "No jobs match this filter."},
      {some, {{"search", "nobody"}}, "Nothing matches that search."},
      {none, {{"search", "nobody"}}, "Nothing matches that search."},
      {some, Json::object(), ""},
  };
  // With nothing saved, a filter gives the nothing-saved text but a search still says the search
  // found nothing; a list with cards has an empty text.
  for (const auto& c : cases)
    EXPECT_EQ(Shell::library(c.data, c.query, env())["empty"], c.empty) << writeJson(c.query);
}

// The kept lists, told only what changed, draw the same library as the
// whole lists passed in.
TEST(ShellLibrary, KeptListsFollowTheChanges) {
  const Json a = job("a", "2026-11-01T00:00:00.000Z");
  const Json b = job("b", "2026-11-02T00:00:00.000Z", {{"status", "Sent"}});
  const Json c = job("c", "2026-11-03T00:00:00.000Z");
  const Json projects = {{{"id", "p1"}, {"customer", "Lee"}, {"scopes", {"c"}}, {"updated", "2026-01-01"}}};
  // The answer counts what is held: three jobs put and one project.
  EXPECT_EQ(Shell::keepLibrary({{"put", {a, b, c}}, {"projects", projects}}),
            Json({{"jobs", 3}, {"projects", 1}}));
  Json b2 = b;
  b2["customer"] = "Renamed";
  b2["updated"] = "2026-11-04T00:00:00.000Z";
  // Putting b2 replaces b by its id and dropping "a" removes it, while the unknown "nobody" is
  // passed over: 3 − 1 = 2 jobs. With no projects key, the kept project stays.
  EXPECT_EQ(Shell::keepLibrary({{"put", {b2}}, {"drop", {"a", "nobody"}}}),
            Json({{"jobs", 2}, {"projects", 1}}));
  const Json whole = {{"jobs", {b2, c}}, {"projects", projects}};
  // The whole list, a search and a filter are each drawn both ways and must agree once the money
  // fields are removed.
  for (const Json& query : {Json::object(), Json({{"search", "renamed"}}), Json({{"filter", "proj"}})}) {
    Json kept = Shell::keptLibrary(query, env());
    // Only kept cards carry money: the lists passed in come without settings.
    for (Json& card : kept["cards"]) {
      card.erase("price");
      card.erase("balance");
    }
    EXPECT_EQ(kept, Shell::library(whole, query, env())) << writeJson(query);
  }
  EXPECT_EQ(Shell::keptLibrary({{"search", "renamed"}}, env())["matches"], 1);
  // An empty projects array replaces the kept projects; with b and c dropped as well, the lists
  // are left empty for the tests that follow.
  Shell::keepLibrary({{"drop", {"b", "c"}}, {"projects", Json::array()}});
  EXPECT_EQ(Shell::keptLibrary(Json::object(), env())["matches"], 0);
}

// A card's price is kept per job version and settings version: a change to
// either prices the job again; a job that is not measured shows 0.
TEST(ShellLibrary, KeptCardPricesFollowJobAndSettings) {
  // A living area of 2150 gives the house something to price; the bare exterior job has no listing
  // and prices 0.
  Json house = job("h", "2026-11-01T00:00:00.000Z", {{"trade", "exterior"}, {"listing", {{"living", 2150}}}});
  const Json bare = job("e", "2026-11-02T00:00:00.000Z", {{"trade", "exterior"}});
  Json settings = Records::defaultSettings();
  Shell::keepLibrary({{"put", {house, bare}}, {"projects", Json::array()}, {"settings", settings}});
  const double first = Shell::keptPrices({"h"})["h"].get<double>();
  EXPECT_GT(first, 0);
  // An id that is not kept is left out of the answer rather than given 0.
  EXPECT_EQ(Shell::keptPrices({"e", "nobody"}), Json({{"e", 0}}));
  EXPECT_EQ(Shell::keptLibrary({{"search", "h"}}, env())["cards"][0]["price"], first);

  // Only settings are sent; a higher overhead re-prices the unchanged job higher.
  settings["costs"]["overhead"] = 20000;
  Shell::keepLibrary({{"settings", settings}});
  const double dearer = Shell::keptPrices({"h"})["h"].get<double>();
  EXPECT_GT(dearer, first);

  house["listing"]["living"] = 3000;
  house["updated"] = "2026-11-03T00:00:00.000Z";
  // The house comes back with a larger living area and a later updated time, and its price rises
  // above the dearer one.
  Shell::keepLibrary({{"put", {house}}});
  EXPECT_GT(Shell::keptPrices({"h"})["h"].get<double>(), dearer);
  // Dropping both jobs leaves the kept lists empty again; the settings stay as last sent.
  Shell::keepLibrary({{"drop", {"h", "e"}}});
}

// A billed job's card says what is overdue and what is left to collect; the
// line over the cards counts every unpaid invoice, whatever is searched.
TEST(ShellLibrary, CardsCarryTheBillingFacts) {
  // One invoice with a single 400 line and no tax, paid on the 2nd by check, or unpaid with paid
  // null.
  const auto invoice = [](const char* no, const char* due, bool paid) {
    return Json({{"id", std::string("inv") + no},
                 {"no", no},
                 {"date", "2026-11-01"},
                 {"due", due},
                 {"lines", {{{"desc", "Work"}, {"amount", 400}, {"tax", 0}}}},
                 {"ref", "custom"},
                 {"paid", paid ? Json({{"date", "2026-11-02"}, {"method", "Check"}}) : Json(nullptr)}});
  };
  const Json items = {{{"desc", "Deck"}, {"qty", 1}, {"price", 1000}}};
  // Items total 1000 and two invoices of 400 are unpaid, due the 12th and the 13th. On the 13th
  // only the one due the 12th is overdue, so the card reads Overdue and the top line counts 2
  // unpaid with 1 overdue.
  const Json late =
      job("late", "2026-11-03T00:00:00.000Z",
          {{"trade", "simple"},
           {"status", "Sold"},
           {"customer", "Ann"},
           {"items", items},
           {"invoices", {invoice("1001", "2026-11-12", false), invoice("1002", "2026-11-13", false)}}});
  // Its one invoice of 400 is paid, so no badge shows and the balance is 1000 − 400 = 600.
  const Json paid = job("paid", "2026-11-02T00:00:00.000Z",
                        {{"trade", "simple"},
                         {"status", "Sold"},
                         {"customer", "Bo"},
                         {"items", items},
                         {"invoices", {invoice("1003", "2026-11-05", true)}}});
  // With no invoices the card's balance text is empty.
  const Json fresh = job("fresh", "2026-11-01T00:00:00.000Z", {{"customer", "Cy"}});
  Shell::keepLibrary(
      {{"put", {late, paid, fresh}}, {"projects", Json::array()}, {"settings", Json::object()}});
  const Json view = Shell::keptLibrary(Json::object(), env());
  EXPECT_EQ(view["unpaid"], "2 unpaid invoices (1 overdue)");
  const Json& cards = view["cards"];
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(cards[0]["badges"], Json({"Unpaid invoice", "Overdue"}));
  EXPECT_EQ(cards[0]["price"], 1000);
  EXPECT_EQ(cards[0]["balance"], "Balance $1,000.00");
  EXPECT_EQ(cards[1]["badges"], Json::array());
  EXPECT_EQ(cards[1]["balance"], "Balance $600.00");
  EXPECT_EQ(cards[2]["balance"], "");
  // A search showing only Cy's card still counts every unpaid invoice in the top line.
  EXPECT_EQ(Shell::keptLibrary({{"search", "Cy"}}, env())["unpaid"], "2 unpaid invoices (1 overdue)");
  // The next day the second invoice is overdue too.
  Json tomorrow = env();
  tomorrow["today"] = "2026-11-14";
  // On the 14th the invoice due the 13th is late too, and the badge gives the count: 2 overdue.
  EXPECT_EQ(Shell::keptLibrary(Json::object(), tomorrow)["cards"][0]["badges"],
            Json({"Unpaid invoice", "2 overdue"}));
  Shell::keepLibrary({{"drop", {"late", "paid", "fresh"}}});
}

// A cell starting with "=", "@" or a lone "-" gets a leading quote, while a phone after "+" and a
// number after "-" stay as typed. A comma or quote wraps the cell in double quotes with inner
// quotes doubled.
TEST(ShellCsv, FormulaGuardAndRows) {
  EXPECT_EQ(Shell::csvCell("=SUM(A1)"), "'=SUM(A1)");
  EXPECT_EQ(Shell::csvCell("+1 907 555 0100"), "+1 907 555 0100");
  EXPECT_EQ(Shell::csvCell("-12.5"), "-12.5");
  EXPECT_EQ(Shell::csvCell("@cmd"), "'@cmd");
  EXPECT_EQ(Shell::csvCell("-"), "'-");
  EXPECT_EQ(Shell::csvCell("a, \"b\""), "\"a, \"\"b\"\"\"");
  const Json data = {
      {"jobs",
       {{{"id", "j1"},
         {"customer", "=SUM(A1)"},
         {"phone", "+1 907 555 0100"},
         {"trade", "paint"},
         {"status", "Sold"},
         {"created", "2026-11-01T10:00:00.000Z"},
         {"sold", {{"option", "Better"}, {"start", "2026-11-20"}}},
         {"invoices", {{{"no", 1001}, {"paid", ""}}, {{"no", 1002}, {"paid", "2026-11-02"}}}}}}},
      {"projects", {{{"id", "p1"}, {"customer", "Lee"}, {"scopes", Json::array()}}}}};
  // The price 1234.567 is written to cents, 1234.57. The row gives the trade's name, status,
  // chosen option, created day and start day, and ends with #1001, while the paid #1002 is not in
  // the row.
  const Json csv = Shell::selectionCsv(data, {"j1", "p1"}, {{"j1", 1234.567}}, "2026-11-13");
  EXPECT_EQ(csv["name"], "Quorvane selected jobs 2026-11-13.csv");
  const std::string text = csv["text"];
  // The text opens with a UTF-8 byte order mark straight before the header.
  EXPECT_EQ(text.rfind("\xEF\xBB\xBF"
                       "Customer,Phone,",
                       0),
            0u);
  EXPECT_NE(text.find("\r\n'=SUM(A1),+1 907 555 0100,,,Interior "
                      "painting,Sold,1234.57,Better,,,2026-11-01,,,2026-11-20,#1001\r\n"),
            std::string::npos);
  // A project with no scopes shows "No scopes" in the trade column, and Lee appears again four
  // cells later.
  EXPECT_NE(text.find("\r\nLee,,,,No scopes,,,,Lee,"), std::string::npos);
}

// A number where an invoice number's text is expected is written as a
// browser writes it, in the CSV and in what the library's search matches.
TEST(ShellCsv, InvoiceNumbersAsABrowserWritesThem) {
  const Json data = {
      {"jobs", {{{"id", "j1"}, {"trade", "paint"}, {"invoices", {{{"no", 0.00001}}, {{"no", 2.0}}}}}}}};
  const std::string text = Shell::selectionCsv(data, {"j1"}, Json::object(), "2026-11-13")["text"];
  // 0.00001 is written #0.00001, not 1e-05, and 2.0 as #2; both numbers share one cell, split by a
  // space.
  EXPECT_NE(text.find(",#0.00001 #2\r\n"), std::string::npos) << text;
  EXPECT_EQ(Shell::library(data, {{"search", "#0.00001"}}, env())["matches"], 1);
}

// Prices are rounded to cents with trailing zeros dropped, and −0.004 comes out as 0 with no
// minus. −1e308 gets the leading quote while −12.5 does not. 9007199254740993 is not a double, so
// the nearest one, 9007199254740992, is written.
TEST(ShellCsv, PricesAreCentsAndAlwaysFinite) {
  const struct {
    double price;
    const char* cell;
  } cases[] = {
      {1234.567, "1234.57"}, {-0.004, "0"},         {1e308, "1e+308"},
      {-1e308, "'-1e+308"},  {1.7e306, "1.7e+306"}, {9007199254740993.0, "9007199254740992"},
  };
  for (const auto& c : cases) {
    const Json data = {{"jobs", {{{"id", "j1"}, {"customer", "Lee"}}}}};
    const std::string text = Shell::selectionCsv(data, {"j1"}, {{"j1", c.price}}, "2026-11-13")["text"];
    // A job without a trade leaves the trade cell empty, so the price lands in the seventh cell.
    EXPECT_NE(text.find("\r\nLee,,,,,," + std::string(c.cell) + ","), std::string::npos) << c.price << text;
  }
}

// Deleting a, p1's only scope, removes p1 as well. Deleting b leaves p2 holding c and lists p2 to
// re-balance.
TEST(ShellDelete, OnlyScopeRemovesTheProject) {
  const Json data = {
      {"jobs", {{{"id", "a"}}, {{"id", "b"}}, {{"id", "c"}}}},
      {"projects", {{{"id", "p1"}, {"scopes", {"a"}}}, {{"id", "p2"}, {"scopes", {"b", "c"}}}}}};
  const Json one = Shell::deleteJobs(data, {"a"});
  EXPECT_EQ(one["projects"].size(), 1u);
  EXPECT_EQ(one["removedProjects"], Json({"p1"}));
  EXPECT_EQ(one["notice"],
            "Job deleted. It was the project's last scope, so the empty project was removed too.");
  const Json other = Shell::deleteJobs(data, {"b"});
  EXPECT_EQ(other["rebalance"], Json({"p2"}));
  EXPECT_EQ(other["projects"][1]["scopes"], Json({"c"}));
  EXPECT_EQ(Shell::deleteJobs(data, {"b", "c"})["notice"], "Deleted 2 jobs.");

  // With keepScopes, p2 goes but b and c stay, so all three jobs are left.
  const Json kept = Shell::deleteProjects(data, {"p2"}, true);
  EXPECT_EQ(kept["jobs"].size(), 3u);
  EXPECT_EQ(kept["notice"], "Deleted 1 project. 2 scopes kept as separate jobs.");
  // Without keeping, the scopes go with their projects: a, b and c make 3 jobs.
  EXPECT_EQ(Shell::deleteProjects(data, {"p1", "p2"}, false)["notice"], "Deleted 3 jobs and 2 projects.");
}

TEST(ShellDelete, ASelectionOfProjectsAndJobsIsToldInOneNotice) {
  // p1 holds a and b; p2 holds c alone; d and e stand alone.
  const Json data = {
      {"jobs", {{{"id", "a"}}, {{"id", "b"}}, {{"id", "c"}}, {{"id", "d"}}, {{"id", "e"}}}},
      {"projects", {{{"id", "p1"}, {"scopes", {"a", "b"}}}, {{"id", "p2"}, {"scopes", {"c"}}}}}};
  struct Case {
    Json jobs, projects;
    bool keep;
    const char* notice;
    size_t jobsLeft, projectsLeft;
  };
  // Case two: d and e plus p1's a and b make 4 jobs, leaving c and p2. Case three: only d goes,
  // and a and b stay as separate jobs, so 4 jobs remain. Case four: c was p2's only scope, so p2
  // goes too, leaving 3 jobs and p1.
  const Case cases[] = {
      {Json({"d"}), Json::array(), false, "Deleted 1 job.", 4, 2},
      {Json({"d", "e"}), Json({"p1"}), false, "Deleted 4 jobs and 1 project.", 1, 1},
      {Json({"d"}), Json({"p1"}), true, "Deleted 1 job and 1 project. 2 scopes kept as separate jobs.", 4, 1},
      // A selected job that was a project's only scope takes the project too.
      {Json({"c", "d"}), Json::array(), false, "Deleted 2 jobs and 1 project.", 3, 1},
  };
  for (const Case& c : cases) {
    const Json out = Shell::deleteSelection(data, c.jobs, c.projects, c.keep);
    EXPECT_EQ(out["notice"], c.notice) << c.notice;
    EXPECT_EQ(out["jobs"].size(), c.jobsLeft) << c.notice;
    EXPECT_EQ(out["projects"].size(), c.projectsLeft) << c.notice;
  }
}

// Jobs alone get a plain ask with a Delete button; any chosen project gives a title, the fixed
// explain text and choices. Keeping the scopes is offered only when a chosen project has scopes,
// and the title counts any jobs chosen with the project.
TEST(ShellDelete, TheQuestionSaysWhatGoes) {
  const Json projects = {{{"id", "p1"}, {"scopes", {"a"}}}, {{"id", "p2"}, {"scopes", Json::array()}}};
  EXPECT_EQ(Shell::deleteQuestion(projects, {"a"}, Json::array()),
            Json({{"ask", "Delete this job? This can't be undone."}, {"yes", "Delete"}}));
  EXPECT_EQ(Shell::deleteQuestion(projects, {"a", "b"}, Json::array())["ask"],
            "Delete 2 jobs? This can't be undone.");
  struct Case {
    Json jobs, chosen;
    const char* title;
    Json labels;
  };
  const Case cases[] = {
      {Json::array(),
       {"p1"},
       "Delete the project?",
       {"Delete the project and all its scopes", "Keep the scopes as separate jobs"}},
      {Json::array(), {"p2"}, "Delete the project?", {"Delete the project"}},
      {{"c"}, {"p2"}, "Delete the project and 1 job?", {"Delete the project and 1 job"}},
      {Json::array(),
       {"p1", "p2"},
       "Delete 2 projects?",
       {"Delete the projects and all their scopes", "Keep the scopes as separate jobs"}},
  };
  for (const Case& c : cases) {
    const Json q = Shell::deleteQuestion(projects, c.jobs, c.chosen);
    EXPECT_EQ(q["title"], c.title);
    EXPECT_EQ(q["explain"], "This can't be undone.");
    Json labels = Json::array();
    for (const Json& choice : q["choices"]) labels.push_back(choice["label"]);
    EXPECT_EQ(labels, c.labels) << c.title;
  }
}

TEST(ShellDelete, DropsTheFilesOnlyTheDeletedRecordsUsed) {
  // f1: only job a; f2: a and b; f3: a and a template; f4: project p (goes
  // with its last scope a); f5: nobody's (left alone).
  const Json data = {{"jobs",
                      {{{"id", "a"}, {"files", {{{"id", "f1"}}, {{"id", "f2"}}, {{"id", "f3"}}}}},
                       {{"id", "b"}, {"files", {{{"id", "f2"}}}}},
                       {{"id", "c"}}}},
                     {"projects", {{{"id", "p"}, {"scopes", {"a"}}, {"files", {{{"id", "f4"}}}}}}},
                     {"templates", {{{"name", "t"}, {"files", {{{"id", "f3"}}}}}}},
                     {"files",
                      {{"f1", {{"id", "f1"}}},
                       {"f2", {{"id", "f2"}}},
                       {"f3", {{"id", "f3"}}},
                       {"f4", {{"id", "f4"}}},
                       {"f5", {{"id", "f5"}}}}}};
  // f3 stays because the template still uses it, and f4 goes because p goes with its last scope a;
  // f5, used by no record, is left in the index.
  const Json out = Shell::deleteJobs(data, {"a"});
  EXPECT_EQ(out["dropFiles"], Json({"f1", "f4"}));
  EXPECT_EQ(writeJson(out["files"]), R"({"f2":{"id":"f2"},"f3":{"id":"f3"},"f5":{"id":"f5"}})");
  // A deleted job with no files drops none.
  EXPECT_EQ(Shell::deleteJobs(data, {"c"})["dropFiles"], Json::array());

  // A deleted project's scopes take their files with them, unless kept.
  EXPECT_EQ(Shell::deleteProjects(data, {"p"}, false)["dropFiles"], Json({"f1", "f4"}));
  // Keeping the scopes keeps a and its files, so only the project's f4 goes.
  EXPECT_EQ(Shell::deleteProjects(data, {"p"}, true)["dropFiles"], Json({"f4"}));
  // Kept scope a, then deleted with b in the same selection: f2 goes with both.
  const Json both = Shell::deleteSelection(data, {"a", "b"}, {"p"}, true);
  EXPECT_EQ(both["dropFiles"], Json({"f1", "f2", "f4"}));
  EXPECT_EQ(writeJson(both["files"]), R"({"f3":{"id":"f3"},"f5":{"id":"f5"}})");
}

// 55 ms a character: 100 characters give 5500. "Saved." is 6 × 55 = 330, raised to 3000, and 300
// characters give 16500, capped at 12000. A given ms, such as 800, is used as it is, even under
// 3000.
TEST(ShellNotice, ShowsLongEnoughToRead) {
  struct Case {
    std::string message;
    Json ms;
    double shown;
  };
  for (const Case& c : {
           // The emoji counts as two, so 56 × 55 = 3080.
           Case{"Saved.", nullptr, 3000},
           Case{std::string(100, 'x'), nullptr, 5500},
           Case{std::string(300, 'x'), nullptr, 12000},
           // Counted as the browser counts text: a character outside the
           // basic plane is two.
           Case{std::string(54, 'x') + "\xF0\x9F\x98\x80", nullptr, 3080},
           Case{"Saved.", 800, 800},
       }) {
    EXPECT_EQ(Shell::noticeMs(c.message, c.ms), c.shown) << c.message.size();
  }
}

// The scale is the smallest of 600 / w, 240 / h and 1. For 2000×1000 that is 0.24, giving 480×240,
// and 200×80 keeps a scale of 1. For 6000×1 it is 0.1, and the height of 0.1 comes out 1 rather
// than 0.
TEST(ShellLogo, ScaledDownToFitNeverEnlarged) {
  struct Case {
    double w, h;
    const char* size;
  };
  for (const Case& c : {
           Case{1200, 300, R"({"w":600,"h":150})"},
           Case{300, 600, R"({"w":120,"h":240})"},
           Case{2000, 1000, R"({"w":480,"h":240})"},
           Case{200, 80, R"({"w":200,"h":80})"},
           Case{6000, 1, R"({"w":600,"h":1})"},
       }) {
    EXPECT_EQ(writeJson(Shell::logoSize(c.w, c.h)), c.size) << c.w << "x" << c.h;
  }
  // A zero width throws Refusal.
  EXPECT_THROW(Shell::logoSize(0, 10), Refusal);
}

// The copy gets a new id, today's date, status Estimate and the name "Job (copy)" in place of the
// empty customer. sold goes back to Better with no start, and the addon answer is dropped. Rooms
// come along, and invoices, sample, projectId and shareHaul are left out.
TEST(ShellDuplicate, DropsWhatBelongsToTheOriginal) {
  const Json original = {{"id", "job-1"},
                         {"trade", "paint"},
                         {"customer", ""},
                         {"status", "Sold"},
                         {"invoices", {{{"no", 1}}}},
                         {"sample", true},
                         {"projectId", "p1"},
                         {"shareHaul", true},
                         {"answers", {{"addon", "Y"}, {"x", 1}}},
                         {"sold", {{"option", "Best"}, {"start", "2026-12-01"}}},
                         {"rooms", {{{"L", 12}}}}};
  const Json copy = Shell::duplicateJob(original, env());
  EXPECT_NE(copy["id"], "job-1");
  EXPECT_EQ(copy["customer"], "Job (copy)");
  EXPECT_EQ(copy["status"], "Estimate");
  EXPECT_EQ(copy["date"], "2026-11-13");
  EXPECT_EQ(copy["sold"], Json({{"option", "Better"}, {"start", ""}}));
  EXPECT_EQ(copy["answers"], Json({{"x", 1}}));
  EXPECT_EQ(copy["rooms"], original["rooms"]);
  for (const char* k : {"invoices", "sample", "projectId", "shareHaul"}) EXPECT_FALSE(copy.contains(k)) << k;

  const Json data = {{"jobs", {original}},
                     {"projects", {{{"id", "p1"}, {"customer", "Lee"}, {"scopes", {"job-1"}}}}}};
  // The project copy links both ways: the copied scope's projectId is the new project's id, and
  // the project lists the new scope's id. Here the addon answer is kept.
  const Json p = Shell::duplicateProject(data, "p1", env());
  EXPECT_EQ(p["project"]["customer"], "Lee (copy)");
  EXPECT_EQ(p["jobs"][0]["projectId"], p["project"]["id"]);
  EXPECT_EQ(p["project"]["scopes"][0], p["jobs"][0]["id"]);
  EXPECT_EQ(p["jobs"][0]["answers"]["addon"], "Y");
}

// pct divides by 100 and money strips "$" and commas. "1e400" overflows to infinity and, like
// "0x10", gives empty. text keeps its spaces and writes a number as a browser would, while num
// keeps a typed number as a number.
TEST(ShellFields, NumberKinds) {
  struct Case {
    const char* kind;
    Json typed, stored;
  } cases[] = {{"pct", "35", 0.35},
               {"pct", "35 %", 0.35},
               {"num", "abc", ""},
               {"num", "", ""},
               {"money", "$1,250.5", 1250.5},
               {"num", "1e400", ""},
               {"num", "0x10", ""},
               {"text", " a ", " a "},
               // A typed number stays text as a browser writes it, not "1e-05" or "2.0".
               {"text", 0.00001, "0.00001"},
               {"text", 2.0, "2"},
               {"num", 0.00001, 0.00001}};
  for (const auto& c : cases) EXPECT_EQ(Shell::fieldValue(c.kind, c.typed), c.stored) << c.kind << c.typed;
}

TEST(ShellWizard, TargetMargin) {
  const Json s = {{"trades", {{"paint", {{"margin", 0.3}}}}}, {"bath", {{"m_self", 0.35}, {"m_sub", 0.25}}}};
  // 40 sets the target to 0.4 and the walk-away to 0.33. Paint's margin and walk follow, bath's
  // m_self becomes 0.4, and m_sub stays 0.25.
  const Json set = Shell::applyTargetMargin(s, "40");
  EXPECT_EQ(set["profit"]["targetMargin"], 0.4);
  EXPECT_DOUBLE_EQ(set["profit"]["walkAwayMargin"].get<double>(), 0.33);
  EXPECT_EQ(set["trades"]["paint"]["margin"], 0.4);
  EXPECT_DOUBLE_EQ(set["trades"]["paint"]["walk"].get<double>(), 0.33);
  // The bathroom's settings are their own group, not a room trade's.
  EXPECT_FALSE(set["trades"].contains("bath"));
  EXPECT_EQ(set["bath"]["m_self"], 0.4);
  EXPECT_EQ(set["bath"]["m_sub"], 0.25);
  EXPECT_FALSE(set["bath"].contains("margin"));
  EXPECT_DOUBLE_EQ(set["bath"]["walk"].get<double>(), 0.33);
  // Settings saved before the bathroom group existed still get its margin.
  const Json noBath = Shell::applyTargetMargin(Json{{"trades", Json::object()}}, "40");
  EXPECT_EQ(noBath["bath"]["m_self"], 0.4);
  // At 5 the walk-away is 0, not below it.
  EXPECT_EQ(Shell::applyTargetMargin(s, "5")["profit"]["walkAwayMargin"], 0);
  // 95 and −1 leave the settings unchanged.
  EXPECT_EQ(Shell::applyTargetMargin(s, "95"), s);
  EXPECT_EQ(Shell::applyTargetMargin(s, "-1"), s);
}

TEST(ShellWizard, FinishingMarksEveryNewTradesCardSeen) {
  // Other fields are kept and no seenTrades key is added; each seen flag listed below is set true.
  const Json done = Shell::finishSetup({{"setupDone", false}, {"company", {{"name", "Acme"}}}});
  EXPECT_EQ(done["setupDone"], true);
  EXPECT_EQ(done["company"]["name"], "Acme");
  EXPECT_FALSE(done.contains("seenTrades"));
  for (const char* flag :
       {"seenExt", "seenDeck", "seen139", "seen140", "seen141", "seen142", "seen143", "seen144", "seen145"})
    EXPECT_EQ(field(done, flag), true) << flag;
}

}  // namespace
}  // namespace qv
