/*
 * Builds a payment schedule for rough, finish and tile work from the names of lines with positive
 * qty. Every schedule is a 30% deposit, then middle milestones sharing 60%, then a final 10%.
 * rough and finish choose the middle milestones by case-sensitive name prefixes, and tile by
 * case-insensitive substrings. Each also sets the name of the last milestone. Any other trade, or
 * lines that are not an array, gives null.
 */
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "customer/billing.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/text.h"

namespace qv::Billing {
namespace {

using Prefixes = std::initializer_list<std::string_view>;

// The names of the lines the job actually has work on.
std::vector<std::string> workNames(const Json& lines) {
  std::vector<std::string> names;
  for (const Json& line : listOf(lines)) {
    // Lines with zero, negative or blank qty add no names.
    if (N(field(line, "qty")) > 0) names.push_back(textOf(field(line, "name")));
  }
  return names;
}

bool anyStarts(const std::vector<std::string>& names, Prefixes prefixes) {
  for (const std::string& n : names) {
    for (std::string_view p : prefixes) {
      // The match is case-sensitive; substr clamps, so a name shorter than the prefix simply
      // fails.
      if (std::string_view(n).substr(0, p.size()) == p) return true;
    }
  }
  return false;
}

bool anyContainsAnyCase(const std::vector<std::string>& names, Prefixes parts) {
  for (const std::string& n : names) {
    const std::string lower = asciiLower(n);
    for (std::string_view p : parts) {
      // Both the name and the part are lowercased per ASCII, so "Shower curbs" matches "shower
      // curbs".
      if (lower.find(asciiLower(p)) != std::string::npos) return true;
    }
  }
  return false;
}

std::string capitalised(std::string s) {
  // Only an ASCII lowercase first letter is raised.
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

std::string joined(std::string a, const std::string& b, const std::string& sep) {
  // An empty side is dropped along with the separator.
  if (a.empty()) return b;
  if (!b.empty()) a.append(sep).append(b);
  return a;
}

// The middle milestone names in order, plus the name of the final milestone.
struct Middle {
  Json names = Json::array();
  std::string last;
};

Middle rough(const std::vector<std::string>& names, bool permit) {
  Middle m;
  const bool demo = anyStarts(names, {"Demo", "Remove"});
  const bool concrete =
      anyStarts(names, {"Footing", "Foundation", "Slab", "Pier", "Plumbing trench", "CMU", "Excavation"});
  if (demo || concrete) {
    // Demo alone gives "Demo complete", and concrete alone gives "Concrete complete" after
    // capitalising. Both together give "Demo and concrete complete".
    m.names.push_back(
        capitalised(joined(demo ? "Demo" : "", concrete ? "concrete" : "", " and ")).append(" complete"));
  }
  if (anyStarts(names, {"Exterior wall", "Interior", "Basement furring", "Floor framing", "Ceiling joists",
                        "Rafters", "Roof trusses", "Deck framing", "Headers", "LVL", "Remove bearing",
                        "New opening", "Rough stair", "Sister", "Wall sheathing", "Roof sheathing",
                        "Window install", "Exterior door install"})) {
    m.names.push_back(permit ? "Framing complete (inspection passed if required)" : "Framing complete");
  }
  const bool insulation =
      anyStarts(names, {"Wall batts", "Sound batts", "Mineral wool", "Attic blown", "Ceiling batts",
                        "Rigid foam", "Continuous exterior", "Closed-cell"});
  // The last milestone mentions insulation when insulation lines exist, and the inspection only
  // when a permit applies.
  m.last = !insulation
               ? "Walk-through"
               : (permit ? "Insulation inspection & walk-through" : "Insulation complete & walk-through");
  return m;
}

Middle finish(const std::vector<std::string>& names) {
  Middle m;
  const bool cabinets = anyStarts(names, {"Base cabinets", "Wall cabinets", "Tall / pantry", "Vanity"});
  const bool casework =
      anyStarts(names, {"Floating counter / vanity / bench", "Wall panels (shop-built)",
                        "Fin or cladding panel", "Cabinets on a countertop", "Display bay", "Floating shelf",
                        "Panel box over equipment", "Bar top on a die wall", "Bar-top bracket",
                        "Foot rail at a bar", "Desk shell", "ADA wing at a desk"});
  const bool doors = anyStarts(names, {"Interior prehung door", "Door slab", "Bypass", "Pocket door",
                                       "Barn door", "Interior French", "Bifold"});
  if (cabinets || casework || doors) {
    // The name combines cabinets (or casework) with doors: "Cabinets & doors installed", or
    // "doors" alone, which becomes "Doors installed".
    const std::string first = cabinets ? "Cabinets" : (casework ? "Casework" : "");
    std::string text = joined(first, doors ? "doors" : "", " & ");
    if (!text.empty() && text[0] == 'd') text[0] = 'D';
    m.names.push_back(text + " installed");
  }
  // Trim lines take precedence; the "Work installed" milestone is added only when there is no
  // trim.
  if (anyStarts(names, {"Baseboard", "Crown", "Chair rail", "Door casing", "Window trim"})) {
    m.names.push_back("Trim installed");
  } else if (anyStarts(names, {"Wainscot", "Board & batten", "Shiplap", "Beadboard", "Coffered", "Stair",
                               "Built-in"})) {
    m.names.push_back("Work installed");
  }
  m.last = "Punch list & walk-through";
  return m;
}

Middle tile(const std::vector<std::string>& names) {
  const bool waterproofing = anyContainsAnyCase(
      names, {"shower pan", "Shower curbs", "Linear drain", "waterproof", "Crack isolation"});
  Middle m;
  m.names = {waterproofing ? "Prep and waterproofing complete" : "Prep complete", "Tile set"};
  m.last = "Grout, sealant & walk-through";
  return m;
}

}  // namespace

Json msForWork(const std::string& trade, const Json& lines, const Json& job) {
  if (!lines.is_array() || (trade != "rough" && trade != "finish" && trade != "tile")) return nullptr;
  const std::vector<std::string> names = workNames(lines);
  // A permit is assumed unless the answer is exactly "N"; a missing answer counts as a permit.
  const bool permit = field(field(job, "answers"), "permit") != "N";
  Middle m = trade == "rough" ? rough(names, permit) : trade == "finish" ? finish(names) : tile(names);
  // The fallback guarantees at least one middle milestone, so the division below never divides by
  // zero.
  if (m.names.empty()) m.names.push_back("Work in progress");
  Json out = Json::array({{{"name", "Deposit at signing"}, {"pct", 0.3}}});
  // The last middle milestone takes the remainder so the middle shares total 0.6. With 3 middles
  // each is 0.2. With 7 middles each is 0.09 and the last is 0.6 − 0.54 = 0.06.
  const double each = Engine::ROUND(0.6 / static_cast<double>(m.names.size()), 2);
  for (size_t i = 0; i < m.names.size(); ++i) {
    const bool lastMiddle = i + 1 == m.names.size();
    const double pct =
        lastMiddle ? Engine::ROUND(0.6 - each * static_cast<double>(m.names.size() - 1), 2) : each;
    out.push_back({{"name", m.names[i]}, {"pct", pct}});
  }
  // Deposit 0.3, middles 0.6 and final 0.1 together make 1.
  out.push_back({{"name", m.last}, {"pct", 0.1}});
  return out;
}

}  // namespace qv::Billing
