/*
 * Generates a fixed set of random interior paint jobs with settings, runs each through three entry
 * points (estimate, Price::estimate and screenState), and compares a fingerprint of each answer's
 * JSON text with a stored answers file, one line per job. Draw supplies every random choice, and
 * the builders below (figure, room, paints, answers, takeoff, job, settings) all pull from one
 * stream in a fixed call order. Adding, removing or reordering any draw therefore changes every
 * later value of that job. answersNow builds the lines, and the test either rewrites the file or
 * checks it line by line.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/json_text.h"
#include "pricing/price.h"
#include "pricing/rooms/trades.h"
#include "records/settings.h"

// Many generated interior jobs (sizes as numbers, as text and blank, every
// paint slot and some past it, every specialty, takeoffs, job lines, bid
// specifications, saved settings of every age) priced and drawn, each
// answer's text compared by its fingerprint with the answers the engine gave
// before its figures moved into plain structs. Any byte that moves fails.
// QV_ROOM_ANSWERS_WRITE=1 writes the fingerprints afresh, after a change
// that means to move the answers.
namespace qv::Trades {
namespace {

// Job n always uses seed n + 1, so raising this count only appends lines. The stored file must
// have exactly this many lines or the size assertion stops the test.
constexpr int kJobs = 400;
// QV_SOURCE_DIR must be a string the build defines; the file is read from and written into the
// source tree, not the build directory.
const std::string kAnswers = std::string(QV_SOURCE_DIR) + "/app/pricing/rooms/testdata/room_answers.txt";

// A fixed generator, so every build and compiler draws the same jobs.
class Draw {
 public:
  // The seed is scaled and offset before use; a zero state would stay zero under the shift-xor
  // steps in below.
  explicit Draw(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  // Three shift-xor steps advance the 64-bit state, and the result is the state modulo n, so it
  // lies in [0, n); n must not be zero.
  uint32_t below(uint32_t n) {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return static_cast<uint32_t>(s_ % n);
  }
  // True when a draw from 0..99 falls under percent, so chance(0) is never true and chance(100)
  // always is.
  bool chance(uint32_t percent) { return below(100) < percent; }
  template <typename T>
  const T& pick(const std::vector<T>& from) {
    // The vector must not be empty; the result refers into it, and every caller passes a
    // function-local static, so the reference stays valid.
    return from[below(static_cast<uint32_t>(from.size()))];
  }

 private:
  // The only state; each call to below advances it, which is why draw order fixes every job.
  uint64_t s_;
};

// A figure as a contractor might leave it: a number, text, feet and inches,
// metres, blank, junk or missing (null here, dropped by the caller).
Json figure(Draw& d, int most) {
  // whole lies in [0, most] and is drawn before the form is chosen, so every form consumes at
  // least two draws.
  const int whole = static_cast<int>(d.below(static_cast<uint32_t>(most) + 1));
  // Cases 0 to 6 each come one time in twelve, and the plain integer five times in twelve. With
  // most 30 and whole 14: case 2 gives text like 14' 7", case 3 gives 4.6m (whole / 3 is integer
  // division), and case 4 gives 14.75.
  switch (d.below(12)) {
    case 0: return "";
    case 1: return std::to_string(whole);
    case 2: return std::to_string(whole) + "' " + std::to_string(d.below(12)) + "\"";
    case 3: return std::to_string(whole / 3) + "." + std::to_string(d.below(10)) + "m";
    case 4: return whole + static_cast<double>(d.below(4)) / 4;
    case 5: return d.chance(50) ? Json("abc") : Json(-whole);
    case 6: return nullptr;
    default: return whole;
  }
}

// A null value leaves the key absent, which keeps a missing figure distinct from a blank "" one.
void maybeSet(Json& record, const char* key, Json value) {
  if (!value.is_null()) record[key] = std::move(value);
}

Json paintPick(Draw& d) {
  // paints holds at most 11 entries, so many of these picks name a slot the job does not have,
  // alongside blank, "P0" and a lowercase form.
  static const std::vector<std::string> picks = {"",   "P1", "P2", "P3",  "P4",  "P5", "P6",
                                                 "P7", "P8", "P9", "P10", "P11", "P0", "p1"};
  return d.pick(picks);
}

Json room(Draw& d, int k) {
  Json r = Json::object();
  // 0 gives a blank name, 1 leaves it out, and 2 or 3 give a 1-based "Room k+1".
  const uint32_t name = d.below(4);
  if (name == 0) r["name"] = "";
  if (name >= 2) r["name"] = "Room " + std::to_string(k + 1);
  maybeSet(r, "L", figure(d, 30));
  maybeSet(r, "W", figure(d, 25));
  // A height is present 80% of the time; 70% of those are a plain 8 to 12, the rest any figure
  // form up to 14.
  if (d.chance(80)) maybeSet(r, "H", d.chance(70) ? Json(8 + d.below(5)) : figure(d, 14));
  for (const char* pick : {"wallp", "accp", "ceilp", "trimp"}) {
    if (d.chance(75)) r[pick] = paintPick(d);
  }
  for (const char* count : {"accn", "doors", "wins", "closets"}) {
    if (d.chance(60)) maybeSet(r, count, figure(d, 4));
  }
  for (const char* spec :
       {"wallpaper", "skim", "fprime", "caulk", "stair", "scaffold", "setups", "lift", "cabstain"}) {
    if (d.chance(8)) maybeSet(r, spec, figure(d, 200));
  }
  // Figures an earlier estimate left in the room are measured again.
  if (d.chance(5)) r["WALL"] = 5;
  if (d.chance(5)) r["wall_p"] = 1;
  return r;
}

Json paints(Draw& d) {
  static const std::vector<std::string> sheens = {"", "Flat", "Eggshell", "Satin", "Semi-gloss", "gloss"};
  Json list = Json::array();
  // Between 0 and 11 entries.
  const uint32_t n = d.below(12);
  for (uint32_t i = 0; i < n; ++i) {
    Json p = Json::object();
    if (d.chance(50)) maybeSet(p, "price", figure(d, 80));
    if (d.chance(20)) maybeSet(p, "coats", figure(d, 3));
    if (d.chance(20)) maybeSet(p, "coverage", figure(d, 400));
    if (d.chance(40)) p["sheen"] = d.pick(sheens);
    if (d.chance(30)) p["color"] = d.chance(50) ? "To be selected" : "Soft linen";
    if (d.chance(20)) p["product"] = "House brand";
    // The entry is fully drawn before this choice, so replacing it with "junk" still consumes its
    // draws and later values stay in step.
    list.push_back(d.chance(5) ? Json("junk") : std::move(p));
  }
  return list;
}

Json answers(Draw& d) {
  static const std::vector<std::string> prep = {"Light (good walls)", "Normal (minor patching)",
                                                "Heavy (lots of patching / glossy)", "Unknown"};
  static const std::vector<std::string> furn = {"Vacant", "Occupied - light furniture",
                                                "Occupied - heavy furniture"};
  static const std::vector<std::string> color = {"Same / similar", "Moderate",
                                                 "Dramatic (dark to light, deep colors)"};
  Json a = Json::object();
  // When present, 80% of years are whole numbers 1940 to 2029, the rest any figure form.
  if (d.chance(60)) maybeSet(a, "year", d.chance(80) ? Json(1940 + d.below(90)) : figure(d, 2020));
  if (d.chance(40)) a["f_prep"] = d.pick(prep);
  if (d.chance(40)) a["f_furn"] = d.pick(furn);
  if (d.chance(40)) a["f_color"] = d.pick(color);
  for (const char* key : {"cabs", "patches", "incl", "crewsz", "wallpaper", "lift"}) {
    if (d.chance(25)) maybeSet(a, key, figure(d, 12));
  }
  // A share from 0 to 0.29 in steps of 0.01.
  if (d.chance(25)) a["spotpct"] = static_cast<double>(d.below(30)) / 100;
  if (d.chance(25)) a["addon"] = d.chance(50) ? "Y" : "N";
  if (d.chance(25)) a["gbb"] = d.chance(50) ? "Y" : "N";
  return a;
}

Json takeoff(Draw& d) {
  static const std::vector<std::string> areas = {"", "Unit A", "Unit B", "Floor 2"};
  Json list = Json::array();
  const uint32_t n = d.below(8);
  for (uint32_t i = 0; i < n; ++i) {
    Json e = {{"area", d.pick(areas)}, {"qty", figure(d, 900)}};
    // Usually a whole line index 0 to 27; otherwise any figure form up to 30. A null is stored
    // here as JSON null rather than dropped, since maybeSet is not used.
    e["i"] = d.chance(80) ? Json(d.below(28)) : figure(d, 30);
    list.push_back(std::move(e));
  }
  return list;
}

Json job(Draw& d, int n) {
  Json j = {{"id", "job-" + std::to_string(n)}, {"trade", "paint"}, {"status", "Estimate"}};
  Json rooms = Json::array();
  // Between 0 and 16 rooms.
  const uint32_t count = d.below(17);
  for (uint32_t k = 0; k < count; ++k) rooms.push_back(room(d, static_cast<int>(k)));
  // The rooms are always drawn, even when the field becomes the text "x", so the draws that follow
  // stay aligned.
  j["rooms"] = d.chance(3) ? Json("x") : std::move(rooms);
  if (d.chance(90)) j["answers"] = answers(d);
  if (d.chance(70)) j["paints"] = paints(d);
  if (d.chance(20)) {
    Json over = Json::object();
    // Keys come from 0..29, so a repeated key overwrites and the job gets one to three overrides;
    // null figures are stored, not dropped.
    for (int k = 0; k < 3; ++k) over[std::to_string(d.below(30))] = figure(d, 20);
    j["overrides"] = std::move(over);
  }
  if (d.chance(15)) {
    Json lines = Json::array();
    lines.push_back({{"desc", d.chance(50) ? "Shop finishing doors" : ""},
                     {"qty", figure(d, 10)},
                     {"h", figure(d, 3)},
                     {"m", figure(d, 40)},
                     {"shop", d.chance(50) ? Json("Y") : Json(false)},
                     {"note", "Bring the ladder"}});
    j["lines"] = std::move(lines);
  }
  // coats ranges 0 to 4 and mockup 0 to 2, so both spec branches are reached.
  if (d.chance(15))
    j["specSet"] = {
        {"primer", d.chance(50) ? Json("Y") : Json("")}, {"coats", d.below(5)}, {"mockup", d.below(3)}};
  if (d.chance(12)) {
    j["qmode"] = "Y";
    j["takeoff"] = takeoff(d);
  }
  if (d.chance(15)) j["laborOnly"] = d.chance(50) ? Json(true) : Json("Y");
  if (d.chance(15)) j["shareHaul"] = d.chance(50);
  // A discount share from 0 to 0.19.
  if (d.chance(15)) j["discount"] = static_cast<double>(d.below(20)) / 100;
  if (d.chance(10)) j["sold"] = {{"option", d.chance(50) ? "Best" : "Good"}};
  return j;
}

Json settings(Draw& d) {
  // An early return draws fewer values, which is harmless because each job's stream ends with its
  // settings.
  if (d.chance(40)) return Json::object();
  // trades as a number, not an object.
  if (d.chance(10)) return {{"trades", 7}};
  Json paint = Json::object();
  if (d.chance(30)) paint["hpd"] = figure(d, 12);
  if (d.chance(30)) paint["wages"] = {{"lead", figure(d, 40)}, {"share", 0.25}, {"burden", figure(d, 1)}};
  if (d.chance(30)) {
    Json items = Json::array();
    for (int k = 0; k < 6; ++k)
      items.push_back(d.chance(10) ? Json("junk") : Json({{"h", figure(d, 1)}, {"m", figure(d, 3)}}));
    paint["items"] = std::move(items);
  }
  // The second tier is an empty object, so the fallback to shipped tiers is reached.
  if (d.chance(20)) paint["tiers"] = Json::array({{{"name", "Basic"}, {"matMult", 0.5}}, Json::object()});
  if (d.chance(20))
    paint["factors"] = {{"prep", Json::array({Json::array({"Heavy (lots of patching / glossy)", 2, 3})})}};
  if (d.chance(20)) paint["paintDefaults"] = Json::array({{{"price", figure(d, 60)}, {"sheen", "Satin"}}});
  if (d.chance(15)) paint["paintAssump"] = {{"lfPerGal", figure(d, 400)}, {"galPerDoor", 0.2}};
  if (d.chance(15)) paint["crew"] = figure(d, 4);
  Json s = Json::object();
  if (d.chance(70))
    s["trades"] = {
        {"paint", d.chance(50) ? Records::settingsFrom(Json::object())["trades"]["paint"] : paint}};
  if (d.chance(20)) s["commOH"] = {{"pm", 0.05}, {"sub", 8}, {"ib", 0.025}};
  if (d.chance(20)) s["labor"] = {{"ot", {{"mode", "custom"}, {"daily", 8}, {"weekly", 40}, {"mult", 1.5}}}};
  if (d.chance(10)) s["sched"] = {{"week", d.below(7)}};
  return s;
}

// Each step xors in one byte and multiplies by an odd constant modulo 2^64, and both operations
// can be undone. Texts of the same length that differ in a single byte therefore always get
// different fingerprints. Empty text gives the starting value.
uint64_t fingerprint(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (const unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::vector<std::string> answersNow() {
  // Fixing the date and a null project keeps the answers independent of the day the test runs.
  const Json env = {{"today", "2026-11-13"}, {"project", nullptr}};
  std::vector<std::string> out;
  for (int n = 0; n < kJobs; ++n) {
    // A fresh generator per job, so one job's draws never shift another's.
    Draw d(static_cast<uint64_t>(n) + 1);
    // The job is drawn before the settings from the same stream, and swapping the two would change
    // both.
    const Json j = job(d, n);
    const Json s = settings(d);
    std::ostringstream line;
    // Three hex fingerprints separated by spaces, always in the order estimate, Price::estimate,
    // screenState.
    line << std::hex << fingerprint(writeJson(estimate(j, s))) << ' '
         << fingerprint(writeJson(Price::estimate(j, s, env))) << ' '
         << fingerprint(writeJson(screenState(j, s, env)));
    out.push_back(line.str());
  }
  return out;
}

TEST(RoomJobs, EveryGeneratedJobAnswersAsBefore) {
  const std::vector<std::string> now = answersNow();
  // Only the variable's presence is checked, so any value, even an empty one, rewrites the file.
  if (std::getenv("QV_ROOM_ANSWERS_WRITE")) {
    std::ofstream out(kAnswers);
    for (const std::string& line : now) out << line << '\n';
    // A writing run skips the comparison, so it can neither pass nor fail on old answers.
    GTEST_SKIP() << "wrote " << kAnswers;
  }
  std::ifstream in(kAnswers);
  // A missing answers file fails here, before any comparison.
  ASSERT_TRUE(in) << kAnswers;
  std::vector<std::string> before;
  for (std::string line; std::getline(in, line);) before.push_back(line);
  ASSERT_EQ(before.size(), now.size());
  // EXPECT rather than ASSERT, so every moved job is reported with its index, not just the first.
  for (size_t n = 0; n < now.size(); ++n) EXPECT_EQ(now[n], before[n]) << "job " << n;
}

}  // namespace
}  // namespace qv::Trades
