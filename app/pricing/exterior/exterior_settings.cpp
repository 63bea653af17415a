/*
 * Reads a settings record for the exterior engine and fills every blank value from the shipped
 * defaults. A table maps each group and key to an ExteriorFigures member and a reading rule. The
 * shipped figures, rate book and tiers are read once into function statics, and each
 * ExteriorSettings reads the saved values over them. Rate book and tier lists are completed row by
 * row by position through overlay. Rows hold pointers to Json values in the saved or shipped
 * records, so those records must outlive the settings object.
 */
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

// plain keeps any non-blank saved value, including 0, while divisor and share pass the shipped
// value to divisorOr or shareOr as their fallback.
enum class Reading { plain, divisor, share };
// kGroups is both the group count and the array size, and kGroupNames is indexed by Group, so the
// two must keep the same order.
enum Group { kLabor, kCosts, kProfit, kProposal, kMarket, kGroups };
constexpr const char* kGroupNames[kGroups] = {"labor", "costs", "profit", "proposal", "market"};

struct FigureAt {
  Group group;
  const char* key;
  double ExteriorFigures::*slot;
  Reading reading;
};

using F = ExteriorFigures;
// Each figure's shipped value is read from the same group and key that the saved settings use.
constexpr FigureAt kFigures[] = {
    {kLabor, "crewSize", &F::crewSize, Reading::divisor},
    {kLabor, "hoursPerDay", &F::hoursPerDay, Reading::divisor},
    {kLabor, "employeeWage", &F::employeeWage, Reading::plain},
    {kLabor, "payrollBurden", &F::payrollBurden, Reading::plain},
    {kLabor, "employeeFringe", &F::employeeFringe, Reading::plain},
    {kCosts, "baseEquipment", &F::baseEquipment, Reading::plain},
    {kCosts, "contingency", &F::contingency, Reading::plain},
    {kCosts, "overhead", &F::overhead, Reading::plain},
    {kCosts, "salesPct", &F::salesShare, Reading::share},
    {kProfit, "targetMargin", &F::targetMargin, Reading::share},
    {kProfit, "walkAwayMargin", &F::walkAwayMargin, Reading::share},
    {kProfit, "minPrice", &F::minPrice, Reading::plain},
    {kProfit, "minGrossProfit", &F::minGrossProfit, Reading::plain},
    {kProfit, "roundTo", &F::roundTo, Reading::plain},
    {kProfit, "gpPerCrewDay", &F::gpPerCrewDay, Reading::plain},
    {kProposal, "depositPct", &F::depositPct, Reading::plain},
    {kProposal, "depositCushion", &F::depositCushion, Reading::plain},
    {kProposal, "windowSf", &F::windowSf, Reading::plain},
    {kProposal, "doorSf", &F::doorSf, Reading::plain},
    {kProposal, "openingDeduction", &F::openingDeduction, Reading::plain},
    {kProposal, "weatherBuffer", &F::weatherBuffer, Reading::plain},
    {kMarket, "lowPerSf", &F::lowPerSf, Reading::plain},
    {kMarket, "highPerSf", &F::highPerSf, Reading::plain},
    {kMarket, "wallSfFloor", &F::wallSfFloor, Reading::plain},
};

const ExteriorFigures& shippedFigures() {
  // The lambda runs once, on first call, and later calls return the same object.
  static const ExteriorFigures shipped = [] {
    ExteriorFigures f;
    for (const FigureAt& at : kFigures) f.*at.slot = N(field(shippedGroup(kGroupNames[at.group]), at.key));
    return f;
  }();
  return shipped;
}

// Each group is found once, and each figure read once, instead of both
// being looked up by name wherever the engine uses them.
ExteriorFigures figuresOf(const Json& settings) {
  const ExteriorFigures& shipped = shippedFigures();
  const Json* groups[kGroups];
  // Each group is resolved once here, instead of once per figure.
  for (int g = 0; g < kGroups; ++g) groups[g] = &field(settings, kGroupNames[g]);
  ExteriorFigures f;
  for (const FigureAt& at : kFigures) {
    const Json& typed = field(*groups[at.group], at.key);
    const double starting = shipped.*at.slot;
    switch (at.reading) {
      case Reading::plain: f.*at.slot = blank(typed) ? starting : N(typed); break;
      case Reading::divisor: f.*at.slot = divisorOr(typed, starting); break;
      case Reading::share: f.*at.slot = shareOr(typed, starting); break;
    }
  }
  return f;
}

