/*
 * Checks parseLength case by case, comparing the whole written record {v, err, shown} with
 * expected JSON text. The cases cover a feet field, an inch field, refusals with their advice, the
 * plan form with a hyphen between marks, curly and prime marks, and inputs that are not strings.
 * Each expected record follows the reader's order: plain forms first, then metric units, then
 * forms with feet and inch marks, then the two-number advice and the general refusal.
 */
#include "foundation/measure.h"

#include <gtest/gtest.h>

#include "foundation/json_text.h"

namespace qv {
namespace {

struct LengthCase {
  const char* text;
  const char* unit;
  const char* expected;  // the whole result as JSON
};

class ParseLength : public testing::TestWithParam<LengthCase> {};

TEST_P(ParseLength, GivesTheRecord) {
  const LengthCase& c = GetParam();
  // Comparing written text rather than values makes key order and number text part of the check,
  // as in 12 written without a fraction part.
  EXPECT_EQ(writeJson(Measure::parseLength(c.text, c.unit)), c.expected) << "text: " << c.text;
}

// In a feet field plain numbers keep shown null, while any form with marks, units or a fraction
// gets shown. "3.8m" is 3.8 / 0.3048 = 12.46719 ft, stored as 12.4672 and shown at two places as
// 12.47. "12' 6 1/2"" is 12 + 6.5 / 12 = 12.54167, stored as 12.5417, and "6 1/2 in" is 6.5 / 12 =
// 0.5417. "12-" has no inches, so none are added. "1,250" loses its grouping comma before reading.
INSTANTIATE_TEST_SUITE_P(
    FeetField, ParseLength,
    testing::Values(LengthCase{"12' 6\"", "ft", R"j({"v":12.5,"err":null,"shown":"= 12.5 ft"})j"},
                    LengthCase{"12.5", "ft", R"j({"v":12.5,"err":null,"shown":null})j"},
                    LengthCase{"12-6", "ft", R"j({"v":12.5,"err":null,"shown":"= 12.5 ft"})j"},
                    LengthCase{"150\"", "ft", R"j({"v":12.5,"err":null,"shown":"= 12.5 ft"})j"},
                    LengthCase{"381cm", "ft", R"j({"v":12.5,"err":null,"shown":"= 12.5 ft"})j"},
                    LengthCase{"3.8m", "ft", R"j({"v":12.4672,"err":null,"shown":"= 12.47 ft"})j"},
                    LengthCase{"12' 6 1/2\"", "ft", R"j({"v":12.5417,"err":null,"shown":"= 12.54 ft"})j"},
                    LengthCase{"12'6", "ft", R"j({"v":12.5,"err":null,"shown":"= 12.5 ft"})j"},
                    LengthCase{"12 ft 6 in", "ft", R"j({"v":12.5,"err":null,"shown":"= 12.5 ft"})j"},
                    LengthCase{"12 FT. 6 IN.", "ft", R"j({"v":12.5,"err":null,"shown":"= 12.5 ft"})j"},
                    LengthCase{"12 feet", "ft", R"j({"v":12,"err":null,"shown":"= 12 ft"})j"},
                    LengthCase{"1 foot 4 inches", "ft", R"j({"v":1.3333,"err":null,"shown":"= 1.33 ft"})j"},
                    LengthCase{"12'", "ft", R"j({"v":12,"err":null,"shown":"= 12 ft"})j"},
                    LengthCase{"12-", "ft", R"j({"v":12,"err":null,"shown":"= 12 ft"})j"},
                    LengthCase{"12-6 1/2", "ft", R"j({"v":12.5417,"err":null,"shown":"= 12.54 ft"})j"},
                    LengthCase{"12 6\"", "ft", R"j({"v":12.5,"err":null,"shown":"= 12.5 ft"})j"},
                    LengthCase{"12 6 in", "ft", R"j({"v":12.5,"err":null,"shown":"= 12.5 ft"})j"},
                    LengthCase{"12 1/2", "ft", R"j({"v":12.5,"err":null,"shown":"= 12.5 ft"})j"},
                    LengthCase{"1/2", "ft", R"j({"v":0.5,"err":null,"shown":"= 0.5 ft"})j"},
                    LengthCase{"6 1/2 in", "ft", R"j({"v":0.5417,"err":null,"shown":"= 0.54 ft"})j"},
                    LengthCase{"2 meters", "ft", R"j({"v":6.5617,"err":null,"shown":"= 6.56 ft"})j"},
                    LengthCase{"3048 mm", "ft", R"j({"v":10,"err":null,"shown":"= 10 ft"})j"},
                    LengthCase{".5", "ft", R"j({"v":0.5,"err":null,"shown":null})j"},
                    LengthCase{"12.", "ft", R"j({"v":12,"err":null,"shown":null})j"},
                    LengthCase{"150", "ft", R"j({"v":150,"err":null,"shown":null})j"},
                    LengthCase{"1,250", "ft", R"j({"v":1250,"err":null,"shown":null})j"},
                    LengthCase{"1,250.5", "ft", R"j({"v":1250.5,"err":null,"shown":null})j"},
                    LengthCase{"  12.5\t", "ft", R"j({"v":12.5,"err":null,"shown":null})j"},
                    LengthCase{"", "ft", R"j({"v":"","err":null,"shown":null})j"},
                    LengthCase{"   ", "ft", R"j({"v":"","err":null,"shown":null})j"}));

// In an inch field a plain number or fraction is already in inches, and feet are multiplied by 12:
// "3' 6"" is 3 × 12 + 6 = 42. "1m" is 1 / 0.0254 = 39.370 in, rounded to three places as 39.37.
// Refusals here carry the inch field's example text.
INSTANTIATE_TEST_SUITE_P(
    InchField, ParseLength,
    testing::Values(LengthCase{"3' 6\"", "in", R"j({"v":42,"err":null,"shown":"= 42 in"})j"},
                    LengthCase{"42", "in", R"j({"v":42,"err":null,"shown":null})j"},
                    LengthCase{"1/2", "in", R"j({"v":0.5,"err":null,"shown":"= 0.5 in"})j"},
                    LengthCase{"6 1/2", "in", R"j({"v":6.5,"err":null,"shown":"= 6.5 in"})j"},
                    LengthCase{"1m", "in", R"j({"v":39.37,"err":null,"shown":"= 39.37 in"})j"},
                    LengthCase{"12x6", "in",
                               R"j({"v":"","err":"Not a length: try 42 or 3' 6\"","shown":null})j"}));

// Each refusal leaves v as "". Two bare numbers get advice chosen by the second: 6 is under 12, so
// "12 6" suggests 12' 6" or 126; 13 is not, so "12 13" suggests a decimal. Inches typed with feet
// must be under 12, and the message rounds them to two places, 12.255 as 12.26. "1/0" and "0/0"
// give infinity and NaN and fail the finite check. "-5" and "12,6" match no form: a minus is no
// digit, and a comma with one digit after is not a grouping comma.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ParseLength,
    testing::Values(
        LengthCase{"12 6", "ft", R"j({"v":"","err":"Type 12' 6\" (or 126)","shown":null})j"},
        LengthCase{"12 13", "ft", R"j({"v":"","err":"Type one length, like 12.5","shown":null})j"},
        LengthCase{"12' 13\"", "ft",
                   R"j({"v":"","err":"Inches must be under 12 (or type 13\" alone)","shown":null})j"},
        LengthCase{"12-12.255", "ft",
                   R"j({"v":"","err":"Inches must be under 12 (or type 12.26\" alone)","shown":null})j"},
        LengthCase{"12x6", "ft", R"j({"v":"","err":"Not a length: try 12' 6\" or 12.5","shown":null})j"},
        LengthCase{"-5", "ft", R"j({"v":"","err":"Not a length: try 12' 6\" or 12.5","shown":null})j"},
        LengthCase{"1/0", "ft", R"j({"v":"","err":"Not a length","shown":null})j"},
        LengthCase{"0/0", "ft", R"j({"v":"","err":"Not a length","shown":null})j"},
        LengthCase{"12' 1/0\"", "ft", R"j({"v":"","err":"Not a length","shown":null})j"},
        LengthCase{"12,6", "ft", R"j({"v":"","err":"Not a length: try 12' 6\" or 12.5","shown":null})j"}));

// Plans write feet and inches with a hyphen between the marks.
INSTANTIATE_TEST_SUITE_P(
    PlanForm, ParseLength,
    testing::Values(
        LengthCase{"13'-6\"", "ft", R"j({"v":13.5,"err":null,"shown":"= 13.5 ft"})j"},
        LengthCase{"13'-6 1/2\"", "ft", R"j({"v":13.5417,"err":null,"shown":"= 13.54 ft"})j"},
        LengthCase{"13'-0\"", "ft", R"j({"v":13,"err":null,"shown":"= 13 ft"})j"},
        LengthCase{"13'-6", "ft", R"j({"v":13.5,"err":null,"shown":"= 13.5 ft"})j"},
        LengthCase{"13' - 6 1/2 in", "ft", R"j({"v":13.5417,"err":null,"shown":"= 13.54 ft"})j"},
        LengthCase{"13 ft-6 in", "ft", R"j({"v":13.5,"err":null,"shown":"= 13.5 ft"})j"},
        LengthCase{"0'-7 3/4\"", "ft", R"j({"v":0.6458,"err":null,"shown":"= 0.65 ft"})j"},
        LengthCase{"13\u2019-6\u201D", "ft", R"j({"v":13.5,"err":null,"shown":"= 13.5 ft"})j"},
        LengthCase{"3'-6\"", "in", R"j({"v":42,"err":null,"shown":"= 42 in"})j"},
        LengthCase{"3'-6 1/2\"", "in", R"j({"v":42.5,"err":null,"shown":"= 42.5 in"})j"},
        // Still refused, each with its advice.
        LengthCase{"13 6", "ft", R"j({"v":"","err":"Type 13' 6\" (or 136)","shown":null})j"},
        LengthCase{"13'-13\"", "ft",
                   R"j({"v":"","err":"Inches must be under 12 (or type 13\" alone)","shown":null})j"},
        LengthCase{"13'--6\"", "ft", R"j({"v":"","err":"Not a length: try 12' 6\" or 12.5","shown":null})j"},
        LengthCase{"13'-6'", "ft", R"j({"v":"","err":"Not a length: try 12' 6\" or 12.5","shown":null})j"},
        LengthCase{"-13'-6\"", "ft", R"j({"v":"","err":"Not a length: try 12' 6\" or 12.5","shown":null})j"},
        LengthCase{"13-'6\"", "ft", R"j({"v":"","err":"Not a length: try 12' 6\" or 12.5","shown":null})j"}));

// A phone keyboard's curly marks and other apostrophes read like straight ones.
INSTANTIATE_TEST_SUITE_P(
    TypedMarks, ParseLength,
    testing::Values(LengthCase{"12\u2019 6\u201D", "ft", R"j({"v":12.5,"err":null,"shown":"= 12.5 ft"})j"},
                    LengthCase{"12\u2032 6\u2033", "ft", R"j({"v":12.5,"err":null,"shown":"= 12.5 ft"})j"},
                    LengthCase{"12\u00B4 6\u201C", "ft", R"j({"v":12.5,"err":null,"shown":"= 12.5 ft"})j"},
                    LengthCase{"12` 6''", "ft", R"j({"v":12.5,"err":null,"shown":"= 12.5 ft"})j"},
                    LengthCase{"150''", "ft", R"j({"v":12.5,"err":null,"shown":"= 12.5 ft"})j"},
                    LengthCase{"12\u00A0ft\u2003 6", "ft",
                               R"j({"v":12.5,"err":null,"shown":"= 12.5 ft"})j"}));

TEST(ParseLengthInput, TakesAnyJsonValue) {
  // A null text reads as blank. A number reads through its own text, so 12.5 is a plain number
  // even with a null unit.
  EXPECT_EQ(writeJson(Measure::parseLength(nullptr, nullptr)), R"j({"v":"","err":null,"shown":null})j");
  EXPECT_EQ(writeJson(Measure::parseLength(12.5, nullptr)), R"j({"v":12.5,"err":null,"shown":null})j");
  // A list or record reads as a byte no form accepts, so it gets the feet field's general refusal.
  EXPECT_EQ(writeJson(Measure::parseLength(Json::array({1}), "ft")),
            R"j({"v":"","err":"Not a length: try 12' 6\" or 12.5","shown":null})j");
  // Anything but "in" is a feet field.
  EXPECT_EQ(Measure::parseLength("3' 6\"", "inches")["v"], 3.5);
}

TEST(ParseLengthInput, HugeDigitRunsAreNotALength) {
  // Four hundred nines skip the 15-digit path and go to the full decimal reader. The value lies
  // beyond a double's range and fails a finiteness check, so the answer is the bare message
  // without advice.
  EXPECT_EQ(Measure::parseLength(std::string(400, '9'), "ft")["err"], "Not a length");
  // About 1.1e199 feet stays finite through four-place rounding, which overflows only from about
  // 1e304, so the value is kept.
  EXPECT_GT(Measure::parseLength(std::string(200, '1') + "'", "ft")["v"].get<double>(), 1.1e199);
}

}  // namespace
}  // namespace qv
