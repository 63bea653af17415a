#pragma once

#include <string>
#include <utility>
#include <vector>

// The wording helpers the trade configurations share.
namespace qv::Trades {

// "a", "a and b", "a, b and c".
std::string joinAnd(const std::vector<std::string>& parts);
// The first letter in upper case.
std::string capitalise(std::string text);

// An option description written from the job: the non-empty texts of the
// parts present in this job for the tier, joined with ", " and capitalised;
// the tier's lead text when no part is present.
struct TierPart {
  bool present;
  std::vector<std::string> texts;  // Good, Better, Best
};
std::string writeTier(size_t tier, const std::vector<std::string>& leads, const std::vector<TierPart>& parts);

}  // namespace qv::Trades
