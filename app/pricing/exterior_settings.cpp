/*
 * Lays a company's saved settings over the shipped defaults. The constructor builds the overtime
 * rule, the rate book and the tiers once, taking the saved value and falling back to the default
 * key by key. value, num, factor and subCrewRates instead look up their groups on every call.
 * Rate-book rows and tiers keep pointers to their name, unit, description and warranty values
 * rather than copies.
 */
#include "pricing/exterior_settings.h"

#include "pricing/exterior_defaults.h"
#include "pricing/record_field.h"
#include "pricing/spreadsheet.h"

namespace qv::Engine {
namespace {

// A shared null that at and eachRow hand back by reference for places that have no row.
const Json kNull;

const Json& at(const Json& array, size_t i) {
  return array.is_array() && i < array.size() ? array[i] : kNull;
}

// A positional list (rate book, tiers): the saved rows, each completed from
// the default row at the same place, then any default rows the saved list
// is too short to have.
template <typename F>
void eachRow(const Json& saved, const Json& shipped, F&& row) {
  // An empty or non-array saved list counts as no saved rows, so every row comes from the
  // defaults.
  const size_t savedCount = saved.is_array() && !saved.empty() ? saved.size() : 0;
  const size_t count = std::max(savedCount, shipped.size());
  for (size_t i = 0; i < count; ++i) {
    const Json& s = i < savedCount ? saved[i] : kNull;
    const Json& d = at(shipped, i);
    // Rows past the shipped list have no default to fall back on. Rows past the saved list come
    // from the defaults alone.
    row([&](std::string_view key) -> const Json& { return pick(field(s, key), field(d, key)); });
  }
}

bool flag(const std::string& flags, size_t i) {
  // A position past the end of the flags text, or any character other than Y, reads as off.
  return i < flags.size() && flags[i] == 'Y';
}

}  // namespace

ExteriorSettings::ExteriorSettings(const Json& settings) : settings_(settings) {
  const Json& shipped = defaultSettingsGroups();

  otRule_ = field(field(shipped, "labor"), "ot");
  const Json& savedOt = field(field(settings, "labor"), "ot");
  if (savedOt.is_object()) {
    for (const auto& [key, v] : savedOt.items()) {
      // A blank saved entry keeps the shipped overtime value. Saved keys the defaults lack are
      // added.
      if (!blank(v)) otRule_[key] = v;
    }
  }

  eachRow(field(settings, "rateBook"), shipped["rateBook"], [&](auto get) {
    const std::string& flags = textOf(get("flags"));
    rateBook_.push_back({textOf(get("key")), &get("name"), &get("unit"), N(get("hrs")), N(get("mat")),
                         N(get("eqUnit")), N(get("eqJob")), flag(flags, 0), flag(flags, 1), flag(flags, 2),
                         flag(flags, 3), flag(flags, 4)});
  });

  eachRow(field(settings, "tiers"), shipped["tiers"], [&](auto get) {
    const Json& matMult = get("matMult");
    tiers_.push_back(
        {&get("name"), &get("desc"), &get("warranty"), blank(matMult) ? 1 : N(matMult), N(get("marginAdd"))});
  });
}

const Json& ExteriorSettings::value(std::string_view group, std::string_view key) const {
  return pick(field(field(settings_, group), key), field(field(defaultSettingsGroups(), group), key));
}

double ExteriorSettings::num(std::string_view group, std::string_view key) const {
  return N(value(group, key));
}

Factor ExteriorSettings::factor(std::string_view table, const Json& name) const {
  const Json& saved = field(field(settings_, "factors"), table);
  // A saved table with any rows replaces the shipped table whole; its rows are not merged.
  const Json& rows =
      saved.is_array() && !saved.empty() ? saved : field(field(defaultSettingsGroups(), "factors"), table);
  if (!name.is_string()) return {};
  for (const Json& row : rows) {
    // Rows match on their first column, and the second and third columns supply the factor's two
    // values.
    if (row.is_array() && !row.empty() && row[0] == name) return {N(at(row, 1)), N(at(row, 2))};
  }
  return {};
}

Json ExteriorSettings::subCrewRates() const {
  Json rates = field(field(defaultSettingsGroups(), "labor"), "crewRates");
  const Json& saved = field(field(settings_, "labor"), "crewRates");
  if (saved.is_object()) {
    // Saved rates override or add by name. Unlike the overtime rule, blank saved values are not
    // skipped.
    for (const auto& [name, rate] : saved.items()) rates[name] = N(rate);
  }
  return rates;
}

}  // namespace qv::Engine
