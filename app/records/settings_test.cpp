/*
 * Tests that settingsFrom reads saved settings in today's shape. Older shapes are rewritten, a
 * true `seenTrades` becomes the per-card flags, groups of the wrong JSON kind read as the
 * defaults, and groups of the right kind are kept. Most cases also read the result a second time
 * and expect no change, so every rewrite must be idempotent.
 */
#include "records/settings.h"

#include <gtest/gtest.h>

#include "foundation/json_text.h"
#include "foundation/record_field.h"

namespace qv {
namespace {

// Dereferences the parse result without a check, so every literal passed here must be valid JSON.
Json J(const char* text) {
  return *readJson(text).value;
}

// The flags markNewTradesSeen sets, each expected true once `seenTrades` was true.
const char* const kSeenFlags[] = {"seenExt", "seenDeck", "seen139", "seen140", "seen141",
                                  "seen142", "seen143",  "seen144", "seen145"};

// Each field older versions saved in a shape of their own reads back in
// today's shape; today's shapes and other values pass untouched.
TEST(SettingsShapes, OlderShapesReadInTodaysShape) {
  const struct {
    const char* saved;
    const char* key;
    const char* read;
  } cases[] = {
      {R"({"termsAccepted":{"version":1,"date":"2024-01-02","name":"Sam"}})", "termsAccepted",
       R"({"v":1,"date":"2024-01-02","by":"Sam"})"},
      {R"({"termsAccepted":{"version":1,"date":"2024-01-02","name":"","pw":{"date":"2024-02-01","by":"Sam"}}})",
       "termsAccepted", R"({"v":1,"date":"2024-01-02","by":"","pw":{"date":"2024-02-01","by":"Sam"}})"},
      {R"({"termsAccepted":{"v":1,"date":"2024-01-02","by":"Sam"}})", "termsAccepted",
       R"({"v":1,"date":"2024-01-02","by":"Sam"})"},
      {R"({"termsAccepted":null})", "termsAccepted", "null"},
      {R"({"location":{"climate":"mild","seasons":["a","b","c"]}})", "location",
       R"({"state":"","city":"","serviceArea":"","travelAreas":"","climate":"year","seasons":["a","b","c"]})"},
      {R"({"location":{"climate":"four","seasons":["a","b","c"]}})", "location",
       R"({"state":"","city":"","serviceArea":"","travelAreas":"","climate":"four","seasons":["a","b","c"]})"},
      {R"({"contractorType":"gc"})", "contractorType", R"("general")"},
      {R"({"contractorType":"specialty"})", "contractorType", R"("specialty")"},
  };
  // The second read catches any rewrite that would change an already upgraded record again.
  for (const auto& c : cases) {
    const Json once = Records::settingsFrom(J(c.saved));
    EXPECT_EQ(writeJson(once[c.key]), c.read) << c.saved;
    EXPECT_EQ(Records::settingsFrom(once), once) << "read again: " << c.saved;
  }
}

TEST(SettingsShapes, TheOldSeenFlagBecomesTheCardsFlags) {
  // `seen141` saved as false still reads true: a true `seenTrades` sets every card flag, whatever
  // was saved.
  const Json seen = Records::settingsFrom(J(R"({"seenTrades":true,"seen141":false})"));
  EXPECT_FALSE(seen.contains("seenTrades"));
  for (const char* flag : kSeenFlags) EXPECT_EQ(field(seen, flag), true) << flag;
  EXPECT_EQ(Records::settingsFrom(seen), seen);

  // A false `seenTrades` is still erased but sets nothing, and `seenDeck` keeps its own saved
  // value.
  const Json unseen = Records::settingsFrom(J(R"({"seenTrades":false,"seenDeck":true})"));
  EXPECT_FALSE(unseen.contains("seenTrades"));
  EXPECT_FALSE(unseen.contains("seenExt"));
  EXPECT_EQ(unseen["seenDeck"], true);
}

// A group an edited backup set to something it can't hold reads as if it had
// never been saved, so screens reading `s.tax.mode` and the like find it.
TEST(SettingsGroups, DamagedGroupsReadAsShipped) {
  const Json fresh = Records::settingsFrom(Json::object());
  const Json defaults = Records::defaultSettings();
  for (const auto& [key, shipped] : fieldsOf(defaults)) {
    for (const Json& damaged : {Json(nullptr), Json(42), Json("text")}) {
      // Any two numbers count as the same kind, so 42 is skipped only where the default is a
      // number; otherwise null, 42 and "text" each replace the group in turn.
      const bool sameKind = damaged.is_number() ? shipped.is_number() : damaged.type() == shipped.type();
      if (sameKind) continue;
      // Because `invoice.next` is 2000 in every case, the check below shows that a damaged group
      // doesn't reset the rest of the record.
      Json saved = {{"invoice", {{"next", 2000}}}};
      saved[key] = damaged;
      Json read;
      ASSERT_NO_THROW(read = Records::settingsFrom(saved)) << key << " = " << writeJson(damaged);
      EXPECT_EQ(writeJson(read[key]), writeJson(fresh[key])) << key << " = " << writeJson(damaged);
      if (key != "invoice") {
        EXPECT_EQ(read["invoice"]["next"], 2000) << key;
      }
    }
  }
}

TEST(SettingsGroups, GroupsOfTheirKindAreKept) {
  const Json read = Records::settingsFrom(
      J(R"({"version":2.5,"crews":[],"setupDone":true,"termsAccepted":{"v":1},"milestones":{"paint":[]}})"));
  // 2.5 is kept although the default version is the integer 1, because only the JSON kind is
  // compared.
  EXPECT_EQ(read["version"], 2.5);
  EXPECT_EQ(read["crews"], Json::array());
  EXPECT_EQ(read["setupDone"], true);
  EXPECT_EQ(read["termsAccepted"], J(R"({"v":1})"));
  EXPECT_EQ(read["milestones"], J(R"({"paint":[]})"));
}

}  // namespace
}  // namespace qv
