#include <gtest/gtest.h>

#include "pricing/rooms/trades.h"

namespace qv::Trades {
namespace {

// A room's pick names the paint's color once one is chosen; the starting
// reminder is no name, and shows greyed in an empty Color name box while the
// job keeps it.
TEST(PaintNames, PicksCarryTheColorOnceNamed) {
  const struct {
    Json color;
    const char* label;
    const char* boxValue;
    const char* placeholder;
  } cases[] = {
      {"To be selected", "P1", "", "To be selected"},
      {"Agreeable Gray", "P1 · Agreeable Gray", "Agreeable Gray", ""},
      {"  Alabaster ", "P1 · Alabaster", "  Alabaster ", ""},
      {"", "P1", "", ""},
      {"   ", "P1", "   ", ""},
      {nullptr, "P1", "", ""},
  };
  for (const auto& c : cases) {
    const Json names = paintNames({{"paints", {{{"color", c.color}}, {{"color", "Snow"}}}}});
    EXPECT_EQ(names["choices"][1]["label"], c.label) << c.color;
    EXPECT_EQ(names["choices"][1]["value"], "P1");
    EXPECT_EQ(names["colors"][0]["value"], c.boxValue) << c.color;
    EXPECT_EQ(names["colors"][0]["placeholder"], c.placeholder) << c.color;
  }
}

TEST(PaintNames, OnePickPerPaintAfterNotPainted) {
  const Json names = paintNames({{"paints", {Json::object(), {{"color", "Snow"}}}}});
  const Json choices = {{{"value", ""}, {"label", "Not painted"}},
                        {{"value", "P1"}, {"label", "P1"}},
                        {{"value", "P2"}, {"label", "P2 · Snow"}}};
  EXPECT_EQ(names["choices"], choices);
  EXPECT_EQ(paintNames(nullptr)["choices"].size(), 1u);
}

}  // namespace
}  // namespace qv::Trades
