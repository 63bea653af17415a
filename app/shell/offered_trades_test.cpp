#include <gtest/gtest.h>

#include <string>

#include "records/settings.h"
#include "shell/shell.h"

namespace qv {
namespace {

// "key=on key=off ...".
std::string offered(const Json& settings) {
  std::string s;
  for (const Json& t : Shell::offeredTrades(settings)) {
    if (!s.empty()) s += ' ';
    s += t["key"].get<std::string>() + (t["on"] == true ? "=on" : "=off");
  }
  return s;
}

// Only trades that can be priced are offered, however many the settings
// switch on; the shipped settings start with each of them ticked.
TEST(OfferedTrades, OnlyTradesThatCanBePriced) {
  const struct {
    Json settings;
    const char* offered;
  } cases[] = {
      {Records::defaultSettings(), "exterior=on paint=on"},
      {{{"tradesOn", {{"exterior", false}, {"paint", true}, {"tile", true}, {"roof", true}}}},
       "exterior=off paint=on"},
      {nullptr, "exterior=off paint=off"},
  };
  for (const auto& c : cases) EXPECT_EQ(offered(c.settings), c.offered);
  const Json first = Shell::offeredTrades(nullptr)[0];
  EXPECT_EQ(first["name"], "Exterior painting");
  EXPECT_EQ(first["desc"], "Whole-house exterior repaints, side by side.");
}

}  // namespace
}  // namespace qv
