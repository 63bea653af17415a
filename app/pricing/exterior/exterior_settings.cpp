#include "pricing/exterior/exterior_settings.h"

#include "foundation/record_builder.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/safe_divisor.h"
#include "records/trades/exterior_defaults.h"

namespace qv::Engine {
namespace {

const Json& shippedGroup(std::string_view group) {
  return field(defaultSettingsGroups(), group);
}

// Each typed field of a saved row over the row it starts from; a row is read
// in one pass, since the rate book is read on every estimate.
void overlay(RateRow& r, const Json& saved) {
  if (!saved.is_object()) return;
  for (const auto& [key, v] : saved.items()) {
    if (blank(v)) continue;
    if (key == "key") {
      r.key = textOf(v);
    } else if (key == "name") {
      r.name = &v;
    } else if (key == "unit") {
      r.unit = &v;
    } else if (key == "hrs") {
      r.hrs = N(v);
    } else if (key == "mat") {
      r.mat = N(v);
    } else if (key == "eqUnit") {
      r.eqUnit = N(v);
    } else if (key == "eqJob") {
      r.eqJob = N(v);
    } else if (key == "flags") {
      const std::string& f = textOf(v);
      const auto flag = [&](size_t i) { return i < f.size() && f[i] == 'Y'; };
      r.height = flag(0), r.prep = flag(1), r.access = flag(2), r.substrate = flag(3), r.coating = flag(4);
    }
  }
}

void overlay(Tier& t, const Json& saved) {
  if (!saved.is_object()) return;
  for (const auto& [key, v] : saved.items()) {
    if (blank(v)) continue;
    if (key == "name") {
      t.name = &v;
    } else if (key == "desc") {
      t.desc = &v;
    } else if (key == "warranty") {
      t.warranty = &v;
    } else if (key == "matMult") {
      t.matMult = N(v);
    } else if (key == "marginAdd") {
      t.marginAdd = N(v);
    }
  }
}

template <typename Row>
std::vector<Row> rowsOf(const Json& list) {
  std::vector<Row> rows(list.is_array() ? list.size() : 0);
  for (size_t i = 0; i < rows.size(); ++i) overlay(rows[i], list[i]);
  return rows;
}

const std::vector<RateRow>& shippedBook() {
  static const std::vector<RateRow> book = rowsOf<RateRow>(shippedGroup("rateBook"));
  return book;
}

const std::vector<Tier>& shippedTiers() {
  static const std::vector<Tier> tiers = rowsOf<Tier>(shippedGroup("tiers"));
  return tiers;
}

// A positional list (rate book, tiers): the saved rows, each completed from
// the shipped row at the same place, then any shipped rows the saved list is
// too short to have. Without a saved list, the shipped one as it stands.
template <typename Row>
const std::vector<Row>* completeList(const Json& saved, const std::vector<Row>& shipped,
                                     std::vector<Row>& own) {
  if (!saved.is_array() || saved.empty()) return &shipped;
  own.reserve(std::max(saved.size(), shipped.size()));
  for (size_t i = 0; i < saved.size(); ++i) {
    own.push_back(i < shipped.size() ? shipped[i] : Row{});
    overlay(own.back(), saved[i]);
  }
  for (size_t i = saved.size(); i < shipped.size(); ++i) own.push_back(shipped[i]);
  return &own;
}

}  // namespace

ExteriorSettings::ExteriorSettings(const Json& settings)
    : settings_(settings),
      rateBook_(completeList(field(settings, "rateBook"), shippedBook(), ownBook_)),
      tiers_(completeList(field(settings, "tiers"), shippedTiers(), ownTiers_)) {
  const Json& shippedOt = field(shippedGroup("labor"), "ot");
  const Json& savedOt = field(field(settings, "labor"), "ot");
  RecordBuilder rule(5);
  for (const char* key : {"mode", "daily", "weekly", "dbl", "mult"}) {
    rule(key, pick(field(savedOt, key), field(shippedOt, key)));
  }
  otRule_ = rule.take();
}

const Json& ExteriorSettings::value(std::string_view group, std::string_view key) const noexcept {
  return pick(field(field(settings_, group), key), field(shippedGroup(group), key));
}

double ExteriorSettings::num(std::string_view group, std::string_view key) const noexcept {
  return N(value(group, key));
}

double ExteriorSettings::divisor(std::string_view group, std::string_view key) const noexcept {
  return divisorOr(field(field(settings_, group), key), N(field(shippedGroup(group), key)));
}

double ExteriorSettings::share(std::string_view group, std::string_view key) const {
  return shareOr(field(field(settings_, group), key), N(field(shippedGroup(group), key)));
}

Factor ExteriorSettings::factor(std::string_view table, const Json& name) const noexcept {
  const Json& saved = field(field(settings_, "factors"), table);
  const Json& rows = saved.is_array() && !saved.empty() ? saved : field(shippedGroup("factors"), table);
  if (!name.is_string()) return {};
  for (const Json& row : rows) {
    if (itemAt(row, 0) == name) return {N(itemAt(row, 1)), N(itemAt(row, 2))};
  }
  return {};
}

Json ExteriorSettings::subCrewRates() const {
  Json rates = field(shippedGroup("labor"), "crewRates");
  const Json& saved = field(field(settings_, "labor"), "crewRates");
  if (saved.is_object()) {
    for (const auto& [name, rate] : saved.items()) rates[name] = N(rate);
  }
  return rates;
}

}  // namespace qv::Engine
