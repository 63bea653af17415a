/*
 * Checks that the disclaimer titles appear in order and follow the prevailing-wage flag, that no
 * statement text is empty, and that an acceptance survives a trip through settingsFrom.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/product.h"
#include "records/settings.h"
#include "shell/shell.h"

namespace qv {
namespace {

TEST(Disclaimer, StatementsFollowTheOfferedFeatures) {
  std::vector<std::string> titles;
  for (const Json& s : Shell::disclaimer()) {
    titles.push_back(s["title"].get<std::string>());
    // Every statement must carry some text, not only a title.
    EXPECT_FALSE(s["text"].get<std::string>().empty()) << titles.back();
  }
  std::vector<std::string> expected = {"A guideline, not a guarantee", "You fill in and check every input",
                                       "Your bids are your decision", "No liability for bids",
                                       "Not professional advice"};
  // The expectation follows the same flag the code reads, so the test holds either way.
  if (Product::kPrevailing) expected.push_back("Prevailing wage jobs");
  EXPECT_EQ(titles, expected);
}

// The acceptance is written in the shape the settings read back unchanged.
TEST(Disclaimer, AcceptanceIsVersionDateAndName) {
  const Json accepted = Shell::termsAcceptance("Dana", "2026-01-05");
  EXPECT_EQ(accepted, Json({{"v", 1}, {"date", "2026-01-05"}, {"by", "Dana"}}));
  // settingsFrom must hand the acceptance back exactly as written.
  EXPECT_EQ(Records::settingsFrom({{"termsAccepted", accepted}})["termsAccepted"], accepted);
}

}  // namespace
}  // namespace qv
