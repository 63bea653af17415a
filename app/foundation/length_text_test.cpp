#include "foundation/length_text.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/measure.h"
#include "foundation/number_text.h"

namespace qv {
namespace {

struct ShownCase {
  Json value;
  const char* unit;
  const char* shown;
};

class LengthText : public testing::TestWithParam<ShownCase> {};

TEST_P(LengthText, ShowsTheStoredLength) {
  const ShownCase& c = GetParam();
  EXPECT_EQ(Measure::lengthText(c.value, c.unit), c.shown) << "value: " << c.value;
}

INSTANTIATE_TEST_SUITE_P(FeetField, LengthText,
                         testing::Values(ShownCase{13.5417, "ft", "13' 6 1/2\""},
                                         ShownCase{12.5, "ft", "12' 6\""},
                                         ShownCase{13.5052, "ft", "13' 6 1/16\""},
                                         ShownCase{11.9948, "ft", "11' 11 15/16\""},
                                         ShownCase{0.5, "ft", "6\""}, ShownCase{0.0052, "ft", "1/16\""},
                                         ShownCase{1.3333, "ft", "1' 4\""}, ShownCase{14, "ft", "14"},
                                         ShownCase{0, "ft", "0"}, ShownCase{1250, "ft", "1250"},
                                         // Between sixteenths (metric, decimals): the stored number.
                                         ShownCase{12.4672, "ft", "12.4672"}, ShownCase{12.47, "ft", "12.47"},
                                         ShownCase{12.46875, "ft", "12.46875"}));

INSTANTIATE_TEST_SUITE_P(InchField, LengthText,
                         testing::Values(ShownCase{6.5, "in", "6 1/2\""}, ShownCase{0.063, "in", "1/16\""},
                                         ShownCase{35.75, "in", "35 3/4\""}, ShownCase{42, "in", "42"},
                                         ShownCase{39.37, "in", "39.37"}));

INSTANTIATE_TEST_SUITE_P(NotALength, LengthText,
                         testing::Values(ShownCase{"", "ft", ""}, ShownCase{nullptr, "ft", ""},
                                         ShownCase{"12' 6\"", "ft", "12' 6\""},
                                         ShownCase{-2.5, "ft", "-2.5"}));

// Every length a field can store, shown and typed back, is stored again as
// the same number: every value of a few feet (all the inches and sixteenths)
// near zero and again where the feet take many digits.
TEST(LengthText, ReadsBackAsTheStoredNumber) {
  const struct {
    const char* unit;
    double from;
    double step;  // one rounding step of the stored value
  } runs[] = {{"ft", 0, 1e-4}, {"ft", 99997, 1e-4}, {"in", 0, 1e-3}, {"in", 99970, 1e-3}};
  for (const auto& run : runs) {
    for (int k = 0; k <= 30000; ++k) {
      const Json stored = Measure::parseLength(numberText(run.from + k * run.step), run.unit)["v"];
      const std::string shown = Measure::lengthText(stored, run.unit);
      ASSERT_EQ(Measure::parseLength(shown, run.unit)["v"], stored) << run.unit << " field shows " << shown;
    }
  }
}

// What a contractor types is stored, shown in feet and inches when that is
// what it is, and typed back to the same number.
TEST(LengthText, TypedLengthsComeBackInFeetAndInches) {
  const struct {
    const char* typed;
    const char* unit;
    const char* shown;
  } cases[] = {
      {"13'-6 1/2\"", "ft", "13' 6 1/2\""}, {"13'-6\"", "ft", "13' 6\""},     {"12-6", "ft", "12' 6\""},
      {"150\"", "ft", "12' 6\""},           {"3' 6 3/8\"", "in", "42 3/8\""}, {"3.8m", "ft", "12.4672"},
  };
  for (const auto& c : cases) {
    const Json stored = Measure::parseLength(c.typed, c.unit)["v"];
    EXPECT_EQ(Measure::lengthText(stored, c.unit), c.shown) << c.typed;
  }
}

}  // namespace
}  // namespace qv
