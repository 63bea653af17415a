/*
 * Checks how Records::settingsFrom upgrades saved settings: rate-book items are matched by
 * position against the defaults, and factor options are merged into the default order.
 */
#include <gtest/gtest.h>

#include "foundation/json_text.h"
#include "pricing/rooms/trades.h"
#include "records/settings.h"

namespace qv::Trades {
namespace {

TEST(SettingsUpgrade, SavedRateBooksUpgradeByPosition) {
  // Fewer lines: the missing ones come from the defaults, saved rates stay.
  Json saved = {{"trades", {{"paint", {{"items", {{{"name", "Walls"}, {"h", 0.01}}}}}}}}};
  Json s = Records::settingsFrom(saved);
  // The defaults have 27 items, so the 26 missing ones are filled in.
  EXPECT_EQ(s["trades"]["paint"]["items"].size(), 27u);
  EXPECT_EQ(s["trades"]["paint"]["items"][0]["h"], 0.01);
  EXPECT_EQ(s["trades"]["paint"]["items"][26]["name"],
            "Cabinet staining / clear coat (per door / drawer front)");

  // More lines (a newer version saved them): kept, and ignored by pricing.
  Json longer = Records::defaultSettings()["trades"]["paint"]["items"];
  // A 28th item, one past the defaults.
  longer.push_back({{"name", "From a newer version"}, {"h", 5}});
  s = Records::settingsFrom({{"trades", {{"paint", {{"items", longer}}}}}});
  ASSERT_EQ(s["trades"]["paint"]["items"].size(), 28u);
  EXPECT_EQ(s["trades"]["paint"]["items"][27]["name"], "From a newer version");
  const Json est = estimate({{"trade", "paint"}}, s);
  // Pricing reads only the 27 configured lines, so the extra saved item yields no line.
  EXPECT_EQ(est["lines"].size(), 27u);
}

TEST(SettingsUpgrade, FactorOptionsMergeInTheDefaultOrder) {
  const Json saved = readJson(R"J({"trades": {"paint": {"factors": {
      "prep": [["Brutal", 1.6, 1.2], ["Normal (minor patching)", 1.05, 1]], "color": "junk"}}}})J")
                         .value.value();
  const Json s = Records::settingsFrom(saved);
  // Default options come first in default order, each taking a saved figure (Normal's 1.05); the
  // contractor's own "Brutal" follows.
  EXPECT_EQ(s["trades"]["paint"]["factors"]["prep"], Json({{"Light (good walls)", 0.9, 1},
                                                           {"Normal (minor patching)", 1.05, 1},
                                                           {"Heavy (lots of patching / glossy)", 1.3, 1.15},
                                                           {"Brutal", 1.6, 1.2}}));
  // A non-list value is replaced by the three default options.
  EXPECT_EQ(s["trades"]["paint"]["factors"]["color"].size(), 3u);
  // A complete saved list stays as saved, own options included.
  const Json kept = Records::settingsFrom(s);
  // Upgrading an already upgraded record changes nothing.
  EXPECT_EQ(kept["trades"]["paint"]["factors"], s["trades"]["paint"]["factors"]);
}

}  // namespace
}  // namespace qv::Trades
