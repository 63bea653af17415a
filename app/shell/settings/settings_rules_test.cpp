/*
 * Tests what set carries with a change beyond the typed value. The cases cover overtime mode,
 * trade switches and crews, contractor type, line lists, walk-away margins and per-day hours. It
 * also tests reset, resetGroup, adding and removing crews, and the tab list and descriptions.
 */
#include <gtest/gtest.h>

#include "foundation/record_field.h"
#include "foundation/refusal.h"
#include "records/settings.h"
#include "shell/settings/setting_paths.h"
#include "shell/settings/settings_form.h"

// What a change carries with it beyond the value typed.
namespace qv::SettingsForm {
namespace {

// Gives the Refusal's sentence, or "" when the call returns normally. Other exceptions pass
// through.
std::string refusal(const std::function<Json()>& call) {
  try {
    call();
  } catch (const Refusal& r) {
    return r.what();
  }
  return "";
}

// True when the crew's trades list holds the key.
bool hasTrade(const Json& crew, const std::string& key) {
  for (const Json& t : listOf(field(crew, "trades"))) {
    if (t == key) return true;
  }
  return false;
}

// Each of the three limits, set alone, turns the mode to custom with its note and keeps the typed
// 10. Choosing weekly afterwards recomputes the rule, and daily drops back to 0.
TEST(SettingsRules, TypingAnOvertimeLimitMakesTheRuleYourOwnAndChoosingAModeRecomputesIt) {
  for (const char* path : {"labor.ot.daily", "labor.ot.weekly", "labor.ot.dbl"}) {
    const Json s = set(Json::object(), path, 10);
    EXPECT_EQ(s["labor"]["ot"]["mode"], "custom") << path;
    EXPECT_EQ(s["labor"]["ot"]["note"], "Your own overtime limits.") << path;
    EXPECT_EQ(*valueAt(s, path), 10) << path;
  }
  const Json weekly = set(set(Json::object(), "labor.ot.daily", 10), "labor.ot.mode", "weekly");
  EXPECT_EQ(weekly["labor"]["ot"]["daily"], 0);
  EXPECT_EQ(weekly["labor"]["ot"]["note"], "Overtime after 40 hours a week.");
  // The state's rule follows the state typed.
  const Json california = set(Json::object(), "location.state", "CA");
  // Setting the state to CA sets labor.ot.dbl to 12.
  EXPECT_EQ(california["labor"]["ot"]["dbl"], 12);
}

// The saved record has exterior off, one crew with only paint, and a null exterior gap. Switching
// exterior on adds it to that crew's trades and sets the gap to 0.
TEST(SettingsRules, ATradeSwitchedOnGetsACrewAndAGap) {
  const Json saved = {
      {"tradesOn", {{"exterior", false}}},
      {"crews", Json::array({{{"id", "c1"}, {"name", "Main crew"}, {"trades", Json::array({"paint"})}}})},
      {"sched", {{"gaps", {{"exterior", nullptr}}}}}};
  const Json s = set(saved, "tradesOn.exterior", true);
  EXPECT_EQ(s["tradesOn"]["exterior"], true);
  EXPECT_TRUE(hasTrade(s["crews"][0], "exterior"));
  EXPECT_EQ(s["sched"]["gaps"]["exterior"], 0);
  // A trade a crew already has isn't given twice.
  EXPECT_EQ(set(s, "tradesOn.exterior", true)["crews"][0]["trades"].size(), 2u);
  // Switched off, the crew keeps it.
  EXPECT_TRUE(hasTrade(set(s, "tradesOn.exterior", false)["crews"][0], "exterior"));
}

// Tile has no engine, so switching it on is refused while switching it off is stored. Paint can be
// switched off.
TEST(SettingsRules, OnlyTradesWithAnEngineCanBeSwitchedOn) {
  EXPECT_EQ(refusal([] { return set(Json::object(), "tradesOn.tile", true); }),
            "That trade is coming in a later version.");
  EXPECT_EQ(set(Json::object(), "tradesOn.tile", false)["tradesOn"]["tile"], false);
  const Json general = set(Json::object(), "tradesOn.paint", false);
  EXPECT_EQ(general["tradesOn"]["paint"], false);
}

// general switches every trade on, and a first choice of specialty switches every one off. A later
// specialty choice keeps the trades as they were ticked.
TEST(SettingsRules, TheKindOfContractorSetsTheTrades) {
  const Json general = set(Json::object(), "contractorType", "general");
  for (const auto& [key, on] : general["tradesOn"].items()) EXPECT_EQ(on, true) << key;
  // A first choice of specialty clears the starting trades for the contractor to tick.
  const Json specialty = set(Json::object(), "contractorType", "specialty");
  for (const auto& [key, on] : specialty["tradesOn"].items()) EXPECT_EQ(on, false) << key;
  // Not the first choice: the trades ticked stay.
  const Json later = set(set(general, "tradesOn.paint", false), "contractorType", "specialty");
  EXPECT_EQ(later["tradesOn"]["exterior"], true);
  EXPECT_EQ(later["tradesOn"]["paint"], false);
}

// The text is split into lines, each one trimmed, and blank ones, including the lone "\r", are
// dropped.
TEST(SettingsRules, LinesAreStoredAsTheListOfTheirNonEmptyLines) {
  const Json s = set(Json::object(), "included", "  Drop cloths \n\n\r\nDaily clean-up\n");
  EXPECT_EQ(s["included"], Json::array({"Drop cloths", "Daily clean-up"}));
}

// A target of 0.2 pulls the walk-away margin down to 0.2, and a paint margin of 0.1 pulls paint's
// walk to 0.1. A target of 0.5 leaves the starting 0.28 alone.
TEST(SettingsRules, ATargetMarginKeepsTheWalkAwayMarginUnderIt) {
  const Json s = set(Json::object(), "profit.targetMargin", 0.2);
  EXPECT_EQ(s["profit"]["walkAwayMargin"], 0.2);
  const Json paint = set(Json::object(), "trades.paint.margin", 0.1);
  EXPECT_EQ(paint["trades"]["paint"]["walk"], 0.1);
  // A higher target leaves the walk-away margin where it was.
  EXPECT_EQ(set(Json::object(), "profit.targetMargin", 0.5)["profit"]["walkAwayMargin"], 0.28);
}

// The typed 400 is not kept. The line's h holds hours per unit, 0.02.
TEST(SettingsRules, APerDayFigureStoresHoursPerUnit) {
  const Json s = set(Json::object(), "trades.paint.items.0.perDay", 400);
  EXPECT_EQ(s["trades"]["paint"]["items"][0]["h"], 0.02);
}

// Four changed values are set. Resetting one field restores only the name. Resetting the rateBook
// group restores row 24, keeps all 27 rows, and leaves minPrice, which sits outside the group.
TEST(SettingsRules, ResetPutsAFieldOrAGroupBackAtItsStartingValues) {
  Json s = set(Json::object(), "rateBook.24.name", "Deck boxes");
  s = set(s, "rateBook.24.hrs", 1.5);
  s = set(s, "rateBook.24.mat", 20);
  s = set(s, "profit.minPrice", 5000);
  EXPECT_EQ(reset(s, "rateBook.24.name")["rateBook"][24]["name"], "Custom item 1 (rename)");
  const Json book = resetGroup(s, "exterior", "rateBook");
  EXPECT_EQ(book["rateBook"][24]["name"], "Custom item 1 (rename)");
  EXPECT_EQ(book["rateBook"][24]["hrs"], 0);
  EXPECT_EQ(book["rateBook"][24]["mat"], 0);
  EXPECT_EQ(book["rateBook"].size(), 27u);
  EXPECT_EQ(book["profit"]["minPrice"], 5000);
  // A per-day figure goes back through its line's hours.
  const Json perDay = set(Json::object(), "trades.paint.items.0.perDay", 400);
  // Resetting a per-day figure restores the line's starting h of 0.0059.
  EXPECT_EQ(reset(perDay, "trades.paint.items.0.perDay")["trades"]["paint"]["items"][0]["h"], 0.0059);
  EXPECT_EQ(refusal([&] { return resetGroup(s, "exterior", "nope"); }), "That group isn't on this tab.");
  EXPECT_EQ(refusal([&] { return reset(s, "version"); }), "That setting can't be changed here.");
}

// addCrew trims the name and starts the crew at 40, and set then changes its rate. The refusal
// table covers a blank name, duplicates, a period, a starting crew, an unknown crew, reset of an
// added crew, and a saved key with a period.
TEST(SettingsRules, CrewsAreAddedAndRemovedByName) {
  const Json s = addCrew(Json::object(), " Weekend crew ");
  EXPECT_EQ(s["labor"]["crewRates"]["Weekend crew"], 40);
  const Json rated = set(s, "labor.crewRates.Weekend crew", 52);
  EXPECT_EQ(rated["labor"]["crewRates"]["Weekend crew"], 52);
  EXPECT_FALSE(findField(removeCrew(rated, "Weekend crew")["labor"]["crewRates"], "Weekend crew"));

  const struct {
    std::function<Json()> call;
    const char* sentence;
  } refused[] = {
      {[] { return addCrew(Json::object(), "  "); }, "Type the crew's name."},
      {[] { return addCrew(Json::object(), "Primary sub crew"); }, "A crew by that name already exists."},
      {[&] { return addCrew(s, "Weekend crew"); }, "A crew by that name already exists."},
      {[] { return addCrew(Json::object(), "Crew 2.0"); }, "A crew's name can't contain a period."},
      {[] { return removeCrew(Json::object(), "Primary sub crew"); },
       "A starting crew can't be removed; change its rate instead."},
      {[] { return removeCrew(Json::object(), "Nobody"); }, "There is no crew by that name."},
      {[&] { return reset(rated, "labor.crewRates.Weekend crew"); },
       "That setting has no starting value to go back to."},
      {[] {
         // The saved key exists, but its path splits at the period, so no field matches and set
         // refuses.
         return set({{"labor", {{"crewRates", {{"Crew 2.0", 50}}}}}}, "labor.crewRates.Crew 2.0", 60);
       },
       "That setting can't be changed here."},
  };
  for (const auto& r : refused) EXPECT_EQ(refusal(r.call), r.sentence);
}

// By default there are five tabs. Switching exterior off leaves four, and an unknown tab key
// describes the general tab.
TEST(SettingsRules, TheTabsAreTheGeneralOnesThenEachPricedTradeSwitchedOnThenTheAccount) {
  const auto tab = [](const char* key, const char* label) { return Json{{"key", key}, {"label", label}}; };
  EXPECT_EQ(tabs(Json::object()), Json::array({tab("general", "General"), tab("company", "Your company"),
                                               tab("exterior", "Exterior painting"),
                                               tab("paint", "Interior paint"), tab("account", "Account")}));
  EXPECT_EQ(tabs({{"tradesOn", {{"exterior", false}}}}).size(), 4u);
  EXPECT_EQ(describe(Json::object(), "nope")["key"], "general");
  // Rows past the end of a shorter saved rate book read as the starting rows.
  const Json ext = describe({{"rateBook", Json::array({{{"hrs", 1}}})}}, "exterior");
  for (const Json& g : ext["groups"]) {
    if (g["key"] != "rateBook") continue;
    EXPECT_EQ(g["rows"][0]["fields"][2]["changed"], true);
    EXPECT_EQ(g["rows"][24]["fields"][0]["value"], "Custom item 1 (rename)");
    EXPECT_EQ(g["rows"][24]["fields"][0]["changed"], false);
  }
  // The general tab's margins list only the trades switched on.
  const Json d = describe({{"tradesOn", {{"paint", false}}}}, "general");
  for (const Json& g : d["groups"]) {
    if (g["key"] == "margins") {
      EXPECT_EQ(g["rows"].size(), 1u);
    }
  }
}

}  // namespace
}  // namespace qv::SettingsForm
