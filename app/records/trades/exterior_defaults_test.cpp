/*
 * Checks the shipped exterior settings groups against fixed expectations. One test walks every
 * rate-book row in order and compares its stored hours exactly. The other checks the order of the
 * top-level group keys and a few values nested in labor, tiers and factors.
 */
#include "records/trades/exterior_defaults.h"

#include <gtest/gtest.h>

#include <string>

namespace qv::Engine {
namespace {

// Each stored value is book hours × CAL: one book hour gives 0.3204 (shut, carp, travel), two give
// 0.6408 (doors). Rows at 0 have no calibrated hours.
TEST(ExteriorDefaults, RateBookHoursAreCalibratedToFourDecimals) {
  // The stored column of the rate book: book hours × 0.3204, half up at 4 decimals.
  const struct {
    const char* key;
    double stored;
  } rows[] = {
      {"walls", 0.0144}, {"soffit", 0.0096}, {"fascia", 0.0128}, {"trim", 0.0112},   {"wtrim", 0.2403},
      {"shut", 0.3204},  {"doors", 0.6408},  {"gdoor", 0.9612},  {"gutter", 0.0096}, {"found", 0.0096},
      {"deck", 0.0096},  {"rail", 0.0481},   {"fence", 0.008},   {"wash", 0.0026},   {"lscr", 0.0048},
      {"hscr", 0.0112},  {"sprime", 0.0038}, {"fprime", 0.008},  {"caulk", 0.0038},  {"carp", 0.3204},
      {"carpmat", 0},    {"rrp", 1.9224},    {"lift", 0},        {"travel", 0.3204}, {"cust0", 0},
      {"cust1", 0},      {"cust2", 0},
  };
  const Json& book = defaultSettingsGroups()["rateBook"];
  // Stopping here on a size mismatch keeps the loop from indexing past the shorter list.
  ASSERT_EQ(book.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(book[i]["key"], rows[i].key);
    // The comparison is exact, so the stored numbers must already be rounded to four decimals. The
    // streamed key names the failing row.
    EXPECT_EQ(book[i]["hrs"], rows[i].stored) << rows[i].key;
  }
}

TEST(ExteriorDefaults, GroupsMergeIntoTheSettingsRecordAsTheyStand) {
  const Json& g = defaultSettingsGroups();
  std::string keys;
  // The expected string fixes the order in which items() yields the groups, and its trailing space
  // comes from appending one after every key.
  for (const auto& [k, v] : g.items()) keys += k + " ";
  EXPECT_EQ(keys, "labor costs profit proposal market factors tiers rateBook shoppingPrices terms included ");
  EXPECT_EQ(g["labor"]["ot"]["state"], "AK");
  EXPECT_EQ(g["tiers"][1]["name"], "Better");
  EXPECT_EQ(g["factors"]["season"][2], Json::array({"Late season (mid-Sep on)", 1.20, 1.00}));
}

}  // namespace
}  // namespace qv::Engine
