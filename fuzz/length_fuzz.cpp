// Length entry reads whatever a contractor types into a feet or an inch
// field. Any text must give a well-formed answer; the two fields must agree
// on what the text means; and a length the field shows can be typed back.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/length_text.h"
#include "foundation/measure.h"
#include "foundation/number_text.h"
#include "fuzz_check.h"

namespace {

using qv::Json;

struct Field {
  const char* unit;
  std::string_view shownUnit;
};
constexpr Field kFeet{"ft", " ft"};
constexpr Field kInches{"in", " in"};

void checkAnswer(const std::string& text, const Json& r, const Field& field) {
  const std::string where = std::string(field.unit) + " field, text \"" + text + "\"";
  QV_FUZZ_CHECK(r.is_object() && r.size() == 3 && r.contains("v") && r.contains("err") && r.contains("shown"),
                "answer is not {v, err, shown}: " + where);
  const Json& v = r["v"];
  const Json& err = r["err"];
  const Json& shown = r["shown"];
  if (err.is_string()) {
    QV_FUZZ_CHECK(!err.get<std::string>().empty(), "empty message: " + where);
    QV_FUZZ_CHECK(v == "" && shown.is_null(), "a refused text has a value: " + where);
    return;
  }
  QV_FUZZ_CHECK(err.is_null(), "message of the wrong kind: " + where);
  if (v.is_string()) {
    QV_FUZZ_CHECK(v == "" && shown.is_null(), "a blank answer shows something: " + where);
    return;
  }
  QV_FUZZ_CHECK(v.is_number(), "value of the wrong kind: " + where);
  const double x = v.get<double>();
  QV_FUZZ_CHECK(std::isfinite(x) && x >= 0, "not a length: " + where);
  if (shown.is_null()) return;
  QV_FUZZ_CHECK(shown.is_string(), "shown of the wrong kind: " + where);
  const std::string s = shown.get<std::string>();
  QV_FUZZ_CHECK(s.starts_with("= ") && s.ends_with(field.shownUnit), "shown in the wrong unit: " + where);
}

// A value the field holds, written as the field shows numbers, must read
// back as the same plain number.
void checkTypedBack(const Json& r, const Field& field) {
  if (!r["v"].is_number()) return;
  const double x = r["v"].get<double>();
  // From 1e21 up a number is written with an exponent, which is no length.
  if (x >= 1e21) return;
  const std::string typed = qv::numberText(x);
  const Json back = qv::Measure::parseLength(typed, field.unit);
  QV_FUZZ_CHECK(back["err"].is_null() && back["shown"].is_null() && back["v"].is_number() &&
                    back["v"].get<double>() == x,
                std::string(field.unit) + " field does not read back " + typed);
}

// The field shows a stored length in feet and inches (13' 6 1/2"); typed
// back, that must store the same number.
void checkShownBack(const Json& r, const Field& field) {
  if (!r["v"].is_number() || r["v"].get<double>() >= 1e21) return;
  const std::string shown = qv::Measure::lengthText(r["v"], field.unit);
  const Json back = qv::Measure::parseLength(shown, field.unit);
  QV_FUZZ_CHECK(back["v"] == r["v"], std::string(field.unit) + " field does not read back " + shown);
}

bool nearlyEqual(double a, double b, double tolerance) {
  return std::fabs(a - b) <= tolerance + 1e-12 * std::fmax(std::fabs(a), std::fabs(b));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Json feet = qv::Measure::parseLength(text, kFeet.unit);
  const Json inches = qv::Measure::parseLength(text, kInches.unit);
  checkAnswer(text, feet, kFeet);
  checkAnswer(text, inches, kInches);
  checkTypedBack(feet, kFeet);
  checkTypedBack(inches, kInches);
  checkShownBack(feet, kFeet);
  checkShownBack(inches, kInches);

  const std::string where = "text \"" + text + "\"";
  const bool feetRefused = feet["err"].is_string();
  const bool inchesRefused = inches["err"].is_string();
  if (feetRefused != inchesRefused) {
    // Only size can part them: a length just under the largest double in
    // feet is past it in inches.
    const Json& kept = feetRefused ? inches : feet;
    const Json& refused = feetRefused ? feet : inches;
    QV_FUZZ_CHECK(
        refused["err"] == "Not a length" && kept["v"].is_number() && kept["v"].get<double>() > 1e300,
        "one field reads what the other refuses: " + where);
    return 0;
  }
  if (feetRefused) return 0;
  QV_FUZZ_CHECK(feet["v"].is_number() == inches["v"].is_number(), "only one field reads a length: " + where);
  QV_FUZZ_CHECK(feet["shown"].is_null() == inches["shown"].is_null(),
                "a plain number in one field only: " + where);
  if (!feet["v"].is_number()) return 0;
  const double f = feet["v"].get<double>();
  const double i = inches["v"].get<double>();
  // A plain number or fraction is in the field's own unit; anything with a
  // mark or a metric unit is the same length in both. Feet keep 4 decimals
  // and inches 3, which bounds the rounding.
  const bool sameAmount = nearlyEqual(i, f, 0.0006);
  const bool sameLength = nearlyEqual(i, f * 12, 0.0012);
  QV_FUZZ_CHECK(sameAmount || sameLength, "the fields disagree: " + where);
  if (feet["shown"].is_null()) QV_FUZZ_CHECK(sameAmount, "a plain number changed with the unit: " + where);
  return 0;
}
