/*
 * Turns a stored non-negative fractional length into feet-and-inches text rounded to sixteenths.
 * It reads that text back through parseLength and shows it only if it gives exactly the stored
 * number. Otherwise, and for whole, negative or non-finite numbers, the plain number text is
 * shown.
 */
#include "foundation/length_text.h"

#include <cmath>
#include <string>

#include "foundation/measure.h"
#include "foundation/number_text.h"
#include "foundation/record_field.h"

namespace qv::Measure {
namespace {

// Whole sixteenths as inches: 6, 6 1/2, 1/16.
std::string inchesText(double sixteenths) {
  const double whole = std::floor(sixteenths / 16);
  int numerator = static_cast<int>(sixteenths - whole * 16);
  int denominator = 16;
  // Halves both parts until the numerator is odd: 8/16 becomes 4/8, then 2/4, then 1/2.
  while (numerator != 0 && numerator % 2 == 0) {
    numerator /= 2;
    denominator /= 2;
  }
  if (numerator == 0) return numberText(whole);
  const std::string part = std::to_string(numerator) + "/" + std::to_string(denominator);
  return whole > 0 ? numberText(whole) + " " + part : part;
}

std::string feetAndInches(double length, bool inchField) {
  // For 13.5417 ft: 13.5417 × 192 = 2600.0064, which rounds to 2600 sixteenths. Floor(2600 / 192)
  // gives 13 feet, leaving 104 sixteenths, which is 6 1/2".
  const double sixteenths = std::round(length * (inchField ? 16 : 192));
  if (inchField) return inchesText(sixteenths) + "\"";
  const double feet = std::floor(sixteenths / 192);
  const std::string inches = inchesText(sixteenths - feet * 192) + "\"";
  return feet > 0 ? numberText(feet) + "' " + inches : inches;
}

}  // namespace

std::string lengthText(const Json& value, const Json& unit) {
  if (!value.is_number()) return printedText(value);
  const double x = value.get<double>();
  const std::string plain = numberText(x);
  if (!std::isfinite(x) || x < 0 || x == std::floor(x)) return plain;
  const std::string written = feetAndInches(x, unit == "in");
  const Json back = parseLength(written, unit);
  return back["v"].is_number() && back["v"].get<double>() == x ? written : plain;
}

}  // namespace qv::Measure
