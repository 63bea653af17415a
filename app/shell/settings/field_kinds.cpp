/*
 * Builds the field descriptions and number bounds that every settings tab is assembled from. The
 * three field makers all start from textField, which sets the kind to "text"; numberField and
 * choiceField then overwrite the kind and add a unit and bounds or a list of options. Each Bounds
 * maker fills min, max and a refusal sentence for each side through range, then sets whole,
 * aboveMin or belowMax where a limit itself must be refused. eachField lets a caller visit a
 * group's plain fields and table cells through one callback.
 */
#include "shell/settings/form_parts.h"

// What a setting of each meaning may hold. A figure the engines divide by
// must stay above 0; a share of the price the cost is divided by what is
// left of must stay under the whole price.
namespace qv::SettingsForm {
namespace {

// An absent limit (nullopt) leaves that side open; low is the sentence for missing the minimum and
// high the one for passing the maximum.
Bounds range(std::optional<double> min, std::optional<double> max, Sentence low, Sentence high) {
  Bounds b;
  b.min = min;
  b.max = max;
  b.low = low;
  b.high = high;
  return b;
}

}  // namespace

// Plain fields come first with a null row, then table cells row by row with their row, so the
// callback can tell a table cell from a plain field.
void eachField(const Group& g, const std::function<void(const Field&, const Row*)>& fn) {
  for (const Field& f : g.fields) fn(f, nullptr);
  for (const Row& r : g.rows) {
    for (const auto& f : r.fields) {
      // A cell that can't be edited holds no field and is skipped, so the callback never sees an
      // empty optional.
      if (f) fn(*f, &r);
    }
  }
}

// Only these four kind strings count as numbers; "text", "textarea", "chips" and "check" all
// return false.
bool isNumeric(const std::string& kind) {
  return kind == "num" || kind == "money" || kind == "pct" || kind == "perDay";
}

Field textField(std::string path, std::string label, std::string help, std::string used) {
  Field f;
  f.path = std::move(path);
  f.label = std::move(label);
  f.kind = "text";
  f.help = std::move(help);
  f.used = std::move(used);
  return f;
}

Field numberField(std::string path, std::string label, std::string kind, std::string unit, Bounds b,
                  std::string help, std::string used) {
  // Starting from textField fills path, label, help and used in one place; the "text" kind it sets
  // is replaced on the next line.
  Field f = textField(std::move(path), std::move(label), std::move(help), std::move(used));
  f.kind = std::move(kind);
  f.unit = std::move(unit);
  f.bounds = b;
  return f;
}

Field choiceField(std::string path, std::string label, std::string kind, Json options, std::string help,
                  std::string used) {
  Field f = textField(std::move(path), std::move(label), std::move(help), std::move(used));
  f.kind = std::move(kind);
  f.options = std::move(options);
  return f;
}

Bounds amount() {
  return range(0, std::nullopt, Sentence::settingAmountNegative, Sentence::settingNumber);
}

Bounds notNegative() {
  return range(0, std::nullopt, Sentence::settingNegative, Sentence::settingNumber);
}

Bounds share() {
  return range(0, 1, Sentence::settingShare, Sentence::settingShare);
}

Bounds shareBelowAll() {
  // belowMax refuses 1 itself: 0.99 passes, while 1 misses with settingShareBelowAll rather than
  // the plain share sentence.
  Bounds b = range(0, 1, Sentence::settingShare, Sentence::settingShareBelowAll);
  b.belowMax = true;
  return b;
}

Bounds margin() {
  // With belowMax, 0.9 is refused and 0.89 passes; a value under 0 misses with settingShare.
  Bounds b = range(0, 0.9, Sentence::settingShare, Sentence::settingMarginHigh);
  b.belowMax = true;
  return b;
}

Bounds multiplier() {
  return range(0, 5, Sentence::settingMultiplier, Sentence::settingMultiplier);
}

Bounds count() {
  Bounds b = range(0, std::nullopt, Sentence::settingNegative, Sentence::settingNumber);
  // Same open-ended range as notNegative, with the whole flag set so the number must also be
  // whole.
  b.whole = true;
  return b;
}

Bounds atLeastOne() {
  Bounds b = range(1, std::nullopt, Sentence::settingAtLeastOne, Sentence::settingNumber);
  b.whole = true;
  return b;
}

// A divisor short of a million, as the engines read one (`divisorOr`).
Bounds divisor() {
  // Both ends are refused: 0 misses with settingDivisorZero and 1e6 with settingTooLarge, while
  // 0.5 passes.
  Bounds b = range(0, 1e6, Sentence::settingDivisorZero, Sentence::settingTooLarge);
  b.aboveMin = true;
  b.belowMax = true;
  return b;
}

Bounds hoursPerDay() {
  return range(1, 24, Sentence::settingHoursPerDay, Sentence::settingHoursPerDay);
}

Bounds dayHours() {
  return range(0, 24, Sentence::settingDayHours, Sentence::settingDayHours);
}

Bounds weekHours() {
  return range(0, 168, Sentence::settingWeekHours, Sentence::settingWeekHours);
}

// A multiple of 1 or less reads as 1.5 (`Overtime::normalise`): refused
// rather than quietly replaced.
Bounds overtimeMultiple() {
  // aboveMin refuses 1 itself, so 1.01 passes; the upper end 5 is still allowed.
  Bounds b = range(1, 5, Sentence::settingOvertimeMultiple, Sentence::settingOvertimeMultiple);
  b.aboveMin = true;
  return b;
}

Bounds taxRate() {
  // Both ends are inclusive and one sentence covers either miss.
  return range(0, 0.25, Sentence::settingTaxRate, Sentence::settingTaxRate);
}

Bounds marginAdd() {
  return range(0, 0.5, Sentence::settingMarginAdd, Sentence::settingMarginAdd);
}

}  // namespace qv::SettingsForm
