/*
 * Turns free text into a trade key or a source name. guessTrade first trims and lowercases the
 * whole text and looks it up in exactNames. Only when that lookup misses does it scan the ordered
 * trade patterns through firstMatch, skipping the notWithPaint trades if any word starts with
 * paint or stain. guessSource runs only the ordered source patterns and never applies the paint
 * rule. Each table is built once, on first use, in a function-local static, and the same instance
 * serves every call after that.
 */
#include <map>

#include "customer/leads/lead_words.h"
#include "customer/leads/leads.h"
#include "foundation/utf8.h"

// Guessing a lead's trade and source from what the customer or the
// marketplace wrote. The patterns are tried in order and the first that
// matches wins, so a specific trade comes before a general one that would
// also match ("tile backsplash" before "kitchen").
namespace qv::Leads {
namespace {

// One trade or source key with its alternative patterns. A match on any one pattern selects the
// key.
struct Guess {
  const char* key;
  bool notWithPaint;  // skipped when the text mentions painting or staining
  std::vector<WordPattern> patterns;
};

// The patterns are turned into WordPatterns in the order given, and the order is kept. Their
// syntax belongs to WordPattern.
Guess guess(const char* key, bool notWithPaint, std::initializer_list<std::string_view> patterns) {
  Guess g{key, notWithPaint, {}};
  for (std::string_view p : patterns) g.patterns.emplace_back(p);
  return g;
}

// The deck, win, roof and siding entries carry notWithPaint. Any text that mentions painting or
// staining skips them and can only land on a later entry, so a request to stain a deck can never
// come out as deck.
const std::vector<Guess>& tradeGuesses() {
  static const std::vector<Guess> all = [] {
    std::vector<Guess> g;
    g.push_back(guess("bath", false,
                      {"bath|bathroom remodel*|renovation*|reno*|update*|makeover*",
                       "remodel* my|the|a|our? bath*", "shower remodel*|replace*", "tub to shower*"}));
    g.push_back(
        guess("deck", true,
              {"new|build*|replace*|composite|trex|timbertech|azek|rebuild*|resurfac* a|the|my|our? deck*",
               "deck build*|replace*|install*|addition*|project*|railing*|stairs*", "decking",
               "fence|fences|fencing", "chain -? link*", "gate|gates >fenc"}));
    g.push_back(guess(
        "ceil", false,
        {"drop|dropped ceiling*", "suspended ceiling*", "acoustic|acoustical ceiling*", "ceiling tile*",
         "act ceiling*|tile*|grid*", "ceiling grid*", "t & g ceiling*", "tongue -? and -? groove ceiling*",
         "wood|plank|shiplap|beadboard|cedar|pine ceiling*", "ceiling plank*|board*", "ceiling cloud*",
         "acoustic baffle*", "black iron*", "drywall grid*"}));
    g.push_back(guess("eifs", false,
                      {"eifs", "dryvit*", "synthetic stucco*", "exterior insulation and|&? finish*",
                       "stotherm*", "sto therm*", "foam trim*|band*|shape*|quoin*", "quoin|quoins"}));
    g.push_back(guess(
        "ctop", false,
        {"counter top*", "countertop*", "quartz|granite|marble top*|counter*", "solid -? surface*", "corian*",
         "butcher -? block*", "butcherblock*", "vanity top*", "stone|quartz|marble|granite window? sill*",
         "cultured marble window? sill*", "window sill|sills in|of? stone*|quartz*|marble*|granite*",
         "waterfall island*|edge*|countertop*"}));
    g.push_back(
        guess("insul", false,
              {"insulat*", "spray -? foam*", "sprayfoam*", "blown -? in*", "blownin*", "blow|blowing in",
               "air -? seal*", "airseal*", "fire -? stop*", "firestop*", "fire -? caulk*", "firecaulk*",
               "intumescent*", "sound proof*", "soundproof*", "sound control*|insulation*|wall*",
               "acoustic|acoustical caulk*|sealant*|insulation*"}));
    g.push_back(guess("epoxy", false,
                      {"epoxy*", "polyaspartic*", "polyurea*", "flake floor*", "garage floor coating*|epoxy*",
                       "floor coating*", "metallic epoxy*|floor*", "urethane cement*"}));
    g.push_back(guess("win", true,
                      {"replace*|new|install* _? _? window|windows", "window|windows replace*|install*",
                       "replacement window*", "entry|front|patio|sliding|french|storm|back door*",
                       "replace*|install*|new _? _? entry|front|patio|sliding|exterior|storm door*"}));
    g.push_back(guess("conc", false,
                      {"concrete*", "driveway*", "slab", "sidewalk*", "flatwork*", "stamped patio*|concrete*",
                       "pour* a|the? patio*|pad*|walk*|floor*"}));
    g.push_back(
        guess("roof", true,
              {"re -? roof*", "reroof*", "roof|roofing|roofer|roofs !truss*|rafter*|sheathing*|framing*",
               "shingle|shingles", "standing seam*"}));
    g.push_back(
        guess("siding", true,
              {"new|replace*|install*|vinyl|metal|steel|cedar|hardie* siding*", "fiber -? cement siding*",
               "smart side siding*", "smartside siding*", "siding replace*|install*|repair*|job*|contractor*",
               "re -? side|siding", "reside|residing"}));
    g.push_back(guess("land", false,
                      {"landscap*", "hardscap*", "paver|pavers", "patio", "retaining wall*", "sod", "lawn",
                       "flagstone*", "fire pit*", "firepit*", "french drain*", "irrigation*",
                       "sprinkler system*", "planting bed*", "garden bed*"}));
    // This entry repeats insul's "insulat*" pattern, but insul comes earlier and never skips for
    // paint. Any text matched by the repeat has therefore already gone to insul.
    g.push_back(guess("rough", false,
                      {"framing", "frame a|the|in|out", "rough carpent*", "load -? bearing*", "bearing wall*",
                       "remove a|the? wall*", "addition", "foundation*", "footing|footings", "insulat*",
                       "sheathing*", "finish* the|my|our? basement*", "basement finish*"}));
    g.push_back(
        guess("finish", false,
              {"finish carpent*", "trim work*|carpentry*|install*", "baseboard*", "crown mold*",
               "door casing*", "wainscot*", "shiplap*", "board and|& batten*", "built -? in|ins",
               "builtin|builtins", "install* new|kitchen|bath|bathroom? new|kitchen|bath|bathroom? cabinets*",
               "cabinet|cabinets install*|replace*", "interior door|doors", "carpentry*", "carpenter*"}));
    // Tile sits after ctop and finish. A text that also fits one of those earlier entries goes to
    // that entry, not to tile.
    g.push_back(guess("tile", false, {"tile|tiling", "backsplash*"}));
    g.push_back(guess("floor", false,
                      {"floor|flooring|floors", "lvp", "vinyl plank*", "laminate*", "carpet*", "hardwood*"}));
    g.push_back(guess("drywall", false, {"drywall*", "sheetrock*", "sheet rock*", "texture", "popcorn*"}));
    g.push_back(guess(
        "paint", false,
        {"interior paint*", "paint* the? interior*|inside*|room*|walls*|ceiling*|cabinets*|bedroom*|kitchen*",
         "paint* the? living room*", "cabinet paint*", "cabinet|cabinets painted*|painting*|refinish*"}));
    // Siding appears here as well as in the siding entry. Since siding is skipped when paint is
    // mentioned, a text about painting siding reaches exterior through this line.
    g.push_back(guess("exterior", false,
                      {"exterior*", "siding*", "house paint*",
                       "paint* the|my|our? house*|home*|outside*|trim*", "stain* the? deck*|fence*"}));
    // A second exterior entry. It is tried only after every other trade entry has failed.
    g.push_back(guess("exterior", false, {"~paint"}));
    return g;
  }();
  return all;
}

// The sources are tried in order, and the first match wins, just as with trades.
const std::vector<Guess>& sourceGuesses() {
  static const std::vector<Guess> all = [] {
    std::vector<Guess> g;
    g.push_back(guess("Angi", false, {"angi", "angie '? s list*", "angies list*", "angieslist*"}));
    g.push_back(guess("HomeAdvisor", false, {"home advisor*", "homeadvisor*"}));
    g.push_back(guess("Thumbtack", false, {"thumbtack*"}));
    g.push_back(guess("Facebook", false, {"facebook*", "instagram*", "meta", "fb"}));
    g.push_back(guess("Google", false, {"google*", "local services*", "lsa"}));
    g.push_back(guess("Yelp", false, {"yelp"}));
    g.push_back(guess("Nextdoor", false, {"nextdoor*"}));
    g.push_back(guess("Houzz", false, {"houzz*"}));
    g.push_back(guess("Porch", false, {"porch . com*", "porch pro*"}));
    g.push_back(guess("Networx", false, {"networx*"}));
    g.push_back(guess("Bark", false, {"bark"}));
    g.push_back(guess(
        "Website form", false,
        {"new form? submission*|entry*", "contact us*|form*", "web|website form*", "form submission*"}));
    return g;
  }();
  return all;
}

// A trade named outright, as a form's "Service" or "Category" answer is.
const std::map<std::string, std::string, std::less<>>& exactNames() {
  // Built once by flattening the table into name→key pairs. Lookups compare against the whole
  // trimmed, lowercased text, not a word inside it.
  static const std::map<std::string, std::string, std::less<>> names = [] {
    std::map<std::string, std::string, std::less<>> m;
    const std::pair<const char*, std::vector<const char*>> table[] = {
        {"exterior", {"exterior", "exterior painting", "exterior paint", "outside"}},
        {"paint", {"paint", "interior", "interior painting", "interior paint"}},
        {"tile", {"tile", "tiling"}},
        {"floor", {"floor", "flooring", "floors"}},
        {"drywall", {"drywall"}},
        {"bath", {"bath", "bathroom", "bathroom remodel"}},
        {"roof", {"roof", "roofing", "re-roof", "reroof"}},
        {"siding", {"siding", "siding replacement"}},
        {"land", {"landscaping", "landscape", "hardscape", "hardscaping", "hardscape & landscape"}},
        {"conc", {"concrete", "flatwork"}},
        {"deck", {"deck", "decks", "decking", "fence", "fencing", "decks & fencing"}},
        {"ceil", {"ceilings", "ceiling", "drop ceiling", "acoustical ceiling"}},
        {"eifs", {"eifs", "synthetic stucco", "dryvit"}},
        {"ctop",
         {"countertops", "countertop", "counters", "counter tops", "quartz", "granite", "solid surface"}},
        {"insul",
         {"insulation", "insulate", "spray foam", "air sealing", "firestopping", "soundproofing",
          "insulation, air sealing, fire & sound"}},
        {"epoxy", {"epoxy", "epoxy floors", "epoxy & resin floors", "floor coating"}},
        {"win", {"windows", "window", "window replacement", "window & door replacement", "doors"}},
        {"rough", {"rough", "framing", "rough carpentry"}},
        {"finish", {"finish", "trim", "finish carpentry", "carpentry"}},
    };
    for (const auto& [key, list] : table) {
      // emplace keeps the first key if a name were ever listed twice.
      for (const char* name : list) m.emplace(name, key);
    }
    return m;
  }();
  return names;
}

// Entries flagged notWithPaint are skipped whole when paint was mentioned. An empty string means
// nothing matched, and callers treat it as no guess.
std::string firstMatch(const std::vector<Guess>& guesses, const Words& w, bool paintMentioned) {
  for (const Guess& g : guesses) {
    if (g.notWithPaint && paintMentioned) continue;
    for (const WordPattern& p : g.patterns) {
      if (p.in(w)) return g.key;
    }
  }
  return "";
}

}  // namespace

std::string guessTrade(std::string_view text) {
  const Words w(text);
  // The exact lookup comes first. "  Exterior Painting " becomes "exterior painting", which maps
  // straight to exterior before any pattern runs.
  const auto exact = exactNames().find(std::string(trimJs(w.lower())));
  if (exact != exactNames().end()) return exact->second;
  return firstMatch(tradeGuesses(), w, hasWordStarting(w, {"paint", "stain"}));
}

// The paint flag is fixed at false, because the skip rule applies to trades only.
std::string guessSource(std::string_view text) {
  return firstMatch(sourceGuesses(), Words(text), false);
}

// Maps four narrow trades to a broader one. tradeFor falls back to that broader trade when the
// narrow one is switched off.
const Json& FALLBACK() {
  static const Json table = {{"insul", "rough"}, {"epoxy", "floor"}, {"ctop", "finish"}, {"eifs", "siding"}};
  return table;
}

// The fixed list of source choices. It includes entries such as Price page and Referral that
// guessSource never produces.
const Json& SOURCES() {
  static const Json list = Json::array({"Price page", "Website form", "Facebook", "Google", "Angi",
                                        "HomeAdvisor", "Thumbtack", "Yelp", "Nextdoor", "Houzz", "Referral",
                                        "Repeat customer", "Yard sign / truck", "Phone call", "Other"});
  return list;
}

}  // namespace qv::Leads
