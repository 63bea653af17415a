/*
 * Wording helpers: list joining, first-letter capitals, and tier descriptions built from the parts
 * present in a job.
 */
#include "records/trades/room_text.h"

#include <cctype>

namespace qv::Trades {

std::string joinAnd(const std::vector<std::string>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    // Commas go between items and " and " before the last; an empty list gives "".
    if (i > 0) out += i + 1 == parts.size() ? " and " : ", ";
    out += parts[i];
  }
  return out;
}

std::string capitalise(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

std::string writeTier(size_t tier, const std::vector<std::string>& leads,
                      const std::vector<TierPart>& parts) {
  std::string out;
  bool any = false;
  for (const TierPart& p : parts) {
    if (!p.present) continue;
    any = true;
    // A present part still sets any, even when it has no text for this tier, so the leads are
    // skipped and the result can be empty.
    if (tier >= p.texts.size() || p.texts[tier].empty()) continue;
    if (!out.empty()) out += ", ";
    out += p.texts[tier];
  }
  // Leads are used only when no part is present; a tier past the leads gives "".
  if (!any) return capitalise(tier < leads.size() ? leads[tier] : "");
  return capitalise(out);
}

}  // namespace qv::Trades
