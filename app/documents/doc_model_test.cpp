/*
 * Tests the document model and its renderings: the proposal's options table, price line, terms and
 * scope quantities under different settings, the letterhead, file names and labels, and the text
 * and HTML forms of every block kind. Most proposal tests build a small exterior job with house
 * and a fixed env, then find blocks with blockAfter by the heading they follow. The sample tests
 * read a fixture job and check that the words extracted from the built PDF follow the model's text
 * in the same order.
 */
#include "documents/doc_model.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "documents/doc_model_test_support.h"
#include "documents/pdf.h"
#include "documents/pdf_test_support.h"
#include "documents/proposal_parts.h"
#include "foundation/json_text.h"

namespace qv::Docs {
namespace {

// A fixed today and a null project keep every date and project-dependent line the same on each
// run.
const Json kEnv = {{"today", "2026-11-13"}, {"project", nullptr}};

Json sample() {
  return readJson(pdftest::fixture("sample_job.json")).value.value();
}

// Each key in extra replaces or adds a top-level field, so passing {"listing", ...} replaces the
// whole listing rather than merging into it.
Json house(Json extra = Json::object()) {
  Json job = {{"id", "job-1"},
              {"trade", "exterior"},
              {"customer", "Pat Lee"},
              {"listing", {{"living", 2000}, {"stories", 2}, {"siding", "Wood Lap"}}}};
  for (const auto& [k, v] : extra.items()) job[k] = v;
  return job;
}

std::vector<std::string> labels(const Json& table) {
  std::vector<std::string> out;
  for (const Json& c : table["cols"]) out.push_back(c["label"]);
  return out;
}

TEST(ProposalModel, OptionsTableFollowsTheTaxMode) {
  using V = std::vector<std::string>;
  // With tax mode "none" the table has four columns and no note. Either other mode adds Price, tax
  // and Total columns, plus a note that names the rate and what it applies to.
  const struct {
    const char* mode;
    double rate;
    V cols;
    const char* note;
  } cases[] = {
      {"none", 0.05, V{"Option", "Warranty", "Investment", "Deposit"}, nullptr},
      {"materials", 0.05, V{"Option", "Warranty", "Price", "GST", "Total", "Deposit"},
       "GST (5% of materials) is listed separately and included in the final payment."},
      {"all", 0.05, V{"Option", "Warranty", "Price", "GST", "Total", "Deposit"},
       "GST (5% of the price) is listed separately and included in the final payment."},
      // The rate charged, not a rounded one.
      {"all", 0.0825, V{"Option", "Warranty", "Price", "GST", "Total", "Deposit"},
       "GST (8.25% of the price) is listed separately and included in the final payment."},
  };
  for (const auto& c : cases) {
    const Json settings = {{"tax", {{"mode", c.mode}, {"rate", c.rate}, {"label", "GST"}}}};
    const Json model = proposalModel(house(), settings, kEnv);
    const Json* table = blockAfter(model, "Your options", "table");
    ASSERT_NE(table, nullptr) << c.mode;
    EXPECT_EQ(labels(*table), c.cols) << c.mode;
    EXPECT_EQ((*table)["rows"].size(), 3u);
    // Every case expects three rows, with the middle one, index 1, highlighted and labelled as
    // recommended.
    EXPECT_EQ((*table)["highlight"], 1);
    EXPECT_EQ((*table)["rows"][1][0]["text"], "Better  (Recommended)");
    const Json* note = blockAfter(model, "Your options", "note");
    if (c.note) {
      ASSERT_NE(note, nullptr) << c.mode;
      EXPECT_EQ((*note)["text"], c.note);
      // The total is price plus tax, with cents.
      const Json& row = (*table)["rows"][0];
      EXPECT_NE(std::string(row[4]["text"]).find('.'), std::string::npos) << writeJson(row);
    } else {
      EXPECT_EQ(note, nullptr);
    }
  }
}

TEST(ProposalModel, OnePriceShowsOneRowAndTheAcceptanceLine) {
  const struct {
    Json tax;
    const char* tail;
  } cases[] = {{{{"mode", "none"}}, ")."},
               {{{"mode", "all"}, {"rate", 0.07}, {"label", "Sales Tax"}}, " plus sales tax)."}};
  for (const auto& c : cases) {
    // The settings hold only the tax here, so the acceptance line's ending depends on the mode
    // alone. The "Sales Tax" label shows up lowercased in the tail " plus sales tax).".
    const Json model = proposalModel(house({{"oneprice", "Y"}}), {{"tax", c.tax}}, kEnv);
    const Json* table = blockAfter(model, "Your price", "table");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ((*table)["rows"].size(), 1u);
    EXPECT_EQ((*table)["rows"][0][0]["text"], "Price for the work below");
    EXPECT_EQ((*table)["highlight"], 0);
    const Json* accept = blockAfter(model, "Acceptance", "p");
    ASSERT_NE(accept, nullptr);
    const std::string text = (*accept)["text"];
    EXPECT_EQ(text.rfind("☐ I accept this proposal at the price above ($", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - std::string(c.tail).size()), c.tail) << text;
  }
  // Without oneprice, the acceptance paragraph becomes the three-way option check line instead.
  const Json three = proposalModel(house(), Json::object(), kEnv);
  EXPECT_EQ((*blockAfter(three, "Acceptance", "p"))["text"],
            "Option selected:   ☐ Good     ☐ Better     ☐ Best");
}

TEST(ProposalModel, MilestoneBillingDropsTheBalanceOnCompletion) {
  // Under the sample settings, milestone billing replaces the first term with two lines about
  // milestone payments. The deposit list's second and third terms reappear unchanged as the third
  // and fourth.
  Json s = sample()["settings"];
  const Json deposit = proposalModel(house(), s, kEnv);
  const Json milestones = proposalModel(house({{"billing", "milestones"}}), s, kEnv);
  const Json& before = (*blockAfter(deposit, "Terms", "list"))["items"];
  const Json& after = (*blockAfter(milestones, "Terms", "list"))["items"];
  EXPECT_EQ(before[0],
            "The deposit shown above schedules your project and purchases your materials. Balance due on "
            "completion and final walk-through.");
  EXPECT_EQ(before[2], "This proposal is valid until December 13, 2026.");
  EXPECT_EQ(
      after,
      Json({"Payments are due at the milestones in the payment schedule above; we invoice you at "
            "each one.",
            "The first payment schedules your project and purchases your materials.", before[1], before[2]}));
}

TEST(ProposalModel, ScopeQuantitiesAndUnits) {
  const struct {
    double qty;
    const char* unit;
    const char* text;
  } cases[] = {{1, "roll", "1 roll"},    {2.5, "roll", "2.5 rolls"}, {150, "sf", "150 sf"},
               {99.94, "LF", "99.9 LF"}, {100.4, "LF", "100 LF"},    {1, "box", "1 box"},
               {3, "box", "3 boxes"},    {2, "each", "2 each"},      {1250, "$", "$1,250"}};
  // The cases pin the rounding and plural rules. 99.94 LF keeps one decimal while 100.4 LF keeps
  // none. "roll" and "box" take plurals, but "sf", "LF" and "each" do not. The "$" unit goes in
  // front, with a thousands comma.
  for (const auto& c : cases) EXPECT_EQ(quantityText(c.qty, c.unit), c.text) << c.qty << c.unit;

  // The zero-quantity item is dropped, and each remaining item becomes a [name, quantity text]
  // pair, with 2450.4 sf shown as "2,450 sf".
  const Json items = scopeItems(Json::array({{{"name", "Tape"}, {"qty", 1}, {"unit", "roll"}},
                                             {{"name", "Fence"}, {"qty", 0}, {"unit", "sf"}},
                                             {{"name", "Walls"}, {"qty", 2450.4}, {"unit", "sf"}}}));
  EXPECT_EQ(items, Json::array({Json::array({"Tape", "1 roll"}), Json::array({"Walls", "2,450 sf"})}));
}

TEST(CompanyHead, LettersheadLinesAndTheLicenseRule) {
  const struct {
    Json company;
    Json lines;
    const char* name;
  } cases[] = {
      {Json::object(), Json::array(), "Your company"},
      {{{"name", "Harbor"}, {"phone", "555"}, {"license", " # 12 34 "}, {"insurance", " Insured "}},
       {"555", "Lic. # 1234  |  Insured"},
       "Harbor"},
      {{{"address", "1 Main"},
        {"phone", "555"},
        {"email", "a@b.c"},
        {"license", "CCB 12345"},
        {"bond", "Bonded"}},
       {"1 Main  |  555", "a@b.c", "CCB 12345  |  Bonded"},
       "Your company"},
  };
  // An empty company falls back to "Your company" with no lines. " # 12 34 " is trimmed and
  // compacted to "Lic. # 1234", while "CCB 12345" is kept as written. Items sharing a line are
  // joined by two spaces, a bar and two spaces.
  for (const auto& c : cases) {
    const Json head = companyHead({{"company", c.company}}, "Estimate");
    EXPECT_EQ(head["company"], c.name);
    EXPECT_EQ(head["lines"], c.lines) << writeJson(c.company);
    EXPECT_EQ(head["title"], "Estimate");
  }
}

// The cases show punctuation and non-ASCII letters dropped, whitespace runs collapsed, and a
// missing trade read as exterior painting. A "simple" job gets no trade text, and a customer with
// nothing left becomes "Customer".
TEST(FileName, KeepsOnlyPlainCharacters) {
  const struct {
    Json job;
    const char* label;
    const char* name;
  } cases[] = {
      // A character removed between two words leaves one space, not two.
      {{{"customer", "O'Brien & Sons"}, {"trade", "exterior"}},
       "Proposal",
       "OBrien Sons - Exterior painting Proposal.pdf"},
      {{{"customer", "Ann  \t  Lee"}, {"trade", "exterior"}},
       "Proposal",
       "Ann Lee - Exterior painting Proposal.pdf"},
      {{{"customer", "Sample: Dana Whitfield"}},
       "Proposal",
       "Sample Dana Whitfield - Exterior painting Proposal.pdf"},
      {{{"customer", "  Zoë & José  "}, {"trade", "bath"}},
       "Job Pack",
       "Zo Jos - Bathroom remodel Job Pack.pdf"},
      {{{"customer", "&&"}, {"trade", "simple"}}, "Estimate", "Customer - Estimate.pdf"},
      {Json::object(), "Proposal", "Customer - Exterior painting Proposal.pdf"},
  };
  for (const auto& c : cases) EXPECT_EQ(fileName(c.job, c.label), c.name);
  // The sent name's double space is collapsed too, and " - signed" goes before the extension.
  EXPECT_EQ(signedFileName("OBrien  Sons - Exterior painting Proposal.pdf"),
            "OBrien Sons - Exterior painting Proposal - signed.pdf");
}

// The finish schedule is "Selections" on every trade measured as rows of kinds.
TEST(DocLabel, FinishScheduleByTrade) {
  const struct {
    const char* trade;
    const char* label;
  } cases[] = {{"roof", "Selections"},     {"siding", "Selections"},    {"insul", "Selections"},
               {"mason", "Selections"},    {"tile", "Finish Schedule"}, {"finish", "Finish Schedule"},
               {"bath", "Finish Schedule"}};
  for (const auto& c : cases) EXPECT_EQ(docLabel("fin", {{"trade", c.trade}}), c.label) << c.trade;
}

TEST(DocText, EveryBlockKindAsPlainLines) {
  const Json model = {
      {"blocks",
       Json::array(
           {{{"t", "head"}, {"company", "Harbor"}, {"lines", {"555"}}, {"title", "Job Pack"}},
            {{"t", "info"}, {"pairs", Json::array({Json::array({"Date", "Nov 13, 2026"})})}},
            {{"t", "h"}, {"text", "Scope"}},
            {{"t", "p"}, {"text", "Two\nlines"}},
            {{"t", "list"}, {"items", {"Wash"}}},
            {{"t", "cols2"}, {"items", Json::array({Json::array({"Walls", "150 sf"})})}},
            {{"t", "table"},
             {"cols", {{{"label", "A"}}, {{"label", "B"}}, {{"label", "C"}}}},
             {"rows", {{{{"text", "Good"}, {"sub", "Basic"}}, "", "☐"}, {"x", "$1", "y"}}}},
            {{"t", "checks"}, {"groups", Json::array({Json::array({"Before", Json::array({"Tarps"})})})}},
            {{"t", "sig"}, {"lines", {"Customer signature"}}},
            {{"t", "photos"}, {"items", Json::array()}},
            {{"t", "break"}},
            {{"t", "gantt"}, {"rows", {{{"label", "Prep"}, {"sub", "Wash"}, {"s", 0}, {"d", 2}}}}},
            {{"t", "figure"},
             {"title", "Drawings"},
             {"items", {{{"cap", "Side"}, {"sub", "1:50"}}, {{"cap", "Top"}}}}}})}};
  // Head prints company and lines, then a blank line and the title in capitals. Table cells join
  // with " | ", with a cell's sub in parentheses, and the empty and check-box cells of the first
  // row leave nothing behind. Photos print nothing, and a break is a dashed line between blank
  // lines.
  EXPECT_EQ(docText(model),
            "Harbor\n555\n\nJOB PACK\nDate: Nov 13, 2026\n\nSCOPE\nTwo\nlines\n- Wash\n- Walls: 150 sf\n"
            "- Good (Basic)\n- x | $1 | y\nBefore\n[ ] Tarps\n\n----------------------------------------\n\n"
            "- Prep: Wash (2 days)\n\nDRAWINGS\n- Side (1:50)\n- Top");
}

// The heading and the quoted cell must come out escaped. There is no thead because both labels are
// empty. The photo caption must never appear, and the javascript: logo must be dropped.
TEST(DocHTML, EscapesTextAndMarksTables) {
  const Json model = {
      {"blocks",
       Json::array({{{"t", "h"}, {"text", "<script>x</script>"}},
                    {{"t", "table"},
                     {"cols", {{{"label", ""}, {"w", 0.5}}, {{"label", ""}, {"w", 0.5}, {"align", "right"}}}},
                     {"rows", Json::array({Json::array(
                                  {"Tom & \"Jo\"", {{"text", "$1"}, {"big", true}, {"bold", true}}})})},
                     {"highlight", 0}},
                    {{"t", "photos"}, {"items", {{{"jpeg", "abc"}, {"cap", "Front"}}}}}})}};
  const std::string html = docHTML(model, "javascript:alert(1)");
  EXPECT_NE(html.find("<h2 class=\"doc-h\">&lt;script&gt;x&lt;/script&gt;</h2>"), std::string::npos) << html;
  EXPECT_NE(html.find("<td>Tom &amp; &quot;Jo&quot;</td>"), std::string::npos) << html;
  EXPECT_NE(html.find("<tr class=\"doc-highlight\">"), std::string::npos);
  EXPECT_NE(html.find("<td class=\"doc-right doc-bold doc-big\">$1</td>"), std::string::npos);
  EXPECT_EQ(html.find("<thead>"), std::string::npos);
  EXPECT_EQ(html.find("Front"), std::string::npos);
  EXPECT_EQ(html.find("javascript"), std::string::npos);
}

// A cell names its column, on one line and escaped, so a narrow screen can
// label it; a table without a header names none.
TEST(DocHTML, CellsNameTheirColumns) {
  const Json model = {
      {"blocks",
       Json::array(
           {{{"t", "table"},
             {"cols", {{{"label", "Option"}, {"w", 0.5}}, {{"label", "% of\n\"Better\""}, {"w", 0.5}}}},
             {"rows", Json::array({Json::array({"Good", "10%"})})}}})}};
  const std::string html = docHTML(model, "");
  EXPECT_NE(html.find("<td data-label=\"Option\">Good</td>"), std::string::npos) << html;
  EXPECT_NE(html.find("<td data-label=\"% of &quot;Better&quot;\">10%</td>"), std::string::npos) << html;
}

// The words of a text, with the punctuation that only the text form adds
// (list dashes, cell bars, label colons, sub-line parentheses) left out,
// and the check box as the PDF spells it.
std::vector<std::string> words(const std::string& text) {
  // For example, "- Walls: 150 sf" gives Walls, 150, sf, and "- Good (Basic)" gives Good, Basic.
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) {
    if (w == "☐") {
      out.insert(out.end(), {"[", "]"});
      continue;
    }
    while (!w.empty() && (w.back() == ':' || w.back() == ')')) w.pop_back();
    while (!w.empty() && w.front() == '(') w.erase(0, 1);
    if (!w.empty() && w != "-" && w != "|") out.push_back(w);
  }
  return out;
}

TEST(SampleProposal, ThePdfReadsTheModelsTextInOrder) {
  const Json s = sample();
  Json model = proposalModel(s["job"], s["settings"], s["env"]);
  EXPECT_EQ(model["title"], "Exterior painting proposal - Sample: Dana Whitfield");
  EXPECT_EQ(model["footer"], "Harbor Line Painting  ·  (555) 010-2000");
  const std::string text = docText(model);
  EXPECT_NE(
      text.find("\nEXTERIOR PAINTING PROPOSAL\nPrepared for: Sample: Dana Whitfield\nDate: Nov 13, 2026\n"
                "Property: 418 Larkspur Lane, Maple Grove\nValid until: Dec 13, 2026\n"),
      std::string::npos)
      << text;
  EXPECT_NE(
      text.find("Prepare and repaint the exterior of this 2 story home (wood lap siding): approximately"),
      std::string::npos);
  EXPECT_NE(text.find("- Deck floor stain: 200 sf\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nEVERY PROJECT INCLUDES\n- Protection of plants"), std::string::npos);

  const std::string path = pdftest::writeTemp("sample-proposal.pdf", Pdf::build(model).bytes);
  const std::vector<std::string> pdf = words(pdftest::extractedText(path, "-raw"));
  // The two-column scope list is read across its rows on paper, so its
  // lines are checked on their own; everything else must follow in order.
  Json rest = model;
  Json scope = Json::array();
  // Each cols2 block keeps its place but loses its items, so the ordered walk skips it. Only the
  // last cols2 block's items are kept for the separate check below.
  for (Json& b : rest["blocks"]) {
    if (b["t"] != "cols2") continue;
    scope = b["items"];
    b = {{"t", "cols2"}, {"items", Json::array()}};
  }
  ASSERT_FALSE(scope.empty());
  size_t at = 0;
  // Each model word is searched forward from just after the previous match. Extra PDF words may
  // sit in between, but a word found only earlier, or not at all, fails the test.
  for (const std::string& w : words(docText(rest))) {
    while (at < pdf.size() && pdf[at] != w) ++at;
    ASSERT_LT(at, pdf.size()) << "missing in order: " << w;
    ++at;
  }
  std::ostringstream all;
  for (const std::string& w : pdf) all << w << ' ';
  for (const Json& item : scope) {
    std::string line;
    // A scope item's name and quantity words must appear consecutively somewhere in the PDF,
    // whatever their position.
    for (const std::string& w : words(std::string(item[0]) + " " + std::string(item[1]))) line += w + ' ';
    EXPECT_NE(all.str().find(line), std::string::npos) << line;
  }
}

// The overview names the siding the job is priced on: the contractor's pick
// wins over the listing's wording, which stands in only while nothing is
// picked, and the estimated substrate fills in for a listing without one.
TEST(ProposalModel, OverviewNamesThePricedSiding) {
  const struct {
    const char* listed;
    const char* picked;
    const char* shown;
  } cases[] = {
      {"Wood Lap", "", "(wood lap)"},
      {"Wood Lap", "Stucco / EIFS", "(stucco / eifs)"},
      {"", "Fiber cement siding", "(fiber cement siding)"},
      {"", "", "(wood lap siding)"},
  };
  for (const auto& c : cases) {
    // Each case sets the listing's siding and the picked substrate. The expected text shows the
    // pick, lowercased, in place of the listing, and "(wood lap siding)" when both are empty.
    Json job = house({{"answers", {{"substrate", c.picked}}}});
    job["listing"]["siding"] = c.listed;
    const std::string text = docText(proposalModel(job, Json::object(), kEnv));
    EXPECT_NE(text.find(std::string("story home ") + c.shown + ": approximately"), std::string::npos)
        << c.picked << "\n"
        << text;
  }

  // And so does the PDF the customer gets.
  const Json picked = house({{"answers", {{"substrate", "Stucco / EIFS"}}}});
  const std::string path =
      pdftest::writeTemp("picked-siding.pdf", Pdf::build(proposalModel(picked, Json::object(), kEnv)).bytes);
  std::ostringstream pdf;
  for (const std::string& w : words(pdftest::extractedText(path, "-raw"))) pdf << w << ' ';
  // The words helper strips parentheses and colons from the extracted PDF text, so the sentence is
  // searched without them. The listing's "wood lap" must not appear anywhere.
  EXPECT_NE(pdf.str().find("2 story home stucco / eifs approximately"), std::string::npos) << pdf.str();
  EXPECT_EQ(pdf.str().find("wood lap"), std::string::npos) << pdf.str();
}

}  // namespace
}  // namespace qv::Docs
