/*
 * Tests the takeoff functions against one shared job. It covers new-area naming, the grouped view
 * with each area's share of the estimate, and the rate-book lines offered for picking. It also
 * covers every edit with its refusals, and switching quantity mode off and on. The edit cases
 * compare only the area order of each result, with a few direct checks on the written entries.
 */
#include "pricing/rooms/takeoff.h"

#include <gtest/gtest.h>

#include "foundation/format.h"
#include "pricing/rooms/paint_test_rooms.h"
#include "pricing/rooms/trades.h"

namespace qv::Trades {
namespace {

// Two areas, a line still to pick, an entry without an area (priced as
// "General") and one whose index names no line.
Json takeoffJob() {
  // Read in order, the five entries give the areas Unit A, Unit B, Unit A, General, Unit B, the
  // sequence the Edits cases start from.
  return {{"trade", "paint"},
          {"qmode", "Y"},
          {"rooms", {paintedRoom("Bedroom", 12, 12, 8)}},
          {"takeoff",
           {{{"area", "Unit A"}, {"i", 0}, {"qty", 900}},
            {{"area", "Unit B"}, {"i", "1"}, {"qty", 300}},
            {{"area", "Unit A"}, {"i", ""}, {"qty", ""}},
            {{"i", 3}, {"qty", 120}},
            {{"area", "Unit B"}, {"i", 99}, {"qty", 5}}}}};
}

// Area names of a takeoffView result, in the order they are shown.
std::vector<std::string> areaNames(const Json& view) {
  std::vector<std::string> out;
  for (const Json& a : view["areas"]) out.push_back(a["name"]);
  return out;
}

TEST(Takeoff, NewAreaNamesNeverRepeat) {
  // Each pair holds the names already in use and the name expected next. With no names the first
  // area is Building A; otherwise the result is an Area n that is not already in use.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "Building A"},
      {{"Building A"}, "Area 2"},
      {{"Building A", "Area 3"}, "Area 4"},
      {{"Area 3", "Area 4", "Building A"}, "Area 5"},
      {{"General"}, "Area 2"},
  };
  for (const auto& [names, expected] : cases) EXPECT_EQ(newAreaName(names), expected);
}

TEST(Takeoff, ViewGroupsEntriesByAreaWithTheirShares) {
  const Json job = takeoffJob();
  const Json est = estimate(job, Json::object());
  // The estimate's areas are passed in so the view can attach each area's amount and share by
  // name.
  const Json view = takeoffView(job, Json::object(), est["areas"]);
  EXPECT_EQ(view["on"], true);
  EXPECT_EQ(view["choices"][0]["label"], "Rooms with sizes");
  EXPECT_EQ(view["choices"][1], Json({{"value", "Y"}, {"label", "Type quantities (takeoff by area)"}}));
  // Areas follow the order in which each first appears in the takeoff: Unit A at 0, Unit B at 1,
  // General at 3.
  EXPECT_EQ(areaNames(view), (std::vector<std::string>{"Unit A", "Unit B", "General"}));
  // With three names in use, the next area would be Area 4.
  EXPECT_EQ(view["newArea"], "Area 4");

  const Json& a = view["areas"][0];
  ASSERT_EQ(a["entries"].size(), 2u);
  // Each entry carries its index in the whole takeoff as at, the index that edits address. Entry 2
  // has no pick yet, so its line is null.
  EXPECT_EQ(a["entries"][0],
            Json({{"at", 0}, {"line", {{"i", 0}, {"name", "Walls: 2 coats"}, {"unit", "sf"}}}}));
  EXPECT_EQ(a["entries"][1], Json({{"at", 2}, {"line", nullptr}}));
  // Entry 4's pick of 99 lies past the rate book, so it also shows a null line.
  EXPECT_EQ(view["areas"][1]["entries"][1], Json({{"at", 4}, {"line", nullptr}}));

  // The shares are the estimate's, by name, and together make the job.
  double shares = 0;
  for (const Json& area : view["areas"]) {
    EXPECT_GT(area["amount"].get<double>(), 0) << area["name"];
    shares += area["share"].get<double>();
  }
  // A tolerance, since the shares are floating-point parts of one total.
  EXPECT_NEAR(shares, 1, 1e-9);
  EXPECT_EQ(a["shareText"], Format::percent(a["share"].get<double>()) + " of the job · " +
                                Format::money(a["amount"].get<double>()) + " direct cost");

  // takeoffShares, which screenState uses, yields the same texts in the same area order as the
  // view.
  EXPECT_EQ(takeoffShares(job["takeoff"], est["areas"]),
            Json({a["shareText"], view["areas"][1]["shareText"], view["areas"][2]["shareText"]}));

  // An area the estimate did not price reads as such.
  const Json unpriced = takeoffView(job, Json::object(), nullptr);
  // With a null areas argument every amount reads as zero, which shareText turns into the unpriced
  // text.
  EXPECT_EQ(unpriced["areas"][0]["shareText"], "Not priced yet");
}

TEST(Takeoff, OffersTheRateBookButUnnamedCustomLines) {
  // Seventeen item records that are empty apart from the names and unit set below. Item 16 is
  // renamed, so that custom line is offered.
  Json settings = {{"trades", {{"paint", {{"items", Json::array()}}}}}};
  Json& items = settings["trades"]["paint"]["items"];
  for (int i = 0; i < 17; ++i) items.push_back(Json::object());
  items[0]["name"] = "Walls: 2 coats, roller";
  items[16]["name"] = "Power washing";
  items[16]["unit"] = "hr";
  const Json lines = takeoffView({{"trade", "paint"}}, settings, nullptr)["lines"];
  const size_t total = describe("paint")["items"].size();
  // Only item 17 is left out, as it still carries its starting name. From position 17 on, each
  // line's i is one more than its position.
  ASSERT_EQ(lines.size(), total - 1);
  EXPECT_EQ(lines[0], Json({{"i", 0}, {"name", "Walls: 2 coats, roller"}, {"unit", "sf"}}));
  EXPECT_EQ(lines[16], Json({{"i", 16}, {"name", "Power washing"}, {"unit", "hr"}}));
  EXPECT_EQ(lines[17]["i"], 18);  // custom item 2 still carries its starting name
  // An unknown trade gives null rather than a view.
  EXPECT_EQ(takeoffView({{"trade", "nope"}}, settings, nullptr), nullptr);
}

TEST(Takeoff, Edits) {
  const Json job = takeoffJob();
  const auto areas = [](const Json& out) {
    std::vector<std::string> v;
    for (const Json& e : out["takeoff"]) v.push_back(takeoffArea(e));
    return v;
  };
  using V = std::vector<std::string>;
  struct Case {
    Json edit;
    V areas;
  };
  const std::vector<Case> cases = {
      {{{"do", "addArea"}}, {"Unit A", "Unit B", "Unit A", "General", "Unit B", "Area 4"}},
      {{{"do", "addLine"}, {"area", "Unit A"}},
       {"Unit A", "Unit B", "Unit A", "Unit A", "General", "Unit B"}},
      {{{"do", "removeArea"}, {"area", "Unit B"}}, {"Unit A", "Unit A", "General"}},
      {{{"do", "renameArea"}, {"area", "Unit B"}, {"to", "Tower"}},
       {"Unit A", "Tower", "Unit A", "General", "Tower"}},
      {{{"do", "renameArea"}, {"area", "General"}, {"to", "Lobby"}},
       {"Unit A", "Unit B", "Unit A", "Lobby", "Unit B"}},
      {{{"do", "removeLine"}, {"at", 2}}, {"Unit A", "Unit B", "General", "Unit B"}},
      // The area's only line: the area stays, with the line cleared.
      {{{"do", "removeLine"}, {"at", 3}}, {"Unit A", "Unit B", "Unit A", "General", "Unit B"}},
  };
  // Every case starts from the same job, because editTakeoff returns a new takeoff and leaves the
  // job as it is.
  for (const Case& c : cases) EXPECT_EQ(areas(editTakeoff(job, {}, c.edit)), c.areas) << c.edit;
  EXPECT_EQ(editTakeoff(job, {}, {{"do", "removeLine"}, {"at", 3}})["takeoff"][3],
            Json({{"area", "General"}, {"i", ""}, {"qty", ""}}));

  // The text "4" is written as the number 4.
  const Json picked = editTakeoff(job, {}, {{"do", "pick"}, {"at", 2}, {"i", "4"}});
  EXPECT_EQ(picked["takeoff"][2]["i"], 4);
  // A blank i clears an existing pick.
  EXPECT_EQ(editTakeoff(job, {}, {{"do", "pick"}, {"at", 0}, {"i", ""}})["takeoff"][0]["i"], "");

  const std::vector<std::pair<Json, std::string>> refused = {
      {{{"do", "renameArea"}, {"area", "Unit B"}, {"to", "Unit A"}}, "Another area is already named Unit A."},
      {{{"do", "renameArea"}, {"area", "Unit B"}, {"to", "  "}}, "Type a name for the area."},
      {{{"do", "removeArea"}, {"area", "Unit C"}}, "That area is no longer on this job."},
      {{{"do", "removeLine"}, {"at", 5}}, "That line is no longer on this job."},
      {{{"do", "removeLine"}, {"at", -1}}, "That line is no longer on this job."},
      {{{"do", "pick"}, {"at", 0}, {"i", 500}}, "That line is not in the rate book."},
      {{{"do", "pick"}, {"at", 0}, {"i", 1.5}}, "That line is not in the rate book."},
      {{{"do", "paint"}}, "That change can't be made here."},
  };
  for (const auto& [edit, sentence] : refused)
    EXPECT_EQ(editTakeoff(job, {}, edit), Json({{"error", sentence}})) << edit;
}

TEST(Takeoff, SwitchingModesKeepsRoomsAndQuantities) {
  // The takeoff is saved as the number 7, so switching on treats it as no lines and starts the
  // first area.
  Json job = {{"trade", "paint"}, {"rooms", {paintedRoom("Bedroom", 12, 12, 8)}}, {"takeoff", 7}};
  const Json on = editTakeoff(job, {}, {{"do", "mode"}, {"on", true}});
  EXPECT_EQ(on, Json({{"qmode", "Y"}, {"takeoff", {{{"area", "Building A"}, {"i", ""}, {"qty", ""}}}}}));
  // Merges the returned fields into the job, as the screen saves them.
  for (const auto& [k, v] : on.items()) job[k] = v;
  job["takeoff"][0]["i"] = 0;
  job["takeoff"][0]["qty"] = 1000;
  const Json est = estimate(job, Json::object());
  EXPECT_EQ(est["qmode"], true);
  // In quantity mode the saved rooms are not priced at all.
  EXPECT_EQ(est["rooms"].size(), 0u);
  EXPECT_EQ(est["lines"][0]["qty"], 1000);
  EXPECT_EQ(est["lines"][1]["qty"], 0);  // the room's ceiling is not priced

  const Json off = editTakeoff(job, {}, {{"do", "mode"}, {"on", false}});
  EXPECT_EQ(off["qmode"], "");
  // Switching off returns the lines unchanged, so they are still there when the mode is switched
  // back on.
  EXPECT_EQ(off["takeoff"], job["takeoff"]);
  for (const auto& [k, v] : off.items()) job[k] = v;
  // With rooms priced again, the 12 by 12 ceiling comes back as 144.
  EXPECT_EQ(estimate(job, Json::object())["lines"][1]["qty"], 144);
  // Switching on again keeps the quantities typed before.
  EXPECT_EQ(editTakeoff(job, {}, {{"do", "mode"}, {"on", true}})["takeoff"], job["takeoff"]);
}

}  // namespace
}  // namespace qv::Trades
