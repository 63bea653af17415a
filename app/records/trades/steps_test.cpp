/*
 * Pins the exact step keys and labels of every trade, compared as one space-joined "key=Label"
 * string so a mismatch prints the whole list. The first test walks every key of kTradeKeys plus
 * "simple" and fails for any trade without an expectation. Further tests check the relabelling for
 * a general-contractor job and the filtering done by stepsFor. A last test checks that each trade
 * configuration agrees with its outline.
 */
#include "records/trades/steps.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/json_text.h"
#include "records/trades/catalogue.h"
#include "records/trades/trade_keys.h"
#include "records/trades/trade_outline.h"

namespace qv {
namespace {

// "key=Label key=Label ...".
std::string stepsText(const Json& steps) {
  // Steps are joined with single spaces; an empty list gives an empty string.
  std::string s;
  for (const Json& st : steps) {
    if (!s.empty()) s += ' ';
    s += st["key"].get<std::string>() + "=" + st["label"].get<std::string>();
  }
  return s;
}

// The shared ending after proposal (or finishes) that every non-simple trade has once all features
// are built.
const std::string kTail =
    " jobpack=Job Pack field=Field invoice=Invoice changes=Change orders closeout=Close out";

// Expected text for a room trade; the finishes step goes between proposal and the tail only when a
// label is given, so roomTrade("Areas") for rough has none.
std::string roomTrade(const std::string& list, const std::string& finishes = "") {
  return "start=Customer job=Job questions rooms=" + list + " price=Price proposal=Proposal" +
         (finishes.empty() ? "" : " finishes=" + finishes) + kTail;
}

// Row-kind trades always keep a finish schedule, labelled Selections.
std::string rowTrade(const std::string& list) {
  return roomTrade(list, "Selections");
}

TEST(EveryStep, EachTradeHasItsOwnStepsAndLabels) {
  const std::map<std::string, std::string> expected = {
      {"exterior",
       "start=Customer walk=Walk around measure=Measure extras=Trim & extras prep=Prep & crew price=Price "
       "proposal=Proposal" +
           kTail},
      {"roof", rowTrade("Roof measurements")},
      {"siding", rowTrade("Walls & eaves")},
      {"paint",
       "start=Customer job=Job questions rooms=Rooms paints=Paint schedule price=Price proposal=Proposal" +
           kTail},
      {"tile", roomTrade("Rooms", "Finish schedule")},
      {"floor", roomTrade("Rooms", "Finish schedule")},
      {"drywall", roomTrade("Rooms", "Finish schedule")},
      {"bath",
       "start=Customer project=Project & room surfaces=Tile & surfaces fixtures=Fixtures & plumbing "
       "subs=Conditions & subs price=Price proposal=Proposal finishes=Finish schedule" +
           kTail},
      {"rough", roomTrade("Areas")},
      {"finish", roomTrade("Rooms", "Finish schedule")},
      {"ceil", rowTrade("Ceiling areas")},
      {"ctop", rowTrade("Tops")},
      {"eifs", rowTrade("EIFS walls")},
      {"div10", rowTrade("Lines")},
      {"glaz", rowTrade("Lines")},
      {"insul", rowTrade("Insulation, air sealing, firestopping & sound")},
      {"win", rowTrade("Windows & doors")},
      {"mason", rowTrade("Lines")},
      {"epoxy", rowTrade("Floor areas")},
      {"conc", rowTrade("Slabs, footings & steps")},
      {"land", rowTrade("Areas, walls & lawn")},
      {"deck", rowTrade("Decks, stairs, railings & fences")},
      {"quick", roomTrade("Tasks")},
      {"simple", "start=Customer items=Line items proposal=Estimate invoice=Invoice"},
  };
  // "simple" is not in kTradeKeys, so it is added here to be checked too.
  std::vector<std::string> trades(kTradeKeys.begin(), kTradeKeys.end());
  trades.push_back("simple");
  for (const std::string& trade : trades) {
    const auto it = expected.find(trade);
    // ADD_FAILURE rather than an assertion, so every trade lacking an expectation is reported in
    // one run.
    if (it == expected.end()) {
      ADD_FAILURE() << trade << " has no expected steps";
      continue;
    }
    // The job holds only its trade, so no gcq and no quickInvoice change the labels.
    EXPECT_EQ(stepsText(Shell::everyStep({{"trade", trade}})), it->second) << trade;
  }
}

TEST(EveryStep, AJobQuotedToAGeneralContractor) {
  // A non-empty gcq turns Proposal into Quote and Invoice into Pay applications; the finish step
  // keeps its Selections label.
  EXPECT_EQ(
      stepsText(Shell::everyStep({{"trade", "siding"}, {"gcq", {{"gc", "Acme"}}}})),
      "start=Customer job=Job questions rooms=Walls & eaves price=Price proposal=Quote finishes=Selections "
      "jobpack=Job Pack field=Field invoice=Pay applications changes=Change orders closeout=Close out");
}

// A job shows only the steps whose features are built: nothing to number
// or step through that would open on an empty screen.
TEST(StepsFor, ShowsOnlyStepsWhoseFeaturesAreBuilt) {
  // These expectations hold while, of the gated steps, only line items, invoices and change orders
  // are built; flipping any other Product flag changes them.
  const struct {
    Json job;
    const char* steps;
  } cases[] = {
      {{{"trade", "exterior"}},
       "start=Customer walk=Walk around measure=Measure extras=Trim & extras prep=Prep & crew price=Price "
       "proposal=Proposal invoice=Invoice changes=Change orders"},
      {{{"trade", "paint"}},
       "start=Customer job=Job questions rooms=Rooms paints=Paint schedule price=Price proposal=Proposal "
       "invoice=Invoice changes=Change orders"},
      {{{"trade", "paint"}, {"gcq", {{"gc", "Acme"}}}},
       "start=Customer job=Job questions rooms=Rooms paints=Paint schedule price=Price proposal=Quote "
       "invoice=Pay applications changes=Change orders"},
      {{{"trade", "tile"}},
       "start=Customer job=Job questions rooms=Rooms price=Price proposal=Proposal invoice=Invoice "
       "changes=Change orders"},
      {{{"trade", "simple"}}, "start=Customer items=Line items proposal=Estimate invoice=Invoice"},
      {{{"trade", "simple"}, {"quickInvoice", true}}, "start=Customer items=Line items invoice=Invoice"},
  };
  // The job is written out with each failure so the failing case can be told apart.
  for (const auto& c : cases) EXPECT_EQ(stepsText(Shell::stepsFor(c.job)), c.steps) << writeJson(c.job);
}

// A trade's configuration and its outline describe the same measuring list.
TEST(TradeOutline, AgreesWithEveryConfiguration) {
  // Every configuration must have an outline that matches it: rowsLabel against roomsLabel,
  // rowKinds against ext, and paintSchedule against paintSchedule.
  for (const auto& [key, cfg] : Trades::CONFIGS()) {
    const Trades::TradeOutline* outline = Trades::outlineOf(key);
    // ASSERT rather than EXPECT, because the checks below would dereference a null outline.
    ASSERT_TRUE(outline) << key;
    EXPECT_EQ(outline->rowsLabel, cfg.roomsLabel) << key;
    EXPECT_EQ(outline->rowKinds, cfg.ext) << key;
    EXPECT_EQ(outline->paintSchedule, cfg.paintSchedule) << key;
  }
}

}  // namespace
}  // namespace qv
