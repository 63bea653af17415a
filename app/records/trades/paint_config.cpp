/*
 * Defines the interior painting trade as a TradeConfig whose callbacks the engine calls. derive
 * turns each room's fields, read in the order of roomKeys(), into the figures of derived(). totals
 * sums those figures over the rooms and adds the paint schedule results. The item quantity
 * functions, overview, checks and tierDesc read those sums back through Ctx::num. The RoomKey and
 * Derived enums index the same arrays those lists describe, so the enum order and the list order
 * must move together. The specialty table feeds three places at once: the room inputs, the
 * per-room sums and the priced lines.
 */
#include <algorithm>
#include <iterator>
#include <string>

#include "foundation/format.h"
#include "foundation/record_builder.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "records/trades/catalogue.h"
#include "records/trades/room_text.h"

// Interior painting: walls, ceilings and trim room by room, with the paint
// bought from the job's paint schedule.
namespace qv::Trades {
namespace {

// Reads one saved room field as a number through field and N; show uses it for a room's floor and
// wall figures.
double n(const Json& room, const char* key) {
  return N(field(room, key));
}

// One row serves as a room question (question, section, unit), a per-room sum under key, and a
// priced line (line, unit, h, m, flags, e).
struct Specialty {
  const char* key;
  const char* question;
  const char* line;
  const char* section;
  const char* unit;
  double h, m;
  const char* flags;
  double e;
};

// The position of each row fixes its room key index, kSpecialty + k, so inserting a row mid-table
// shifts every later index.
const Specialty kSpecialties[] = {
    {"wallpaper", "Wallpaper removal (sf)", "Wallpaper removal", "Surface prep", "sf", 0.025, 0.05, "NYNNN",
     0},
    {"skim", "Skim coat / repair after wallpaper (sf)", "Skim coat after wallpaper removal", "Surface prep",
     "sf", 0.012, 0.12, "YNNNN", 0},
    {"fprime", "Full prime coat: smoke, odor or new drywall (sf)", "Full prime coat (stain / odor blocking)",
     "Surface prep", "sf", 0.004, 0.15, "YNYNN", 0},
    {"caulk", "Caulk trim gaps (LF)", "Caulking trim gaps", "Surface prep", "LF", 0.010, 0.08, "YNNNN", 0},
    {"stair", "Stairwell / two-story foyer walls (sf)", "Stairwell & two-story walls (high-work add)",
     "High work", "sf", 0.006, 0, "NNNNN", 0},
    {"scaffold", "Scaffold / baker staging rental (days)", "Scaffold / baker staging rental", "High work",
     "day", 0, 45, "NNNNN", 0},
    {"setups", "Scaffold setups and teardowns", "Scaffold setup & teardown", "High work", "setup", 2.0, 0,
     "NNNNN", 0},
    {"lift", "Lift rental (days)", "Lift rental (scissor / boom)", "High work", "day", 0, 300, "NNNNN", 150},
    {"cabstain", "Cabinet doors / drawer fronts to stain or clear coat (each)",
     "Cabinet staining / clear coat (per door / drawer front)", "Cabinets", "each", 1.4, 8, "NNNYN", 0},
};

// The room fields the trade reads, in the order of `roomKeys()`: the name,
// the four picks, the counts, then the specialties.
enum RoomKey : size_t { kName, kWallp, kAccp, kCeilp, kTrimp, kAccn, kDoors, kWins, kClosets, kSpecialty };
// The derived figures, in the order of `derived()`.
enum Derived : size_t { kWallP, kAccSf, kWallMain, kCeilP, kBaseLf, kDoorN, kWinN, kHigh, kUnpainted };

// This order must match RoomKey: nine fixed keys, then the nine specialties at kSpecialty onward,
// 18 in all, within RoomFigures::kMaxKeys of 32.
std::vector<std::string> roomKeys() {
  std::vector<std::string> keys = {"name", "wallp", "accp", "ceilp",  "trimp",
                                   "accn", "doors", "wins", "closets"};
  for (const Specialty& s : kSpecialties) keys.emplace_back(s.key);
  return keys;
}

// This order must match Derived; its nine entries fit within RoomFigures::kMaxDerived of 16.
std::vector<TradeConfig::Derived> derived() {
  return {{"wall_p"}, {"acc_sf"}, {"wall_main"}, {"ceil_p"},         {"base_lf"},
          {"door_n"}, {"win_n"},  {"high"},      {"unpainted", true}};
}

// A room has a size and nothing picked or set to paint in it.
bool paintsNothing(const RoomFigures& room) {
  // Any of the four paint picks being set means the room paints something. Accent, door, window
  // and closet counts alone do not.
  for (const size_t k : {kWallp, kAccp, kCeilp, kTrimp}) {
    if (room.picked(k)) return false;
  }
  // A positive quantity in any specialty also counts as work, even with no paint picked.
  for (size_t k = 0; k < std::size(kSpecialties); ++k) {
    if (room.num(kSpecialty + k) > 0) return false;
  }
  return true;
}

// Example with WALL 576 sf, 1 door, 3 windows and one accent wall: wallP = 576 − 21 − 45 = 510.
// accSf = min(510, 127.5) = 127.5, leaving wall_main 382.5. With PER 64 and trim picked, base_lf =
// 64 − 3 = 61.
void derive(RoomFigures& room) {
  const double doors = room.num(kDoors), wins = room.num(kWins);
  // Each door removes 21 sf and each window 15 sf of wall area. The result is clamped at 0, so
  // openings larger than the wall cannot give negative area.
  const double wallP = room.picked(kWallp) ? std::max(0.0, room.WALL - doors * 21 - wins * 15) : 0;
  // Each accent wall is a quarter of the painted wall area, capped at the whole wall: 5 accent
  // walls give min(wallP, 1.25·wallP) = wallP.
  const double accSf = room.picked(kAccp) && wallP > 0 ? std::min(wallP, wallP / 4 * room.num(kAccn)) : 0;
  const bool trim = room.picked(kTrimp);
  const double ceilP = room.picked(kCeilp) ? room.FL : 0;
  double* out = room.out.data();
  out[kWallP] = wallP;
  out[kAccSf] = accSf;
  out[kWallMain] = wallP - accSf;
  out[kCeilP] = ceilP;
  // Each door removes 3 LF of baseboard from the perimeter, floored at 0. Door and window counts
  // only reach the totals when trim is picked.
  out[kBaseLf] = trim ? std::max(0.0, room.PER - doors * 3) : 0;
  out[kDoorN] = trim ? doors : 0;
  out[kWinN] = trim ? wins : 0;
  // Only rooms taller than 9.5 ft add their walls and ceiling to the high-work figure; a 9 ft room
  // adds 0.
  out[kHigh] = room.H > 9.5 ? wallP + ceilP : 0;
  // A sized room with nothing to paint is reported, and priced as no room.
  out[kUnpainted] = room.L > 0 && room.W > 0 && paintsNothing(room);
}

// Rooms are counted only when named and not flagged unpainted. Floor area comes from rooms with
// walls or ceiling picked. Each specialty total is the room quantities plus the job-level answer
// of the same key.
Json totals(const Ctx& c) {
  constexpr size_t kSpecialtyCount = std::size(kSpecialties);
  double wallP = 0, ceilP = 0, base = 0, doors = 0, wins = 0, high = 0;
  double specialty[kSpecialtyCount] = {};
  double rooms = 0, floor = 0, closets = 0, accents = 0;
  for (const RoomFigures& r : c.rooms) {
    const bool counted = r.out[kUnpainted] == 0;
    if (r.picked(kName) && counted) ++rooms;
    if (r.picked(kWallp) || r.picked(kCeilp)) floor += r.FL;
    if (counted) closets += r.num(kClosets);
    // An accent count is ignored unless accent area came out positive, so accent walls with no
    // accent paint or no wall area add nothing.
    if (r.out[kAccSf] > 0) accents += r.num(kAccn);
    wallP += r.out[kWallP];
    ceilP += r.out[kCeilP];
    base += r.out[kBaseLf];
    doors += r.out[kDoorN];
    wins += r.out[kWinN];
    high += r.out[kHigh];
    for (size_t k = 0; k < kSpecialtyCount; ++k) specialty[k] += r.num(kSpecialty + k);
  }
  // The paint schedule's used, gal and cost results feed the paint count, the extra-colors line,
  // paint_cost and the paint line.
  const double paints = N(field(c.ps, "used"));
  // 14 matches the fixed keys written below; one more is added per specialty.
  RecordBuilder q(14 + kSpecialtyCount);
  q("rooms", rooms)("floor_p", floor)("wall_p", wallP)("ceil_p", ceilP)("paint_sf", wallP + ceilP)(
      "base", base)("doors", doors)("wins", wins)("closets", closets)("accents", accents)("high", high)(
      "paints", paints)("extra", std::max(0.0, paints - N(c.wv("incl"))))("paint_cost",
                                                                          N(field(c.ps, "cost")));
  for (size_t k = 0; k < kSpecialtyCount; ++k)
    q(kSpecialties[k].key, specialty[k] + N(c.wv(kSpecialties[k].key)));
  return q.take();
}

// The lambda keeps the pointer, not a copy, so key must outlive it. Every caller here passes a
// string literal or a kSpecialties key.
CtxNumber total(const char* key) {
  return [key](const Ctx& c) { return c.num(key); };
}

Item line(const char* name, const char* unit, double h, double m, const char* flags, const char* key,
          CtxNumber q) {
  Item it;
  it.name = name;
  it.unit = unit;
  it.h = h;
  it.m = m;
  it.flags = flags;
  it.key = key;
  it.q = std::move(q);
  return it;
}

// Line quantities come from totals or answers. Three lines share the key rooms: masking, furniture
// and lead-safe setup. The specialty lines go last, each tagged with its section and spec.
std::vector<Item> items() {
  std::vector<Item> v;
  v.push_back(line("Walls: 2 coats", "sf", 0.0059, 0.04, "YYYNN", "wall_p", total("wall_p")));
  v.push_back(line("Ceilings: 2 coats", "sf", 0.0071, 0.03, "YYYNN", "ceil_p", total("ceil_p")));
  v.push_back(
      line("High walls / ceilings over 9.5 ft (add)", "sf", 0.004, 0, "NNNNN", "high", total("high")));
  v.push_back(line("Baseboard & trim: 2 coats", "LF", 0.0148, 0.02, "YYYNN", "base", total("base")));
  v.push_back(line("Doors & frames (both sides)", "each", 0.591, 2, "YYYNN", "doors", total("doors")));
  v.push_back(line("Window trim", "each", 0.3546, 1, "YYYNN", "wins", total("wins")));
  v.push_back(line("Closets (walls, shelf, door)", "each", 0.591, 8, "YNYYN", "closets", total("closets")));
  v.push_back(line("Accent walls (extra cut lines)", "each", 0.75, 0, "NNNNN", "accents", total("accents")));
  v.push_back(line("Extra paint colors / sheens (beyond included)", "each", 1.0, 8, "NNNNN", "extra",
                   total("extra")));
  Item paint = line("Paint (from Paint Schedule)", "gal", 0, 0, "NNNYN", "paint",
                    [](const Ctx& c) { return N(field(c.ps, "gal")); });
  paint.paintLine = true;
  v.push_back(std::move(paint));
  v.push_back(line("Spot priming / stain blocking", "sf", 0.006, 0.12, "YNNNN", "spot",
                   [](const Ctx& c) { return Engine::ROUND(c.num("paint_sf") * N(c.wv("spotpct"))); }));
  v.push_back(line("Drywall patches", "each", 0.5, 3, "NNNNN", "patches",
                   [](const Ctx& c) { return N(c.wv("patches")); }));
  v.push_back(line("Masking & floor protection", "room", 0.75, 6, "NYNNN", "rooms", total("rooms")));
  v.push_back(line("Move & cover furniture", "room", 0.5, 0, "NYNNN", "rooms",
                   [](const Ctx& c) { return c.wv("f_furn") == "Vacant" ? 0 : c.num("rooms"); }));
  v.push_back(line("Cabinet painting (per door / drawer front)", "each", 1.2, 6, "NNYYN", "cabs",
                   [](const Ctx& c) { return N(c.wv("cabs")); }));
  v.push_back(line("Lead-safe (RRP) setup", "room", 1.0, 15, "NNNNN", "rooms",
                   [](const Ctx& c) { return c.year > 0 && c.year < 1978 ? c.num("rooms") : 0; }));
  for (const char* name : {"Custom item 1 (rename)", "Custom item 2 (rename)"}) {
    // Custom lines carry no key and no quantity function.
    Item custom = line(name, "each", 0, 0, "NNNNN", "", nullptr);
    custom.note = "Your own line";
    v.push_back(std::move(custom));
  }
  for (const Specialty& s : kSpecialties) {
    Item it = line(s.line, s.unit, s.h, s.m, s.flags, s.key, total(s.key));
    it.sec = s.section;
    it.e = s.e;
    it.spec = true;
    v.push_back(std::move(it));
  }
  return v;
}

// The fixed inputs follow the same order as the fixed room keys, minus name. Picks use kind pid
// and counts num, and each specialty becomes a num question carrying its section and unit.
std::vector<RoomInput> roomInputs() {
  const auto input = [](const char* key, const char* label, const char* kind, bool main, const char* hint) {
    RoomInput r;
    r.key = key;
    r.label = label;
    r.kind = kind;
    r.main = main;
    r.hint = hint;
    return r;
  };
  std::vector<RoomInput> v = {
      input("wallp", "Wall paint", "pid", true, ""),
      input("accp", "Accent paint", "pid", false, ""),
      input("ceilp", "Ceiling paint", "pid", true, ""),
      input("trimp", "Trim & door paint", "pid", true, ""),
      input("accn", "Accent walls", "num", false,
            "Each accent wall is figured as 1/4 of the room's wall area"),
      input("doors", "Doors", "num", true, ""),
      input("wins", "Windows with trim", "num", true, ""),
      input("closets", "Closets", "num", false, ""),
  };
  for (const Specialty& s : kSpecialties) {
    RoomInput r = input(s.key, s.question, "num", false, "");
    r.spec = true;
    r.section = s.section;
    r.unit = s.unit;
    v.push_back(std::move(r));
  }
  return v;
}

// The singular word is used only when x is exactly 1; 2.5 takes the plural.
std::string countOf(double x, const char* one, const char* many) {
  return Format::number(x, 2) + " " + (x == 1 ? one : many);
}

std::string fronts(double x, const char* done) {
  return (x == 1 ? std::string("1 cabinet door / drawer front")
                 : Format::number(x, 2) + " cabinet doors / drawer fronts") +
         done;
}

// Builds one summary sentence from the totals. A cabinets-only job without rooms or surfaces gets
// a separate "Cabinet finishing" sentence instead.
std::string overview(const Ctx& c) {
  double named = 0, listed = 0;
  for (const RoomFigures& r : c.rooms) {
    const bool hasName = r.picked(kName);
    named += hasName;
    // A room counts here if it has a name or either size, so unpainted and unnamed rooms are
    // included, unlike the count in totals.
    listed += hasName || r.L > 0 || r.W > 0;
  }
  const double rooms = std::max(named, listed);
  const double wall = c.num("wall_p"), ceil = c.num("ceil_p"), base = c.num("base");
  const double doors = c.num("doors"), wins = c.num("wins");
  const double painted = N(c.wv("cabs")), stained = c.num("cabstain");
  std::vector<std::string> parts;
  if (wall > 0) parts.push_back("about " + Format::number(Engine::ROUND(wall), 0) + " sf of walls");
  if (ceil > 0)
    parts.push_back((wall > 0 ? "" : "about ") + Format::number(Engine::ROUND(ceil), 0) + " sf of ceilings");
  if (base > 0) parts.push_back(Format::number(Engine::ROUND(base), 0) + " LF of trim");
  if (doors > 0) parts.push_back(countOf(doors, "door", "doors"));
  if (wins > 0) parts.push_back(countOf(wins, "window", "windows"));
  std::vector<std::string> cabinets;
  // Cabinet fronts join the main sentence only when some are stained; painted fronts are listed
  // before stained ones.
  if (stained > 0) {
    if (painted > 0) cabinets.push_back(fronts(painted, " painted"));
    cabinets.push_back(fronts(stained, " stained or clear coated"));
  }
  if (rooms == 0 && parts.empty() && (painted > 0 || stained > 0)) {
    std::vector<std::string> all;
    if (painted > 0) all.push_back(fronts(painted, " painted"));
    if (stained > 0) all.push_back(fronts(stained, " stained or clear coated"));
    return "Cabinet finishing: " + joinAnd(all) + ".";
  }
  for (std::string& p : cabinets) parts.push_back(std::move(p));
  std::string out = "Interior painting of " + countOf(rooms, "room", "rooms");
  if (!parts.empty()) out += ": " + joinAnd(parts);
  const double paints = c.num("paints");
  // Three paints append ", using 3 paint colors / sheens (see the paint schedule below)".
  if (paints > 0) {
    out += ", using " +
           (paints == 1 ? std::string("1 paint color / sheen")
                        : Format::number(paints, 0) + " paint colors / sheens") +
           " (see the paint schedule below)";
  }
  return out + ".";
}

// Produces three checks in order: build year, paint prices and paint count. Each carries a label,
// a value, a kind, a status and a note.
std::vector<Check> checks(const Ctx& c) {
  std::vector<Check> out;
  const bool lead = c.year > 0 && c.year < 1978;
  out.push_back(
      {"Pre-1978 home: lead-safe practices", c.year, "year", lead ? "INFO" : "OK",
       "Pre-1978: the lead-safe line is auto-added. You must be an EPA RRP certified firm to sand or "
       "scrape"});
  const Json& missing = field(c.ps, "missing");
  const Json& defaulted = field(c.ps, "defaulted");
  // A missing or defaulted entry that is not an array counts as zero.
  const double nMissing = missing.is_array() ? static_cast<double>(missing.size()) : 0;
  const double nDefault = defaulted.is_array() ? static_cast<double>(defaulted.size()) : 0;
  // Status rule: CHECK if any paint lacks a price; otherwise INFO if any fell back to the default
  // $/gal; otherwise OK.
  out.push_back({"Every paint used has a $ / gallon", nMissing, "num",
                 nMissing > 0   ? "CHECK"
                 : nDefault > 0 ? "INFO"
                                : "OK",
                 nDefault > 0
                     ? "INFO = " + Format::number(nDefault, 0) + " paint" + (nDefault == 1 ? "" : "s") +
                           " priced at your default $/gal. Type your store price if it's different"
                     : "Enter a store price for every paint assigned to a room"});
  const double paints = c.num("paints");
  // The note says the extra setup time is already priced because the "extra" total feeds its own
  // line.
  out.push_back({"Paints on this job", paints, "num", paints > N(c.wv("incl")) ? "INFO" : "OK",
                 "INFO = more paints than included; extra setup time is already priced in"});
  return out;
}

// Five shipped schedule rows. Each covers 350 and takes 2 coats; only use, product, sheen and
// price differ.
Json paintDefaults() {
  const auto paint = [](const char* use, const char* product, const char* sheen, double price) {
    return Json{{"use", use},     {"product", product}, {"sheen", sheen},
                {"price", price}, {"coverage", 350},    {"coats", 2}};
  };
  return Json::array({paint("Walls", "Premium interior acrylic", "Eggshell", 55),
                      paint("Accent walls", "Premium interior acrylic", "Eggshell", 55),
                      paint("Ceilings", "Interior ceiling paint", "Flat", 40),
                      paint("Trim & doors", "Interior acrylic enamel", "Semi-gloss", 62),
                      paint("Baths & kitchens", "Premium interior acrylic", "Satin", 58)});
}

// The lambda always writes blank accent fields, so the accent wall is set afterwards on the first
// room alone.
Json sampleRooms() {
  const auto room = [](const char* name, double L, double W, double H, const char* wall, const char* ceil,
                       const char* trim, double doors, double wins, double closets) {
    return Json{{"name", name},  {"L", L},         {"W", W},        {"H", H},
                {"wallp", wall}, {"accp", ""},     {"ceilp", ceil}, {"trimp", trim},
                {"accn", ""},    {"doors", doors}, {"wins", wins},  {"closets", closets}};
  };
  Json rooms = Json::array({room("Living room", 18, 14, 9, "P1", "P3", "P4", 1, 3, 0),
                            room("Kitchen", 14, 12, 8, "P5", "P3", "P4", 1, 1, 0),
                            room("Primary bedroom", 15, 13, 8, "P1", "P3", "P4", 2, 2, 1),
                            room("Bedroom 2", 12, 11, 8, "P1", "P3", "P4", 2, 1, 1),
                            room("Hall bath", 9, 6, 8, "P5", "P3", "P4", 1, 1, 0),
                            room("Hallway", 20, 4, 8, "P1", "P3", "P4", 0, 0, 1)});
  rooms[0]["accp"] = "P2";
  rooms[0]["accn"] = 1;
  return rooms;
}

}  // namespace

// Assembles the paint trade's settings, questions, callbacks and wording. roomDefaults turns the
// settings part into the saved settings record.
TradeConfig paintConfig() {
  TradeConfig c;
  c.key = "paint";
  c.trade = "Interior Painting";
  c.unitLabel = "sf of floor painted";
  c.unitKey = "floor_p";
  c.unitTitle = "Floor sf of rooms painted";
  // std::nullopt leaves the burden to roomDefaults, which falls back to 0.30.
  c.wages = {"Painter wage ($/hr)", 30.31, "Helper wage ($/hr)", 28.74, 0, 2, std::nullopt};
  c.waste = 0;
  c.base = 150;
  c.oh = 500;
  c.cont = 0.05;
  c.margin = 0.35;
  c.minp = 1200;
  c.mingp = 600;
  c.gpday = 500;
  c.market[0] = 1.35;
  c.market[1] = 8.00;
  // Each factor names its default, which must match one of its option names. Each option's name
  // and two multipliers become one [name, lab, mat] triple in the saved settings.
  c.factors = {
      {"prep",
       "Surface prep",
       "Wall condition / prep",
       "Normal (minor patching)",
       {{"Light (good walls)", 0.90, 1.00},
        {"Normal (minor patching)", 1.00, 1.00},
        {"Heavy (lots of patching / glossy)", 1.30, 1.15}}},
      {"furn",
       "Furniture & occupancy",
       "Furniture & occupancy",
       "Occupied - light furniture",
       {{"Vacant", 0.90, 1.00},
        {"Occupied - light furniture", 1.00, 1.00},
        {"Occupied - heavy furniture", 1.15, 1.00}}},
      {"color",
       "Color change",
       "Color change",
       "Same / similar",
       {{"Same / similar", 1.00, 1.00},
        {"Moderate", 1.10, 1.10},
        {"Dramatic (dark to light, deep colors)", 1.25, 1.30}}},
  };
  // These answer keys are what the items, totals and checks read through wv: spotpct (default
  // 0.05), patches, cabs and incl (default 3).
  c.jobq = {{"spotpct", "Walls needing spot priming (stains, patches)", 0.05, "pct", {}, ""},
            {"patches", "Drywall patches bigger than a nail hole", 0, "num", {}, ""},
            {"cabs", "Cabinet doors / drawer fronts to paint", 0, "num", {}, ""},
            {"incl", "Paints (colors / sheens) included in the base price", 3, "num", {}, ""}};
  c.roomInputs = roomInputs();
  c.roomKeys = roomKeys();
  c.derived = derived();
  c.derive = derive;
  c.totals = totals;
  c.items = items();
  c.tiers = {{"Good", "Contractor-grade paint, 2 coats", 0.75, 0.00, 1},
             {"Better", "Premium washable paint, 2 coats", 1.00, 0.03, 2},
             {"Best", "Top-tier scrubbable paint, 2 coats, extra detail on trim", 1.40, 0.05, 3}};
  // The first part is always present, so writeTier never falls back to its leads here. Best with
  // trim gives "Top-tier scrubbable paint, 2 coats, extra detail on trim"; without trim the trim
  // phrase is dropped.
  c.tierDesc = [](size_t tier, const Ctx& ctx) {
    const bool trim = ctx.num("base") > 0 || ctx.num("doors") > 0 || ctx.num("wins") > 0;
    return writeTier(tier,
                     {"contractor-grade paint, 2 coats", "premium washable paint, 2 coats",
                      "top-tier scrubbable paint, 2 coats"},
                     {{true,
                       {"contractor-grade paint, 2 coats", "premium washable paint, 2 coats",
                        "top-tier scrubbable paint, 2 coats"}},
                      {trim, {"", "", "extra detail on trim"}}});
  };
  c.overview = overview;
  c.terms = [](const Ctx&) {
    return std::vector<std::string>{
        "Colors and sheens are listed in the paint schedule and confirmed in writing before the start date; "
        "changes after work begins are a change order.",
        "Customer removes small items, valuables and wall hangings; we move and cover furniture as listed.",
        "Drywall repairs beyond the listed patches and stain sealing beyond spot priming are priced "
        "separately."};
  };
  c.extraChecks = checks;
  c.roomShowKey = "wall_p";
  c.roomShowUnit = "sf walls";
  c.show = [](const Json& room) {
    return Format::number(n(room, "FL"), 1) + " sf floor · " + Format::number(n(room, "wall_p"), 1) +
           " sf walls";
  };
  c.roomsHint =
      "Pick a paint (from the Paint schedule) for each room's walls, accent wall, ceiling and trim; leave it "
      "on Not painted to skip that surface. An accent wall is figured as 1/4 of the room's wall area.";
  c.paintSchedule = true;
  // Extra work exists when any cabinet fronts are painted or stained.
  c.extraWork = [](const Ctx& ctx) { return N(ctx.wv("cabs")) > 0 || ctx.num("cabstain") > 0; };
  // Pairs each total with the room field behind it; accents map to the accn input, the rest to
  // derived figures.
  c.rowKeys = {{"wall_p", "wall_p"}, {"ceil_p", "ceil_p"}, {"high", "high"},       {"base", "base_lf"},
               {"doors", "door_n"},  {"wins", "win_n"},    {"closets", "closets"}, {"accents", "accn"}};
  c.paintDefaults = paintDefaults();
  c.sample = sampleRooms;
  c.paintSamples = Json::array({{{"color", "Soft linen"}, {"code", "SL-110"}},
                                {{"color", "Harbor blue"}, {"code", "HB-402"}},
                                {{"color", "Ceiling white"}, {"code", "CW-001"}},
                                {{"color", "Trim white"}, {"code", "TW-002"}},
                                {{"color", "Pale sage"}, {"code", "PS-215"}}});
  return c;
}

}  // namespace qv::Trades
