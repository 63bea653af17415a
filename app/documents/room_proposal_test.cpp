/*
 * Tests the interior-painting proposal that proposalModel builds from a sample paint job and the
 * fixture settings. Each test builds a job with `interior`, sometimes changes its rooms or paints,
 * and finds blocks through their heading with blockAfter. The tests check the heading order, the
 * paint schedule, the room-by-room table, the specialty table, terms, one-price and labor-only
 * output, the scope list and the text read back from the built PDF. The RowsIncluded test calls
 * appendRowsIncluded directly with a small hand-made trade and estimate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/doc_model.h"
#include "documents/doc_model_test_support.h"
#include "documents/pdf.h"
#include "documents/pdf_test_support.h"
#include "documents/proposal_parts.h"
#include "foundation/json_text.h"
#include "foundation/record_field.h"
#include "pricing/rooms/trades.h"
#include "records/settings.h"

namespace qv::Docs {
namespace {

// A fixed "today" keeps the validity date stable: 14 days after 2026-11-13 is Nov 27, 2026.
const Json kEnv = {{"today", "2026-11-13"}, {"project", nullptr}};

Json settings() {
  Json s =
      Records::settingsFrom(field(readJson(pdftest::fixture("sample_job.json")).value.value(), "settings"));
  // The paint trade holds for 14 days, which the Nov 27 expectations below depend on.
  s["trades"]["paint"]["valid"] = 14;
  return s;
}

// The interior sample: the sample rooms and paints under a customer.
Json interior(Json extra = Json::object()) {
  Json job = Trades::sampleRoomJob("paint");
  job["id"] = "job-int";
  job["trade"] = "paint";
  job["customer"] = "Robin Hale";
  job["address"] = "12 Birch Row";
  job["date"] = "2026-11-13";
  // Extra keys replace the defaults; the tests pass billing, oneprice and laborOnly this way.
  for (const auto& [k, v] : extra.items()) job[k] = v;
  return job;
}

// Collects the text of every "h" block in document order.
std::vector<std::string> headings(const Json& model) {
  std::vector<std::string> out;
  for (const Json& b : model["blocks"]) {
    if (b["t"] == "h") out.push_back(b["text"]);
  }
  return out;
}

TEST(InteriorProposal, SampleHasTheRoomTradeBlocksInOrder) {
  const Json s = settings();
  const Json job = interior();
  const Json model = proposalModel(job, s, kEnv);
  EXPECT_EQ(headings(model),
            (std::vector<std::string>{"Project overview", "Your options", "Paint schedule", "Room by room",
                                      "Scope of work", "Terms", "Acceptance"}));
  EXPECT_EQ(model["blocks"][0]["title"], "Interior Painting Proposal");
  EXPECT_EQ(model["title"], "Interior painting proposal - Robin Hale");
  // Valid for the trade's own days, not the exterior proposal's.
  EXPECT_EQ(model["blocks"][1]["pairs"][3], Json({"Valid until", "Nov 27, 2026"}));
  const std::string overview = (*blockAfter(model, "Project overview", "p"))["text"];
  // The overview paragraph must be exactly the estimate's own overview text.
  EXPECT_EQ(overview, Trades::estimate(job, s)["overview"]);
  EXPECT_EQ(overview.rfind("Interior painting of 6 rooms: about ", 0), 0u) << overview;
  // Exterior's list of what every project includes stays exterior's.
  EXPECT_EQ(blockAfter(model, "Every project includes", "list"), nullptr);
}

TEST(InteriorProposal, PaintScheduleListsOnlyUsedPaints) {
  Json job = interior();
  // Kitchen and bath move off P5; a sixth paint with no code goes on the hall ceiling.
  job["rooms"][1]["wallp"] = "P1";
  job["rooms"][4]["wallp"] = "P1";
  job["rooms"][5]["ceilp"] = "P6";
  job["paints"][5]["color"] = "Cloud";
  job["paints"][5]["sheen"] = "Flat";
  const Json model = proposalModel(job, settings(), kEnv);
  const Json* table = blockAfter(model, "Paint schedule", "table");
  ASSERT_NE(table, nullptr);
  std::vector<std::string> cols;
  for (const Json& c : (*table)["cols"]) cols.push_back(c["label"]);
  EXPECT_EQ(cols, (std::vector<std::string>{"Paint", "Color", "Product", "Sheen", "Used on"}));
  EXPECT_EQ((*table)["cols"][0]["bold"], true);
  const Json& rows = (*table)["rows"];
  // P5 is gone because its only uses moved to P1, so the rows are P1 to P4 and then P6.
  ASSERT_EQ(rows.size(), 5u) << writeJson(rows);
  EXPECT_EQ(rows[0], Json({"P1", "Soft linen (SL-110)", "Premium interior acrylic", "Eggshell", "walls"}));
  EXPECT_EQ(rows[1][0], "P2");
  EXPECT_EQ(rows[1][4], "accent walls");
  EXPECT_EQ(rows[2][0], "P3");
  EXPECT_EQ(rows[3],
            Json({"P4", "Trim white (TW-002)", "Interior acrylic enamel", "Semi-gloss", "trim & doors"}));
  // With no code the color shows bare, and with no product the cell is empty.
  EXPECT_EQ(rows[4], Json({"P6", "Cloud", "", "Flat", "ceilings"}));
}

TEST(InteriorProposal, RoomByRoomShowsPaintsDashesAndAccentsForNamedRooms) {
  Json job = interior();
  Json den = job["rooms"][0];
  den["name"] = "  Den ";
  den["accp"] = "P2";
  den["accn"] = 2;
  den["ceilp"] = "";
  Json unnamed = job["rooms"][1];
  unnamed["name"] = " ";
  Json noAccentCount = job["rooms"][2];
  noAccentCount["accp"] = "P2";
  noAccentCount["accn"] = "";
  // Only three rooms remain. The blank-named one must be missing from the table and "  Den " must
  // show trimmed.
  job["rooms"] = Json::array({den, unnamed, noAccentCount});
  const Json model = proposalModel(job, settings(), kEnv);
  const Json* table = blockAfter(model, "Room by room", "table");
  ASSERT_NE(table, nullptr);
  std::vector<std::string> cols;
  for (const Json& c : (*table)["cols"]) cols.push_back(c["label"]);
  EXPECT_EQ(cols, (std::vector<std::string>{"Room", "Walls", "Accent wall(s)", "Ceiling", "Trim & doors"}));
  // Den's empty ceiling paint shows as a dash and its two accent walls as "x2". The bedroom has an
  // accent paint but no accent count, so its accent cell is also a dash.
  EXPECT_EQ((*table)["rows"],
            Json({{"Den", "P1 Soft linen", "P2 Harbor blue x2", "—", "P4 Trim white"},
                  {"Primary bedroom", "P1 Soft linen", "—", "P3 Ceiling white", "P4 Trim white"}}));
}

TEST(InteriorProposal, SpecialtyTableOnlyWithSpecialtyItems) {
  // The sample rooms have no specialty items, so no table is built.
  EXPECT_EQ(blockAfter(proposalModel(interior(), settings(), kEnv), "Specialty work by room", "table"),
            nullptr);

  Json job = interior();
  job["rooms"][0]["wallpaper"] = 120;
  job["rooms"][0]["scaffold"] = 2;
  job["rooms"][2]["caulk"] = 40;
  job["rooms"][3]["name"] = "";
  job["rooms"][3]["caulk"] = 10;  // unnamed: not listed
  const Json model = proposalModel(job, settings(), kEnv);
  const std::vector<std::string> h = headings(model);
  // The specialty section adds an eighth heading, placed after "Room by room" and before "Scope of
  // work".
  ASSERT_EQ(h.size(), 8u);
  EXPECT_EQ(h[4], "Specialty work by room");
  EXPECT_EQ(h[5], "Scope of work");
  const Json* table = blockAfter(model, "Specialty work by room", "table");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ((*table)["cols"],
            Json({{{"label", "Room"}, {"w", 0.25}, {"bold", true}}, {{"label", "Included"}, {"w", 0.75}}}));
  // Each room's items are joined with " · ", and the unnamed room's caulking does not appear.
  EXPECT_EQ((*table)["rows"],
            Json::array({Json::array({"Living room",
                                      "Wallpaper removal 120 sf · Scaffold / baker staging rental 2 days"}),
                         Json::array({"Primary bedroom", "Caulking trim gaps 40 LF"})}));
}

TEST(InteriorProposal, TermsOpenWithPaymentAndCloseWithValidity) {
  const Json s = settings();
  const Json trade = Trades::estimate(interior(), s)["terms"];
  ASSERT_EQ(trade.size(), 3u);
  // Here the validity date is written out in full, unlike the short form in the overview pairs.
  const std::string validity =
      "This proposal is valid until November 27, 2026. Full terms are in the Services Agreement signed with "
      "this proposal.";
  const struct {
    const char* billing;
    const char* first;
  } cases[] = {
      {"deposit",
       "The deposit shown above schedules your project and purchases your materials. Balance due on "
       "completion "
       "and final walk-through."},
      {"milestones",
       "The first payment schedules your project and purchases your materials. Each later payment is due "
       "when "
       "its milestone in the payment schedule is reached; we invoice you at each one."},
  };
  for (const auto& c : cases) {
    const Json model = proposalModel(interior({{"billing", c.billing}}), s, kEnv);
    const Json* terms = blockAfter(model, "Terms", "list");
    ASSERT_NE(terms, nullptr) << c.billing;
    // The payment term comes first, then the trade's three terms unchanged, then the validity
    // sentence, for both kinds of billing.
    EXPECT_EQ((*terms)["items"], Json({c.first, trade[0], trade[1], trade[2], validity})) << c.billing;
  }
}

TEST(InteriorProposal, OnePriceAndLaborOnlyThroughTheSharedParts) {
  // One-price billing replaces the options with a single "Your price" row, and labor-only adds a
  // note under the overview.
  const Json model = proposalModel(interior({{"oneprice", "Y"}, {"laborOnly", "Y"}}), settings(), kEnv);
  const Json* table = blockAfter(model, "Your price", "table");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ((*table)["rows"].size(), 1u);
  EXPECT_EQ((*table)["rows"][0][0]["text"], "Price for the work below");
  const std::string accept = (*blockAfter(model, "Acceptance", "p"))["text"];
  // The one-price acceptance line starts with a checkbox and the amount in dollars.
  EXPECT_EQ(accept.rfind("☐ I accept this proposal at the price above ($", 0), 0u) << accept;
  const Json* note = blockAfter(model, "Project overview", "note");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(std::string((*note)["text"]).rfind("Labor only: ", 0), 0u);
}

TEST(InteriorProposal, ScopeOfWorkListsEveryLineWithAQuantity) {
  const Json s = settings();
  const Json job = interior();
  const Json model = proposalModel(job, s, kEnv);
  const Json* scope = blockAfter(model, "Scope of work", "cols2");
  ASSERT_NE(scope, nullptr);
  // The scope section must equal scopeItems applied to the estimate's lines.
  EXPECT_EQ((*scope)["items"], scopeItems(Trades::estimate(job, s)["lines"]));
  EXPECT_EQ((*scope)["items"][0], Json({"Walls: 2 coats", (*scope)["items"][0][1]}));
}

// A room trade without a paint schedule, described only as far as the
// proposal reads it.
Trades::TradeConfig rowTrade(const std::string& locLabel) {
  // The minimal trade that appendRowsIncluded reads. showOnProposal is set so that the job can ask
  // for row prices.
  Trades::TradeConfig cfg;
  cfg.key = "rows";
  cfg.roomsLabel = "Areas";
  cfg.locLabel = locLabel;
  cfg.roomShowKey = "sf";
  cfg.roomShowUnit = "sf";
  cfg.showOnProposal = true;
  return cfg;
}

// Five rows covering each case: two rows on one floor, one on another, one with no location, one
// unnamed and one of zero size. Its only line covers 180 sf, and Better is priced at 1,700.
Json rowEstimate() {
  const auto row = [](const char* name, const char* loc, double sf) {
    return Json{{"name", name}, {"loc", loc}, {"sf", sf}};
  };
  return {{"rooms", Json::array({row("Deck", "Upstairs", 100), row("Porch", "", 50), row("", "", 10),
                                 row("Hall", "Main", 20), row("Loft", "Upstairs", 0)})},
          {"lines", Json::array({{{"key", "sf"}, {"qty", 180}, {"labor", 1000}}})},
          {"tot", {{"product", 0}}},
          {"options", Json::array({{{"name", "Good"}, {"price", 1500}},
                                   {{"name", "Better"}, {"price", 1700}},
                                   {{"name", "Best"}, {"price", 1900}}})}};
}

TEST(RowsIncluded, NamedRowsWithSizesPricesAndLocations) {
  const struct {
    const char* locLabel;
    const char* rowprice;
    Json blocks;
  } cases[] = {
      {"", "N",
       Json::array(
           {{{"t", "h"}, {"text", "Areas included"}},
            {{"t", "cols2"},
             {"items", Json::array({Json::array({"Deck", "100 sf"}), Json::array({"Porch", "50 sf"}),
                                    Json::array({"Hall", "20 sf"}), Json::array({"Loft", "0 sf"})})}}})},
      // The Better price of 1,700 shared by area in tens; the remainder goes
      // to the biggest row, the unnamed row keeps its own share.
      {"Floor", "Y",
       Json::array({{{"t", "h"}, {"text", "Areas included (prices for the Better option)"}},
                    {{"t", "p"}, {"text", "Floor: Upstairs"}},
                    {{"t", "cols2"},
                     {"items", Json::array({Json::array({"Deck", "100 sf · $950"}),
                                            Json::array({"Loft", "0 sf · $0"})})}},
                    {{"t", "p"}, {"text", "Floor: Main"}},
                    {{"t", "cols2"}, {"items", Json::array({Json::array({"Hall", "20 sf · $190"})})}},
                    {{"t", "p"}, {"text", "Other areas"}},
                    {{"t", "cols2"}, {"items", Json::array({Json::array({"Porch", "50 sf · $470"})})}}})},
  };
  for (const auto& c : cases) {
    Json blocks = Json::array();
    appendRowsIncluded(blocks, rowTrade(c.locLabel), {{"rowprice", c.rowprice}}, rowEstimate());
    EXPECT_EQ(blocks, c.blocks) << c.locLabel;
  }

  // The trade's own description of a row wins; a trade without row prices
  // ignores the job's request; no named rows, no section.
  Trades::TradeConfig described = rowTrade("");
  // A trade's own show function replaces the size text.
  described.show = [](const Json& row) { return "about " + std::string(row["name"]); };
  // With showOnProposal off, rowprice "Y" gives no prices and no "(prices for ...)" suffix.
  described.showOnProposal = false;
  Json blocks = Json::array();
  appendRowsIncluded(blocks, described, {{"rowprice", "Y"}}, rowEstimate());
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0]["text"], "Areas included");
  EXPECT_EQ(blocks[1]["items"][0], Json({"Deck", "about Deck"}));
  Json none = Json::array();
  // An estimate whose only row is unnamed adds no blocks at all.
  appendRowsIncluded(none, rowTrade(""), Json::object(), {{"rooms", Json::array({{{"name", ""}}})}});
  EXPECT_TRUE(none.empty());
}

TEST(InteriorProposal, ThePdfReadsTheSectionsInOrder) {
  const Json model = proposalModel(interior(), settings(), kEnv);
  // Builds the PDF, writes it to a temporary file and reads its text back in raw order.
  const std::string path = pdftest::writeTemp("interior-proposal.pdf", Pdf::build(model).bytes);
  const std::string text = pdftest::extractedText(path, "-raw");
  size_t at = 0;
  for (const char* part :
       {"INTERIOR PAINTING PROPOSAL", "Prepared for Robin Hale", "PROJECT OVERVIEW",
        "Interior painting of 6 rooms", "YOUR OPTIONS", "Better (Recommended)", "PAINT SCHEDULE",
        "P1 Soft linen (SL-110) Premium interior acrylic", "ROOM BY ROOM",
        "Living room P1 Soft linen P2 Harbor blue x1 P3 Ceiling white P4 Trim white",
        "Hallway P1 Soft linen — P3 Ceiling white", "SCOPE OF WORK", "Walls: 2 coats 2,165 sf", "TERMS",
        "The deposit shown above", "Colors and sheens are listed",
        "This proposal is valid until November 27, 2026.", "ACCEPTANCE", "Customer signature"}) {
    // Each search starts just past the previous match, so the parts must appear in this order. The
    // section headings read in capitals here.
    const size_t found = text.find(part, at);
    ASSERT_NE(found, std::string::npos) << "missing in order: " << part << "\n" << text;
    at = found + 1;
  }
}

}  // namespace
}  // namespace qv::Docs
