/*
 * Checks the exterior screen's texts, state, choices and listing reading against the shipped
 * defaults, by running estimates with empty settings and comparing exact display strings. The
 * sides helper pads a front side with six blank sides, so seven sides always reach the texts.
 */
#include "pricing/exterior/exterior_screen.h"

#include <gtest/gtest.h>

#include "pricing/exterior/exterior_estimate.h"
#include "pricing/price.h"

namespace qv::Engine {
namespace {

// Empty settings make every figure and table the shipped default.
Json textsOf(const Json& job) {
  return screenTexts(job, estimate(job, Json::object()));
}

// The front side comes first, followed by six sides with blank length and height.
Json sides(Json front) {
  Json list = Json::array({std::move(front)});
  for (int i = 0; i < 6; ++i) list.push_back({{"len", ""}, {"h", ""}});
  return list;
}

TEST(ScreenTexts, LookupAndWallLinesFollowTheWallSource) {
  struct Case {
    const char* what;
    Json job;
    const char* lookupLine;
    const char* wallLine;
  } cases[] = {
      // 2,000 sf on 2 stories: 2,345 sf of main walls, 156 of gables and 432 of
      // garage, less 141 of openings, to the nearest 10 sf.
      {"blank job", Json::object(), "Add the living area to get a wall estimate.",
       "0 sf paintable wall used · Using the listing estimate. Measure before the final proposal"},
      {"listing only",
       {{"listing", {{"living", 2000}, {"stories", 2}}}},
       "Estimated paintable walls: 2,790 sf · 16 windows, 2 doors (estimate)",
       "2,790 sf paintable wall used · Using the listing estimate. Measure before the final proposal"},
      {"one side measured",
       {{"listing", {{"living", "2000"}, {"stories", 2}}},
        {"sides", sides({{"len", 40}, {"h", 9}, {"win", 3}, {"door", 1}})}},
       "Estimated paintable walls: 2,790 sf · 16 windows, 2 doors (estimate)",
       "327 sf paintable wall used · Using your side measurements"},
      {"override wins",
       {{"wallOverride", "3100"}, {"sides", sides({{"len", 40}, {"h", 9}})}},
       "Add the living area to get a wall estimate.",
       "3,100 sf paintable wall used · Using your override"},
  };
  for (const Case& c : cases) {
    const Json t = textsOf(c.job);
    EXPECT_EQ(t["lookupLine"], c.lookupLine) << c.what;
    EXPECT_EQ(t["wallLine"], c.wallLine) << c.what;
  }
}

TEST(ScreenTexts, NetShowsOnlyOnSidesWithAGrossArea) {
  const Json t = textsOf({{"sides", sides({{"len", 40}, {"h", 9}, {"gb", 25}, {"gr", 5.5}, {"win", 3}})}});
  // 360 + 25 × 5.5 ÷ 2 − 3 × 15 × 0.5 = 406.25
  EXPECT_EQ(t["sides"][0], "406.3 sf net");
  // 406.25 shows as 406.3, and the wall line carries the same total because the six padded sides
  // add nothing.
  EXPECT_EQ(t["wallLine"], "406.3 sf paintable wall used · Using your side measurements");
  // The padded sides have no gross area, so each shows an empty string.
  for (size_t i = 1; i < 7; ++i) EXPECT_EQ(t["sides"][i], "") << i;
}

TEST(ScreenTexts, BlankUsesNamesTheFallbackOfEveryEmptyAnswer) {
  const Json job = {{"listing", {{"living", 2000}, {"stories", 2}, {"year", 1965}, {"siding", "vinyl"}}},
                    {"answers", {{"prep", "Heavy"}, {"soffit", ""}, {"fascia", 120}, {"crewSize", ""}}},
                    {"sides", sides({{"len", 40}, {"h", 9}, {"win", 3}, {"door", 1}})}};
  const Json uses = textsOf(job)["blankUses"];
  // Answered keys are left out: prep is "Heavy" and fascia is 120, while soffit, given as "",
  // still counts as empty.
  EXPECT_FALSE(uses.contains("prep"));
  EXPECT_FALSE(uses.contains("fascia"));
  EXPECT_EQ(uses["stories"], "2 story");
  EXPECT_EQ(uses["substrate"], "Vinyl / metal siding");
  EXPECT_EQ(uses["season"], "Peak (Jun-Aug)");
  EXPECT_EQ(uses["crew"], "Primary sub crew");
  EXPECT_EQ(uses["crewSize"], "2");
  // The measured sides' openings win over the listing's estimate.
  EXPECT_EQ(uses["wtrim"], "3");
  EXPECT_EQ(uses["doors"], "1");
  EXPECT_EQ(uses["deck"], "0");
  EXPECT_EQ(uses["carpmat"], "$0");
  EXPECT_EQ(uses["lscr"], "0%");
  EXPECT_EQ(uses["wash"], "Yes");
  EXPECT_EQ(uses["fprime"], "No");
  EXPECT_EQ(uses["rrp"], "Yes");  // built before 1978
  // An empty soffit falls back to the listing's lookup count rather than the blanket zero.
  EXPECT_NE(uses["soffit"], "0");
  // A listing built in 1994 needs no lead-safe flag.
  EXPECT_EQ(textsOf({{"listing", {{"year", 1994}}}})["blankUses"]["rrp"], "No");
}

TEST(ScreenTexts, ToleratesAnEstimateThatIsNotThere) {
  // With null job and estimate, every field reads as blank, so the fallbacks are the zero and
  // default texts.
  const Json t = screenTexts(nullptr, nullptr);
  EXPECT_EQ(t["lookupLine"], "Add the living area to get a wall estimate.");
  EXPECT_EQ(t["sides"], Json::array());
  EXPECT_EQ(t["blankUses"]["wtrim"], "0");
}

TEST(ScreenState, IsTheEstimateWithItsSummaryBarAndTexts) {
  const Json job = {{"listing", {{"living", 2000}, {"stories", 2}}}};
  const Json env = {{"today", "2026-11-13"}, {"project", nullptr}};
  // record() reads the written text back so members can be compared as Json.
  const Json state = screenState(job, Json::object(), env).record();
  EXPECT_EQ(state["est"], Price::estimate(job, Json::object(), env));
  EXPECT_EQ(state["bar"]["priced"], true);
  // The bar's price is the price of the option at index 1.
  EXPECT_EQ(state["bar"]["price"], state["est"]["options"][1]["price"]);
  EXPECT_EQ(state["texts"], screenTexts(job, state["est"]));
}

TEST(ScreenChoices, SeasonsWearThePresetLabelsAndCrewsEndInHouse) {
  // The preset gives one real label and one blank, so only the first season row is relabelled and
  // the rest keep their names.
  const Json c = screenChoices({{"location", {{"seasons", {"Summer", ""}}}}});
  const Json& season = c["picks"]["season"];
  ASSERT_EQ(season.size(), 3u);
  EXPECT_EQ(season[0], Json({{"value", "Peak (Jun-Aug)"}, {"label", "Summer"}}));
  EXPECT_EQ(season[1]["label"], "Shoulder (May / early Sep)");
  EXPECT_EQ(season[2]["label"], "Late season (mid-Sep on)");
  EXPECT_EQ(c["picks"]["substrate"].size(), 8u);
  // Crew names arrive in the rate object's key order.
  EXPECT_EQ(c["crews"], Json({"Primary sub crew", "Backup sub crew", "In-house employees"}));
  EXPECT_EQ(c["book"][1], Json({{"key", "soffit"}, {"name", "Soffit (eave undersides)"}, {"unit", "sf"}}));
}

TEST(ReadListing, SetsTheFactsFoundAndKeepsTheAddressOnTheJob) {
  const Json r = readListing(
      "Address: 1432 Spruce Ridge Rd\nSubdivision: Hillside Estates\nYear Built: 1972\nLiving Area: 2,150 sq "
      "ft\n");
  EXPECT_EQ(r["found"], true);
  EXPECT_EQ(r["notice"], "Listing read. Check the facts below.");
  // The text has no stories or siding, so those keys are absent. The address appears both under
  // the listing and on the job, and the Subdivision line becomes the neighborhood.
  EXPECT_EQ(r["set"], Json({{"listing.living", 2150},
                            {"listing.year", 1972},
                            {"listing.address", "1432 Spruce Ridge Rd"},
                            {"address", "1432 Spruce Ridge Rd"},
                            {"neighborhood", "Hillside Estates"}}));
}

TEST(ReadListing, ANeighborhoodAloneIsNotAFact) {
  // Empty text and a null value both find nothing, the same as text holding only a neighborhood.
  for (const Json& text : {Json("Subdivision: Hillside Estates\nLovely views"), Json(""), Json(nullptr)}) {
    const Json r = readListing(text);
    EXPECT_EQ(r["found"], false);
    EXPECT_EQ(r["notice"], "Couldn't find facts. Type them in below.");
    EXPECT_EQ(r["set"], Json::object());
  }
}

}  // namespace
}  // namespace qv::Engine
