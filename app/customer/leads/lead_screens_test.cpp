/*
 * Checks the two screen builders. The add form must offer only the trades turned on, every
 * automation link must start at the base address without its route, and the sample link, passed
 * through addFromLink, must make a job with the sample's customer, source and address.
 */
#include <gtest/gtest.h>

#include "customer/leads/leads.h"
#include "foundation/record_field.h"
#include "records/settings.h"

namespace qv::Leads {
namespace {

// In the catalogue's order, whatever order the saved settings hold them in.
TEST(LeadScreens, TheTradeChoicesAreTheTradesTurnedOn) {
  Json settings = Records::settingsFrom(Json::object());
  // paint is off, so the expected options are the blank choice plus roof and tile.
  settings["tradesOn"] = {{"tile", true}, {"paint", false}, {"roof", true}};
  const Json screen = addLeadScreen(settings);
  Json trade;
  for (const Json& f : screen["fields"]) {
    if (f["key"] == "trade") trade = f;
  }
  ASSERT_EQ(trade["options"].size(), 3u);
  EXPECT_EQ(trade["options"][0], Json({{"value", ""}, {"label", "Pick a trade"}}));
  EXPECT_EQ(trade["options"][1]["value"], "roof");
  EXPECT_EQ(trade["options"][2]["value"], "tile");
}

TEST(LeadScreens, LinkTemplatesStartAtTheAddressBeforeItsRoute) {
  // One base carries a route after '#'. The other has no '#' at all and must stay whole.
  const struct {
    const char* base;
    const char* start;
  } cases[] = {
      {"http://127.0.0.1:47915/#/leadsources", "http://127.0.0.1:47915/#/add?source="},
      {"https://app.example/x/index.html", "https://app.example/x/index.html#/add?source="},
  };
  for (const auto& c : cases) {
    const Json screen = sourcesScreen(c.base);
    ASSERT_EQ(screen["links"].size(), 3u);
    for (const Json& link : screen["links"])
      EXPECT_TRUE(fieldText(link, "url").starts_with(c.start)) << c.base;
  }
  const Json links = sourcesScreen("http://h/")["links"];
  // The placeholders stay literal, braces and spaces included, for the automation service to fill
  // in.
  EXPECT_EQ(
      links[0]["url"],
      "http://h/#/add?source=Facebook&name={{Full Name}}&phone={{Phone Number}}&email={{Email}}&address={{"
      "Street Address}}");
  EXPECT_TRUE(fieldText(links[2], "url").ends_with("&address={{Address}}&message={{Message}}"));
}

// The test lead's link must be a lead the routes accept, as a sample should.
TEST(LeadScreens, TheTestLeadLinkMakesALead) {
  // The env holds fixed now, today and random values, the same on every run.
  const Json env = {{"now", 1780000000000.0}, {"today", "2026-05-28"}, {"random", Json::array({0.1, 0.2})}};
  const Json settings = Records::settingsFrom(Json::object());
  // The link is read back from the screen itself, so the test follows any change to sampleLink.
  const Json made =
      addFromLink(fieldText(sourcesScreen("http://h/"), "sampleLink"), Json::array(), settings, env);
  ASSERT_TRUE(made.contains("job"));
  EXPECT_EQ(made["job"]["customer"], "Test Lead");
  EXPECT_EQ(made["job"]["source"], "Facebook");
  EXPECT_EQ(made["job"]["address"], "100 Main St");
}

}  // namespace
}  // namespace qv::Leads
