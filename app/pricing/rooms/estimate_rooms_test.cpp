/*
 * Tests that pricing a paint job turns its rooms, answers, overrides, takeoff, spec set and job
 * lines into measured room figures, line quantities, price options and checks. The helpers build a
 * paint job around a rooms array, merge extra top-level keys into it, price it with empty settings
 * and find a check by its label. Most tests go through estimate or screenState. Others call
 * estimateRooms directly with a changed TradeConfig and its roomDefaults. Table-driven cases
 * stream the inputs after each expectation, so a failure names its case.
 */
#include <gtest/gtest.h>

#include "foundation/json_text.h"
#include "foundation/record_field.h"
#include "pricing/rooms/paint_test_rooms.h"
#include "pricing/rooms/trades.h"

namespace qv::Trades {
namespace {

// Rooms come as a Json::array: a braced list holding one Json is a copy of
// that Json for clang and a one-element list for GCC.
Json paintJob(Json rooms, Json extra = Json::object()) {
  Json job = {{"trade", "paint"}, {"rooms", std::move(rooms)}, {"answers", Json::object()}};
  // Each key of extra replaces the job's key outright, so passing {"answers", ...} swaps out the
  // empty answers object rather than merging into it.
  for (auto& [k, v] : extra.items()) job[k] = v;
  return job;
}

Json priced(const Json& job) {
  // Settings are an empty object, so every expected figure in these tests rests on what estimate
  // uses when nothing is set.
  return estimate(job, Json::object());
}

// Returns the first check whose label matches, or nullptr; the pointer points into est and is
// valid only while that Json lives.
const Json* checkNamed(const Json& est, const std::string& label) {
  for (const Json& c : est["checks"]) {
    if (c["label"] == label) return &c;
  }
  return nullptr;
}

TEST(EstimateRooms, MeasuresARoomAndWhatItsPaintCovers) {
  const Json est =
      priced(paintJob(Json::array({paintedRoom("Bedroom", 12, 12, 8, {{"doors", 1}, {"wins", 2}})})));
  const Json& r = est["rooms"][0];
  // Perimeter 2 × (12 + 12) = 48 ft times the 8 ft height gives 384 sf.
  EXPECT_EQ(r["WALL"], 384);
  EXPECT_EQ(r["wall_p"], 333);  // 384 − 21 − 2 × 15
  // The ceiling is the floor, 12 × 12 = 144 sf.
  EXPECT_EQ(r["ceil_p"], 144);
  EXPECT_EQ(r["base_lf"], 45);  // 48 − 3
  // An 8 ft room adds no high-wall area.
  EXPECT_EQ(r["high"], 0);

  // Lengths are read as the contractor types them.
  const Json typed = priced(
      paintJob(Json::array({paintedRoom("Bedroom", 0, 0, 0, {{"L", "12' 0\""}, {"W", "12"}, {"H", ""}})})));
  // "12' 0\"" and "12" both read as 12, and a blank height gives the same 384 as 8 ft, so a blank
  // H falls back to 8.
  EXPECT_EQ(typed["rooms"][0]["WALL"], 384);
}

// A room can come back carrying figures an earlier estimate wrote into it:
// they are measured again where they stand, never kept or written twice.
TEST(EstimateRooms, FiguresSavedInARoomAreMeasuredAgainInTheirPlace) {
  // WALL 5, FL 999 and wall_p 1 are stale figures; the test expects each one replaced in place.
  Json room = {{"WALL", 5}, {"name", "Den"}, {"FL", 999}, {"L", "12"}, {"W", 10}, {"wall_p", 1}};
  room["wallp"] = "P1";
  const Json est = priced(paintJob(Json::array({room})));
  const Json& r = est["rooms"][0];
  // Keys keep their order in the written text, and the old figures take new values where they
  // stand: WALL 44 × 8 = 352, FL 12 × 10 = 120, and the text "12" becomes the number 12.
  EXPECT_EQ(writeJson(r).substr(0, 61), R"({"WALL":352,"name":"Den","FL":120,"L":12,"W":10,"wall_p":352,)");
  size_t walls = 0;
  // Counting keys rather than looking them up would show a second copy of WALL, wall_p or H as a
  // count above 3.
  for (const auto& [key, value] : r.items()) walls += key == "WALL" || key == "wall_p" || key == "H";
  EXPECT_EQ(walls, 3u);
  EXPECT_EQ(r["H"], 8);
  // The perimeter is 2 × (12 + 10) = 44.
  EXPECT_EQ(r["PER"], 44);
  // With no doors or windows nothing is taken off, so the job's wall_p equals the room's WALL of
  // 352.
  EXPECT_EQ(est["q"]["wall_p"], 352);
}

TEST(EstimateRooms, AroomWithASizeAndNoPaintIsFlaggedAndAddsNothing) {
  const Json bedroom = paintedRoom("Bedroom", 12, 12, 8);
  const Json bare = {{"name", "Den"}, {"L", 10}, {"W", 10}, {"H", 8}};
  const Json unnamed = {{"name", ""}, {"L", 9}, {"W", 9}, {"H", 8}};
  const Json alone = priced(paintJob(Json::array({bedroom})));
  // A braced list of three Jsons is an array for every compiler, unlike the one-element case the
  // helper warns of.
  const Json both = priced(paintJob({bedroom, bare, unnamed}));
  // Options and total match the bedroom alone, so the two unpainted rooms add nothing.
  EXPECT_EQ(both["options"], alone["options"]);
  EXPECT_EQ(both["tot"], alone["tot"]);
  const Json* den = checkNamed(both, "Den: nothing painted");
  ASSERT_NE(den, nullptr);
  EXPECT_EQ((*den)["status"], "CHECK");
  EXPECT_EQ(
      (*den)["fix"],
      "Den has a size but no paint picked for its walls, ceiling or trim, so it isn't priced. Pick paints "
      "(P1-P10) on the Rooms step");
  // An unnamed room is named by its place among the sized rooms.
  EXPECT_NE(checkNamed(both, "Room 3: nothing painted"), nullptr);
  // One CHECK is enough to keep the estimate from being ready.
  EXPECT_FALSE(both["ready"]);
}

TEST(EstimateRooms, ARoomWithOnlyALengthOrOnlyAWidthIsFlaggedAndPricedAsNoRoom) {
  const Json bedroom = paintedRoom("Bedroom", 12, 12, 8);
  const Json alone = priced(paintJob(Json::array({bedroom})));
  // The environment carries only today's date and a null project.
  const Json kEnv = {{"today", "2026-11-13"}, {"project", nullptr}};
  const struct {
    Json L, W;
    const char* flagged;  // the check's label, or null
    const char* fix;
    const char* card;
  } cases[] = {
      {10, "", "Den: no width",
       "Den has a length but no width, so it isn't priced. Type its width on the Rooms step",
       "No width, so this room isn't priced"},
      {"", "10' 6\"", "Den: no length",
       "Den has a width but no length, so it isn't priced. Type its length on the Rooms step",
       "No length, so this room isn't priced"},
      {10, 0, "Den: no width",
       "Den has a length but no width, so it isn't priced. Type its width on the Rooms step",
       "No width, so this room isn't priced"},
      {10, 10, nullptr, nullptr, "100 sf floor · 299 sf walls"},
      {"", "", nullptr, nullptr, "0 sf floor · 0 sf walls"},
  };
  for (const auto& c : cases) {
    // The case's L and W replace the zeros given to paintedRoom; the door and closet are there so
    // the test can show that not even they get priced.
    const Json den = paintedRoom("Den", 0, 0, 8, {{"L", c.L}, {"W", c.W}, {"doors", 1}, {"closets", 1}});
    const Json job = paintJob({bedroom, den});
    const Json s = screenState(job, Json::object(), kEnv);
    const Json& est = s["est"];
    const std::string which = writeJson(c.L) + " × " + writeJson(c.W);
    // In the 10 × 10 case, walls are 40 × 8 = 320 less 21 for the door, giving 299. With both
    // sizes blank the room shows 0 sf and is not flagged.
    EXPECT_EQ(s["rooms"][1]["card"], c.card) << which;
    EXPECT_EQ(s["rooms"][1]["unpriced"], c.flagged != nullptr) << which;
    // Only checks labelled "no length" or "no width" are counted, and a flagged room must raise
    // exactly one of them.
    size_t sizeChecks = 0;
    for (const Json& check : est["checks"]) {
      const std::string& label = check["label"].get_ref<const std::string&>();
      if (label.find(": no length") == std::string::npos && label.find(": no width") == std::string::npos)
        continue;
      ++sizeChecks;
      EXPECT_EQ(label, c.flagged) << which;
      EXPECT_EQ(check["status"], "CHECK") << which;
      EXPECT_EQ(check["fix"], c.fix) << which;
    }
    EXPECT_EQ(sizeChecks, c.flagged ? 1u : 0u) << which;
    // Rooms that are fully sized or fully blank raise no check, so the pricing comparisons below
    // apply only to flagged rooms.
    if (!c.flagged) continue;
    // Nothing of the room is priced: not its walls, door, closet or floor.
    EXPECT_EQ(est["options"], alone["options"]) << which;
    EXPECT_EQ(est["q"], alone["q"]) << which;
    EXPECT_FALSE(est["rooms"][1].contains("wall_p")) << which;
    EXPECT_EQ(est["ready"], false) << which;
    // The bar counts the one size check as the single item to check.
    EXPECT_EQ(s["bar"]["ready"], "1 to check") << which;
  }
  // The bedroom alone is ready, so the false above comes from the Den.
  EXPECT_EQ(priced(paintJob(Json::array({bedroom})))["ready"], true);
}

TEST(EstimateRooms, CustomLinesPriceOnlyWithAnOverride) {
  // Settings start from the paint config's defaults, so item 16 exists to take rates.
  Json settings = {{"trades", {{"paint", roomDefaults(*configOf("paint"))}}}};
  settings["trades"]["paint"]["items"][16]["h"] = 1;
  settings["trades"]["paint"]["items"][16]["m"] = 10;
  Json job = paintJob(Json::array({paintedRoom("Bedroom", 12, 12, 8)}));
  const Json without = estimate(job, settings);
  // With rates set but no quantity, the custom line stays at 0.
  EXPECT_EQ(without["lines"][16]["qty"], 0);
  EXPECT_EQ(without["lines"][16]["name"], "Custom item 1 (rename)");

  // Overrides are keyed by line index as text, and the text "3" is read as the number 3.
  job["overrides"] = {{"16", "3"}};
  const Json with = estimate(job, settings);
  const Json& line = with["lines"][16];
  EXPECT_EQ(line["qty"], 3);
  // Hours are 3 × the item's h of 1.
  EXPECT_DOUBLE_EQ(line["hrs"].get<double>(), 3);
  // 30.31 × 1.3 is the crew rate with burden, times 3 hours.
  EXPECT_DOUBLE_EQ(line["labor"].get<double>(), 3 * 30.31 * 1.3);
  // The material is 3 × 10, times the 1.15 material factor.
  EXPECT_DOUBLE_EQ(line["other"].get<double>(), 3 * 10 * 1.15);

  // With its shipped rates of nothing the line prices at $0 and says so.
  const Json zero = estimate(job, Json::object());
  const Json* c = checkNamed(zero, "Custom item 1 (rename): priced at $0");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(
      (*c)["fix"],
      "3 each with no hours, material or sub price: it adds nothing to the price. Set its rate in Settings "
      "(rate book) or remove the quantity");
}

TEST(EstimateRooms, CabinetFrontsAloneAreWorkWithoutAMarketCheck) {
  const Json est = priced(paintJob(Json::array(), {{"answers", {{"cabs", 10}}}}));
  EXPECT_TRUE(est["hasWork"]);
  EXPECT_EQ(est["lines"][14]["qty"], 10);
  const Json* market = checkNamed(est, "Price per sf of floor painted vs. market range");
  ASSERT_NE(market, nullptr);
  EXPECT_EQ((*market)["status"], "INFO");
  EXPECT_EQ((*market)["fix"], "No sf of floor painted in this job, so the market check is skipped");
  EXPECT_EQ(est["overview"], "Cabinet finishing: 10 cabinet doors / drawer fronts painted.");

  // Nothing at all is no work, and the market check asks for a look.
  const Json empty = priced(paintJob(Json::array()));
  EXPECT_FALSE(empty["hasWork"]);
  // An empty job turns the market check from INFO into CHECK.
  EXPECT_EQ((*checkNamed(empty, "Price per sf of floor painted vs. market range"))["status"], "CHECK");
}

TEST(EstimateRooms, HaulLinesFollowTheProjectOrTheAddOnAnswer) {
  TradeConfig cfg = *configOf("paint");
  Item haul;
  haul.name = "Haul-off";
  haul.unit = "load";
  haul.h = 1;
  haul.flags = "NNNNN";
  haul.haul = true;
  haul.q = [](const Ctx&) { return 2.0; };
  cfg.items.push_back(haul);
  // The haul item is last, so its line is at this index.
  const size_t at = cfg.items.size() - 1;
  // The defaults are built after the push_back so that they cover the haul item.
  const Json T = roomDefaults(cfg);
  const struct {
    const char* addon;
    Json shareHaul;
    double qty;
  } cases[] = {
      {"Y", nullptr, 0},  // an add-on outside a project drops it
      {"N", nullptr, 2},
      {"Y", false, 2},  // this scope carries the project's haul
      {"N", true, 0},   // another scope carries it
  };
  for (const auto& c : cases) {
    Json job =
        paintJob(Json::array({paintedRoom("Bedroom", 12, 12, 8)}), {{"answers", {{"addon", c.addon}}}});
    // shareHaul is left out for null cases, so those cases test a job with no such key.
    if (!c.shareHaul.is_null()) job["shareHaul"] = c.shareHaul;
    // The haul cases follow one rule: when shareHaul is set, false gives the 2 loads and true
    // gives 0; when it is absent, only an add-on drops it.
    const Json est = estimateRooms(job, cfg, T, Json::object());
    EXPECT_EQ(est["lines"][at]["qty"], c.qty) << c.addon << " " << c.shareHaul;
  }
}

TEST(EstimateRooms, PreLeadLawHomesGetTheLeadSafeLinePerNamedRoom) {
  const Json rooms = {paintedRoom("Kitchen", 12, 10, 8), paintedRoom("Hall", 10, 4, 8),
                      paintedRoom("Bath", 8, 5, 8)};
  // The year arrives as the text "1970" here and as the number 1978 below; both are read as years.
  const Json est = priced(paintJob(rooms, {{"answers", {{"year", "1970"}}}}));
  EXPECT_EQ(est["lines"][15]["name"], "Lead-safe (RRP) setup");
  // One lead-safe setup for each of the three named rooms.
  EXPECT_EQ(est["lines"][15]["qty"], 3);
  EXPECT_EQ((*checkNamed(est, "Pre-1978 home: lead-safe practices"))["status"], "INFO");
  const Json later = priced(paintJob(rooms, {{"answers", {{"year", 1978}}}}));
  // 1978 is not before 1978, so the line drops to 0 and the check turns OK.
  EXPECT_EQ(later["lines"][15]["qty"], 0);
  EXPECT_EQ((*checkNamed(later, "Pre-1978 home: lead-safe practices"))["status"], "OK");
}

TEST(EstimateRooms, TakeoffSkipsEntriesWithoutAUsableLineIndex) {
  const Json takeoff = Json::array({
      {{"area", "Building A"}, {"i", 0}, {"qty", 100}},
      {{"area", "Building B"}, {"i", "0"}, {"qty", 50}},
      {{"area", "Building B"}, {"i", 1}, {"qty", 40}},
      {{"area", "Junk"}, {"i", ""}, {"qty", 7}},
      {{"area", "Junk"}, {"i", 1.5}, {"qty", 7}},
      {{"area", "Junk"}, {"i", -1}, {"qty", 7}},
      {{"area", "Junk"}, {"i", "x"}, {"qty", 7}},
      {{"area", "Junk"}, {"qty", 7}},
  });
  const Json est = priced(
      paintJob(Json::array({paintedRoom("Bedroom", 12, 12, 8)}), {{"qmode", "Y"}, {"takeoff", takeoff}}));
  EXPECT_TRUE(est["qmode"]);
  EXPECT_EQ(est["rooms"], Json::array());  // rooms stay saved but are not priced
  EXPECT_EQ(est["lines"][0]["qty"], 150);
  EXPECT_EQ(est["lines"][1]["qty"], 40);
  // "Junk" has no entry with a usable index, so it gets no area.
  ASSERT_EQ(est["areas"].size(), 2u);
  EXPECT_EQ(est["areas"][0]["name"], "Building A");
  EXPECT_EQ(est["areas"][1]["name"], "Building B");
  // The area shares split the whole job between them.
  EXPECT_NEAR(est["areas"][0]["share"].get<double>() + est["areas"][1]["share"].get<double>(), 1, 1e-12);
  EXPECT_EQ(
      est["overview"],
      "Interior Painting in 2 areas (Building A and Building B): 150 sf walls, 40 sf ceilings and 1.25 gal "
      "paint (from paint schedule).");
  // Walls paint P1: 2 coats × 150 ÷ 350 = 0.86 → 1 gal; ceilings P3: 0.23 → a quart.
  EXPECT_EQ(est["ps"]["rows"][0]["gal"], 1);
  EXPECT_EQ(est["ps"]["rows"][1]["gal"], 0.25);
  EXPECT_EQ((*checkNamed(est, "Price per sf of floor painted vs. market range"))["fix"],
            "Quantities typed as a takeoff, so the market check per sf of floor painted is skipped");
}

TEST(EstimateRooms, BidSpecificationAddsCoatsMockupsAndPrimer) {
  const Json spec = {{"coats", 3}, {"mockup", 2}, {"primer", "Y"}};
  const Json job = paintJob(Json::array({paintedRoom("Bedroom", 12, 12, 8, {{"doors", 1}, {"wins", 2}})}),
                            {{"specSet", spec}});
  const Json est = priced(job);
  const Json& lines = est["lines"];
  // The full prime coat takes the painted area: 333 + 144 sf.
  EXPECT_EQ(lines[20]["name"], "Full prime coat (stain / odor blocking)");
  EXPECT_EQ(lines[20]["qty"], 477);
  // The spec adds two lines after the 27 standard lines: the extra coat at 27 and the mockups at
  // 28.
  ASSERT_EQ(lines.size(), 29u);
  const Json& coat = lines[27];
  // The label names the spec's coat count of 3.
  EXPECT_EQ(coat["name"], "Additional finish coat (spec: 3 coats)");
  EXPECT_EQ(coat["sec"], "Spec requirements");
  // Half the hours of the "2 coats" lines (walls 1.9647, ceilings 1.0224,
  // trim 0.666) and half the paint.
  EXPECT_NEAR(coat["hrs"].get<double>(), (1.9647 + 1.0224 + 0.666) / 2, 1e-9);
  // The product is half of the 212 that the bedroom's paint costs.
  EXPECT_EQ(coat["product"], 106);
  EXPECT_EQ(lines[28]["hrs"], 8);
  EXPECT_EQ(lines[28]["other"], 100);
}

TEST(EstimateRooms, JobLinesPriceWithEveryLaborFactor) {
  TradeConfig cfg = *configOf("paint");
  // With job lines on, the typed lines follow the config's 27 items, at 27 and 28.
  cfg.jobLines = true;
  const Json lines = {
      {{"desc", "Repair plaster"}, {"qty", 2}, {"h", 1.5}, {"m", 10}, {"note", std::string(800, 'n')}},
      {{"qty", 1}, {"h", 1}}};
  // The override on "28" raises the second typed line from its qty of 1 to 4.
  Json job = paintJob(Json::array(), {{"lines", lines}, {"overrides", {{"28", 4}}}});
  // The answers are replaced outright: heavy prep and a vacant home are the only labor factors.
  job["answers"] = {{"f_prep", "Heavy (lots of patching / glossy)"}, {"f_furn", "Vacant"}};
  const Json est = estimateRooms(job, cfg, roomDefaults(cfg), Json::object());
  const Json& a = est["lines"][27];
  EXPECT_EQ(a["name"], "Repair plaster");
  EXPECT_EQ(a["sec"], "Other work");
  EXPECT_EQ(a["custom"], true);
  // Quantity 2 × h 1.5, times 1.3 for heavy prep and 0.9 for the vacant answer.
  EXPECT_NEAR(a["hrs"].get<double>(), 2 * 1.5 * 1.3 * 0.9, 1e-12);
  EXPECT_EQ(a["other"], 20);  // no price factor, no material factor
  // The 800-character note is cut to 700.
  EXPECT_EQ(a["note"].get<std::string>().size(), 700u);
  const Json& b = est["lines"][28];
  // A line with no desc gets the name "Custom task" and the unit "each".
  EXPECT_EQ(b["name"], "Custom task");
  EXPECT_EQ(b["unit"], "each");
  EXPECT_EQ(b["qty"], 4);
  EXPECT_TRUE(est["hasWork"] == false);  // no floor painted and no cabinet work
}

TEST(EstimateRooms, BlankOrMalformedJobsStillPrice) {
  const Json junk[] = {
      nullptr,
      "text",
      {{"trade", "paint"}, {"rooms", "none"}, {"answers", Json::array()}, {"paints", 7}, {"overrides", 3}},
      {{"trade", "paint"},
       {"rooms", {nullptr, 4, {{"L", {{"x", 1}}}, {"W", Json::array()}, {"wallp", 5}}}},
       {"qmode", "Y"},
       {"takeoff", {1, {{"i", 1e300}}}}},
  };
  for (const Json& job : junk) {
    // T is a string and the settings hold wrong types; each job must still give three options with
    // a numeric price.
    const Json est = estimateRooms(job, *configOf("paint"), "junk", {{"labor", 5}, {"trades", 1}});
    EXPECT_EQ(est["options"].size(), 3u) << job;
    EXPECT_TRUE(est["options"][1]["price"].is_number()) << job;
  }
}

}  // namespace
}  // namespace qv::Trades
