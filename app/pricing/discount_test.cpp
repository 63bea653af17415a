/*
 * Tests that a typed discount is refused outside 0 to 1, and that a saved one is clamped into that
 * range.
 */
#include <gtest/gtest.h>

#include "pricing/price.h"

namespace qv {
namespace {

// Both ends, 0 and 1, are accepted, and blank text is no discount rather than a refusal.
TEST(Discount, IsAShareOfNoneToAllOfTheListPrice) {
  const struct {
    Json share;
    const char* refusal;
  } cases[] = {
      {"", ""},
      {0, ""},
      {0.25, ""},
      {1, ""},
      {1.5, "A discount is from 0% to 100%."},
      {-0.05, "A discount is from 0% to 100%."},
  };
  for (const auto& c : cases) EXPECT_EQ(Price::discountRefusal(c.share), c.refusal) << c.share;
}

// Text, null and blank all apply as 0; out-of-range numbers are held to the nearer end.
TEST(Discount, TheEnginesApplyASavedOneHeldToItsRange) {
  const struct {
    Json discount;
    double applied;
  } cases[] = {{0.25, 0.25}, {1.5, 1}, {-0.05, 0}, {"", 0}, {"abc", 0}, {nullptr, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(Price::discountOf({{"discount", c.discount}}), c.applied) << c.discount;
}

}  // namespace
}  // namespace qv
