/*
 * Checks that the default settings carry the interior paint rate book, and that a factor option
 * not in the book prices at 1 for both labor and material.
 */
#include <gtest/gtest.h>

#include "pricing/rooms/trades.h"
#include "records/settings.h"

namespace qv::Trades {
namespace {

TEST(RoomDefaults, DefaultSettingsCarryTheInteriorPaintBook) {
  const Json s = Records::defaultSettings();
  const Json& T = s["trades"]["paint"];
  EXPECT_EQ(T["items"].size(), 27u);
  EXPECT_EQ(T["items"][9]["name"], "Paint (from Paint Schedule)");
  EXPECT_EQ(T["wages"]["burden"], 0.30);
  EXPECT_EQ(T["walk"], 0.25);
  EXPECT_EQ(T["paintDefaults"][3]["price"], 62);
  EXPECT_EQ(T["factors"]["furn"][0], Json({"Vacant", 0.9, 1}));
}

TEST(RoomDefaults, UnknownFactorOptionsPriceAtOne) {
  const Json job = {{"trade", "paint"},
                    {"rooms", {{{"name", "A"}, {"L", 10}, {"W", 10}, {"wallp", "P1"}}}},
                    {"answers", {{"f_prep", "Sandblasted"}}}};
  // With empty settings, the "Sandblasted" prep answer is kept as sel, and both its multipliers
  // are 1.
  const Json est = estimate(job, Json::object());
  EXPECT_EQ(est["f"][0], Json({{"key", "prep"}, {"sel", "Sandblasted"}, {"lab", 1}, {"mat", 1}}));
}

}  // namespace
}  // namespace qv::Trades
