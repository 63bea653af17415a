/*
 * Checks that search reaches expected paths for sample queries and that every result carries tab
 * and group titles. It also checks that blank or unknown queries give an empty array, that the
 * ranking rules hold, and that switched-off trade tabs are not searched.
 */
#include <gtest/gtest.h>

#include "foundation/record_field.h"
#include "foundation/text.h"
#include "shell/settings/settings_form.h"

namespace qv::SettingsForm {
namespace {

// True when any result's path equals the given one.
bool findsPath(const Json& results, const std::string& path) {
  for (const Json& r : results) {
    if (r["path"] == path) return true;
  }
  return false;
}

TEST(SettingsSearch, FindsASettingByItsLabelGroupRowHelpOrUse) {
  const struct {
    const char* query;
    const char* path;
  } cases[] = {
      {"crew rate", "labor.crewRates.Primary sub crew"},
      {"TAX", "tax.rate"},
      {"custom item", "rateBook.24.name"},
      {"vacant", "trades.paint.factors.furn.0.1"},
      {"deposit line", "proposal.depositPct"},
      {"shopping list caulk", "shoppingPrices.caulk"},
  };
  for (const auto& c : cases) {
    const Json found = search(Json::object(), c.query);
    EXPECT_TRUE(findsPath(found, c.path)) << c.query;
    EXPECT_LE(found.size(), 30u);
    for (const Json& r : found) {
      EXPECT_FALSE(fieldText(r, "tabLabel").empty());
      EXPECT_FALSE(fieldText(r, "groupTitle").empty());
    }
  }
  // Whitespace alone yields no words, so the result is an empty array.
  EXPECT_EQ(search(Json::object(), "  "), Json::array());
  EXPECT_EQ(search(Json::object(), "zebra"), Json::array());
}

TEST(SettingsSearch, ALabelMatchRanksAboveAHelpMatch) {
  // "Wage" is in the labels of some fields and only the help of others
  // (the payroll burden), which come later in the tabs' order.
  const Json found = search(Json::object(), "wage");
  bool labelsDone = false;
  for (const Json& r : found) {
    const bool inLabel = asciiLower(fieldText(r, "label")).find("wage") != std::string::npos;
    // Once a result without "wage" in its label appears, no later result may have it there.
    if (!inLabel) labelsDone = true;
    EXPECT_FALSE(labelsDone && inLabel) << r["path"] << " ranked under a help match";
  }
  EXPECT_TRUE(labelsDone);
  // labor.ot.mult is expected to be the first label match in tab order.
  EXPECT_EQ(found[0]["path"], "labor.ot.mult");
  EXPECT_TRUE(findsPath(found, "labor.payrollBurden"));
}

TEST(SettingsSearch, AWholeWordRanksAboveAWordInsideAnother) {
  // "Labor only (the customer buys materials)" comes first in the tabs' order.
  const Json found = search(Json::object(), "custom");
  ASSERT_FALSE(found.empty());
  // The earlier field holds "custom" only inside "customer", so rank 0 for the whole word puts
  // rateBook.24.name first.
  EXPECT_EQ(found[0]["path"], "rateBook.24.name");
}

TEST(SettingsSearch, OnlyTheTabsShownAreSearched) {
  // Paint is switched off, so its tab is not searched.
  EXPECT_FALSE(
      findsPath(search({{"tradesOn", {{"paint", false}}}}, "vacant"), "trades.paint.factors.furn.0.1"));
}

}  // namespace
}  // namespace qv::SettingsForm