// Each typed field of a saved row over the row it starts from; a row is read
// in one pass, walked in place and its keys told apart by length first, since
// the whole rate book is read on every estimate.
void overlay(RateRow& r, const Json& saved) {
  using namespace std::string_view_literals;
  for (const auto& [name, v] : fieldsOf(saved)) {
    // A blank field leaves the value the row started with.
    if (blank(v)) continue;
    const std::string_view key = name;
    if (key == "key"sv) {
      r.key = textOf(v);
    } else if (key == "name"sv) {
      // The row keeps a pointer into the saved record rather than a copy of the text.
      r.name = &v;
    } else if (key == "unit"sv) {
      r.unit = &v;
    } else if (key == "hrs"sv) {
      r.hrs = N(v);
    } else if (key == "mat"sv) {
      r.mat = N(v);
    } else if (key == "eqUnit"sv) {
      r.eqUnit = N(v);
    } else if (key == "eqJob"sv) {
      r.eqJob = N(v);
    } else if (key == "flags"sv) {
      // Positions 0 to 4 are the H, P, A, S and C flags, and only 'Y' sets one. A non-blank flags
      // string sets all five, so "YN" turns on height only and clears the other four.
      const std::string& f = textOf(v);
      const auto flag = [&](size_t i) { return i < f.size() && f[i] == 'Y'; };
      r.height = flag(0), r.prep = flag(1), r.access = flag(2), r.substrate = flag(3), r.coating = flag(4);
    }
  }
}

void overlay(Tier& t, const Json& saved) {
  using namespace std::string_view_literals;
  for (const auto& [name, v] : fieldsOf(saved)) {
    if (blank(v)) continue;
    const std::string_view key = name;
    if (key == "name"sv) {
      t.name = &v;
    } else if (key == "desc"sv) {
      t.desc = &v;
    } else if (key == "warranty"sv) {
      t.warranty = &v;
    } else if (key == "matMult"sv) {
      t.matMult = N(v);
    } else if (key == "marginAdd"sv) {
      // Keys other than these five are ignored.
      t.marginAdd = N(v);
    }
  }
}

template <typename Row>
std::vector<Row> rowsOf(const Json& list) {
  // A list that is not an array gives no rows, and each row starts from default values before its
  // fields are overlaid.
  std::vector<Row> rows(list.is_array() ? list.size() : 0);
  for (size_t i = 0; i < rows.size(); ++i) overlay(rows[i], list[i]);
  return rows;
}

const std::vector<RateRow>& shippedBook() {
  // The shipped rate book is built once and shared by every settings object.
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
  // An empty or non-array saved list uses the whole shipped list and leaves own empty.
  if (!saved.is_array() || saved.empty()) return &shipped;
  own.reserve(std::max(saved.size(), shipped.size()));
  for (size_t i = 0; i < saved.size(); ++i) {
    // A saved row past the shipped list starts from default values. With 2 saved rows and 3
    // shipped, rows 0 and 1 are overlays and row 2 is shipped as is.
    own.push_back(i < shipped.size() ? shipped[i] : Row{});
    overlay(own.back(), saved[i]);
  }
  for (size_t i = saved.size(); i < shipped.size(); ++i) own.push_back(shipped[i]);
  return &own;
}

}  // namespace

// Members start in declaration order, so ownBook_ and ownTiers_ exist before completeList fills
// them and points rateBook_ and tiers_ at them.
ExteriorSettings::ExteriorSettings(const Json& settings)
    : settings_(settings),
      factors_(field(settings, "factors")),
      figures_(figuresOf(settings)),
      rateBook_(completeList(field(settings, "rateBook"), shippedBook(), ownBook_)),
      tiers_(completeList(field(settings, "tiers"), shippedTiers(), ownTiers_)) {
  const Json& shippedOt = field(shippedGroup("labor"), "ot");
  const Json& savedOt = field(field(settings, "labor"), "ot");
  RecordBuilder rule(5);
  // Each of the five overtime keys takes the saved value if pick prefers it, else the shipped one.
  for (const char* key : {"mode", "daily", "weekly", "dbl", "mult"}) {
    rule(key, pick(field(savedOt, key), field(shippedOt, key)));
  }
  otRule_ = rule.take();
}

const Json& ExteriorSettings::value(std::string_view group, std::string_view key) const noexcept {
  return pick(field(field(settings_, group), key), field(shippedGroup(group), key));
}

double ExteriorSettings::divisor(std::string_view group, std::string_view key) const noexcept {
  return divisorOr(field(field(settings_, group), key), N(field(shippedGroup(group), key)));
}

Factor ExteriorSettings::factor(std::string_view table, const Json& name) const noexcept {
  const Json& saved = field(factors_, table);
  // The saved table is used only when it is a non-empty array, so an emptied table reads as the
  // shipped one.
  const Json& rows = saved.is_array() && !saved.empty() ? saved : field(shippedGroup("factors"), table);
  // A name that is not a string gives the default factor of 1 and 1.
  if (!name.is_string()) return {};
  for (const Json& row : rows) {
    // The first row whose first cell equals the name wins, with cells 1 and 2 read as its labor
    // and material factors.
    if (itemAt(row, 0) == name) return {N(itemAt(row, 1)), N(itemAt(row, 2))};
  }
  return {};
}

Json ExteriorSettings::subCrewRates() const {
  // Starts from a copy of the shipped rates, and saved rates replace same-named ones or add new
  // crews.
  Json rates = field(shippedGroup("labor"), "crewRates");
  const Json& saved = field(field(settings_, "labor"), "crewRates");
  if (saved.is_object()) {
    for (const auto& [name, rate] : saved.items()) rates[name] = N(rate);
  }
  return rates;
}

}  // namespace qv::Engine
