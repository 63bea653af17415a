#include "pricing/exterior/listing_reader.h"

#include <gtest/gtest.h>

namespace qv::Engine {
namespace {

TEST(ParseListing, ReadsAListingWithColons) {
  const Json facts = parseListing(
      "1432 Spruce Ridge Rd\n"
      "Address: 1432 Spruce Ridge Rd, Anchorage, AK 99516\n"
      "Subdivision: Hillside Estates\n"
      "Year Built: 1972\n"
      "Living Area: 2,150 sq ft\n"
      "Stories: 2\n"
      "Siding: Cedar shingle\n");
  EXPECT_EQ(facts, Json({{"living", 2150},
                         {"stories", 2},
                         {"year", 1972},
                         {"siding", "Cedar shingle"},
                         {"address", "1432 Spruce Ridge Rd, Anchorage, AK 99516"},
                         {"neighborhood", "Hillside Estates"}}));
}

TEST(ParseListing, ReadsValuesAfterTheKeyOrOnTheNextLine) {
  // An assessor's page pasted as a table: no colons, some values alone on
  // the line below their label, blank lines and Windows line ends between.
  const Json facts = parseListing(
      "  Situs 88 Birch Ln  \r\n\r\n"
      "Yr Built 1958\r\n"
      "GLA\r\n"
      "1,480.5\r\n"
      "Levels\r\n\r\n"
      "Two Story\r\n"
      "Exterior Finish\r\n"
      "Vinyl\r\n");
  EXPECT_EQ(facts["address"], "88 Birch Ln");
  EXPECT_EQ(facts["year"], 1958);
  EXPECT_EQ(facts["living"], 1480.5);
  EXPECT_EQ(facts["stories"], 2);
  EXPECT_EQ(facts["siding"], "Vinyl");
  EXPECT_EQ(facts["neighborhood"], "");
}

TEST(ParseListing, StoryWordsDecideWhenThereIsNoNumber) {
  const struct {
    const char* text;
    Json stories;
  } cases[] = {
      {"Style: Ranch", 1},
      {"Style: Two Story", 2},
      {"Stories: Three", 3},
      {"Style: Tri-Level", 2.5},
      {"Style: Split entry", 2},
      {"Style: Single level", 1},
      {"Style: 1.5 Story Cape", 1.5},
      {"Style: Contemporary", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(parseListing(c.text)["stories"], c.stories) << c.text;
}

TEST(ParseListing, KeysAreTriedInOrderAndTheFirstLineWins) {
  // "Year Built" is tried before "Built", so the remodel line is passed over;
  // "Living" is tried before "Square Feet".
  const Json facts =
      parseListing("Garage built: 2004\nTotal Square Feet: 3,000\nYEAR BUILT: 1991\nliving area 2,400 sf\n");
  EXPECT_EQ(facts["year"], 1991);
  EXPECT_EQ(facts["living"], 2400);
}

TEST(ParseListing, FindsNothingInBlankOrForeignInput) {
  const Json empty = {{"living", ""}, {"stories", ""}, {"year", ""},
                      {"siding", ""}, {"address", ""}, {"neighborhood", ""}};
  EXPECT_EQ(parseListing(""), empty);
  EXPECT_EQ(parseListing(nullptr), empty);
  EXPECT_EQ(parseListing(42), empty);
  EXPECT_EQ(parseListing("Lovely home, close to schools"), empty);
  // A label at the very end with nothing after it.
  EXPECT_EQ(parseListing("Year Built:")["year"], "");
}

TEST(SubstrateFromText, FirstNamedMaterialWins) {
  const struct {
    Json text;
    const char* substrate;
  } cases[] = {
      {"", "Wood lap siding"},
      {nullptr, "Wood lap siding"},
      {"Cedar Shake", "Cedar shake / shingle"},
      {"Log", "Rough-sawn / log"},
      {"Rough sawn cedar", "Rough-sawn / log"},
      {"T1-11", "T1-11 / plywood panel"},
      {"Plywood", "T1-11 / plywood panel"},
      {"Aluminum", "Vinyl / metal siding"},
      {"HardiPlank", "Fiber cement siding"},
      {"Stucco", "Stucco / EIFS"},
      {"Brick veneer", "CMU / masonry"},
      {"Wood", "Wood lap siding"},
      // "shingle" is tested before "cement".
      {"Cement shingle", "Cedar shake / shingle"},
      // "panel" is tested before "metal".
      {"Metal panel", "T1-11 / plywood panel"},
      // A listing of several materials is priced by the first it names...
      {"Wood, Brick", "Wood lap siding"},
      {"Wood siding and brick", "Wood lap siding"},
      {"Frame/Brick veneer", "Wood lap siding"},
      {"Brick and wood", "CMU / masonry"},
      {"Vinyl siding with stone accents", "Vinyl / metal siding"},
      {"Partial, Stucco; Brick", "Stucco / EIFS"},
      // ...unless it calls one primary.
      {"Brick front, Fiber cement (primary)", "Fiber cement siding"},
  };
  for (const auto& c : cases) EXPECT_EQ(substrateFromText(c.text), c.substrate) << c.text;
}

// A pasted listing of a wood house with brick on its front is priced as
// wood, the way the listing names it.
TEST(SubstrateFromText, ReadsAPastedListingsSiding) {
  const Json facts = parseListing("Style: Two Story\nExterior: Wood Siding, Brick Front\nYear Built: 1978\n");
  EXPECT_EQ(substrateFromText(facts["siding"]), "Wood lap siding");
}

TEST(StoriesLabel, PicksTheRowForTheNumber) {
  const struct {
    Json n;
    const char* label;
  } cases[] = {
      {"", "1 story"},    {nullptr, "1 story"},          {0, "1 story"},      {1, "1 story"},
      {1.2, "1.5 story"}, {"1.5", "1.5 story"},          {2, "2 story"},      {2.5, "2.5 story"},
      {3, "3 story"},     {3.1, "3+ story / steep lot"}, {"lots", "1 story"},
  };
  for (const auto& c : cases) EXPECT_EQ(storiesLabel(c.n), c.label) << c.n;
}

}  // namespace
}  // namespace qv::Engine
