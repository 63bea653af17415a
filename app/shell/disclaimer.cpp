/*
 * Returns the list of title-and-text statements a user accepts. The prevailing-wage statement is
 * appended only when Product::kPrevailing is set. termsAcceptance records that acceptance as
 * version 1 with the date and the name.
 */
#include <string>

#include "foundation/product.h"
#include "shell/shell.h"

namespace qv::Shell {

Json disclaimer() {
  Json statements = {
      {{"title", "A guideline, not a guarantee"},
       {"text",
        "Prices come from your own rates and the answers you give. They are a starting point for your bid."}},
      {{"title", "You fill in and check every input"},
       {"text",
        "Measurements, rates, margins and answers are yours. Check each one before you send a price."}},
      {{"title", "Your bids are your decision"},
       {"text", "You decide what to charge. Review every estimate before a customer sees it."}},
      {{"title", "No liability for bids"},
       {"text", "The maker of Quorvane is not liable for the bids you send or the work you take on."}},
      {{"title", "Not professional advice"},
       {"text", "Nothing here is legal, tax, engineering or accounting advice."}}};
  // Appended last, so the test's expected order holds with or without the flag.
  if (Product::kPrevailing) {
    statements.push_back(
        {{"title", "Prevailing wage jobs"},
         {"text",
          "Prevailing wage jobs are priced with the rates you pick or paste. Quorvane doesn't decide which "
          "wage "
          "determination or classification applies, can misread a pasted one and may carry outdated built-in "
          "rates. The determination in your contract governs, and underpaying can mean back wages, penalties "
          "and debarment."}});
  }
  return statements;
}

Json termsAcceptance(const std::string& name, const std::string& today) {
  // The version is fixed at 1 here; the date and name are stored as given.
  return {{"v", 1}, {"date", today}, {"by", name}};
}

}  // namespace qv::Shell
