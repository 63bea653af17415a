/*
 * Builds the closing terms of exterior and room-trade proposals, and moves a date forward.
 * exteriorTerms fills each given term's "{validUntil}" with `replaced`. Under milestone billing it
 * also puts a milestone term first, splits each term with `sentences`, drops those that
 * `balanceOnCompletion` flags, and turns a leading deposit sentence into a first-payment one.
 * roomTerms puts a fixed payment term before the trade's terms and a validity sentence after them.
 * plusDays adds days to a YYYY-MM-DD date through std::chrono and returns the input unchanged when
 * it cannot read it.
 */
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "documents/proposal_parts.h"
#include "foundation/record_field.h"
#include "foundation/text.h"

namespace qv::Docs {
namespace {

constexpr std::string_view kMilestoneTerm =
    "Payments are due at the milestones in the payment schedule above; we invoice you at each one.";
constexpr std::string_view kDepositStart = "The deposit shown above";
constexpr std::string_view kDepositTerm =
    "The deposit shown above schedules your project and purchases your materials. Balance due on completion "
    "and final walk-through.";
constexpr std::string_view kFirstPaymentTerm =
    "The first payment schedules your project and purchases your materials. Each later payment is due when "
    "its milestone in the payment schedule is reached; we invoice you at each one.";

// Splits text into sentences. A split comes after '.', '!' or '?' only when that mark ends the
// text or a space follows it, so "2.5 coats" stays whole. For example, "Pay now.  Thanks!" gives
// "Pay now." and "Thanks!". Empty text gives no pieces.
std::vector<std::string> sentences(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c == '.' || c == '!' || c == '?') && (i + 1 == text.size() || text[i + 1] == ' ')) {
      out.push_back(text.substr(start, i + 1 - start));
      start = i + 1;
      while (start < text.size() && text[start] == ' ') ++start;
      // start is past the spaces, so after the loop's ++i the scan resumes at the next sentence's
      // first character.
      i = start - 1;
    }
  }
  // A last sentence without closing punctuation is still kept.
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

// With milestones there is no single balance at the end: a sentence that
// promises one would contradict the payment schedule.
bool balanceOnCompletion(const std::string& sentence) {
  // The match ignores case and uses the stem "complet", so "completion", "complete" and
  // "Completed" all count.
  const std::string s = asciiLower(sentence);
  return s.find("balance") != std::string::npos && s.find("complet") != std::string::npos;
}

// Replaces every occurrence of `from`. Each search resumes after the inserted text, so a
// replacement that itself contains `from` is not expanded again.
std::string replaced(std::string text, std::string_view from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

Json exteriorTerms(const Json& terms, const std::string& validUntil, bool milestones) {
  Json out = Json::array();
  // The milestone term comes before all given terms.
  if (milestones) out.push_back(std::string(kMilestoneTerm));
  for (const Json& t : terms) {
    // Each term is read as a string before "{validUntil}" is filled in.
    std::string term = replaced(t.get<std::string>(), "{validUntil}", validUntil);
    if (milestones) {
      std::string kept;
      for (const std::string& s : sentences(term)) {
        if (balanceOnCompletion(s)) continue;
        if (!kept.empty()) kept += ' ';
        kept += s;
      }
      term = kept;
      // This is a prefix test on the filtered text. "The deposit shown above holds your date."
      // becomes "The first payment holds your date."
      if (term.rfind(kDepositStart, 0) == 0) term = "The first payment" + term.substr(kDepositStart.size());
    }
    // A term whose every sentence was dropped is left out altogether.
    if (!term.empty()) out.push_back(term);
  }
  return out;
}

Json roomTerms(const Json& tradeTerms, const std::string& validUntil, bool milestones) {
  // Deposit billing opens with the deposit term, which promises a balance on completion; milestone
  // billing opens with the first-payment term instead.
  Json out = Json::array({std::string(milestones ? kFirstPaymentTerm : kDepositTerm)});
  if (tradeTerms.is_array()) {
    for (const Json& t : tradeTerms) {
      // Blank trade terms are skipped, and trade terms that are not an array add nothing.
      if (!textOf(t).empty()) out.push_back(t);
    }
  }
  // validUntil is inserted exactly as passed, so the caller decides its format.
  out.push_back("This proposal is valid until " + validUntil +
                ". Full terms are in the Services Agreement signed with this proposal.");
  return out;
}

std::string plusDays(const std::string& ymd, int days) {
  int y = 0;
  unsigned m = 0, d = 0;
  // Only exactly ten characters with three parsed fields pass; anything else comes back as it was.
  if (ymd.size() != 10 || std::sscanf(ymd.c_str(), "%4d-%2u-%2u", &y, &m, &d) != 3) return ymd;
  const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
  // ok() rejects impossible dates such as month 13 or 2026-02-30.
  if (!date.ok()) return ymd;
  // Adding through sys_days rolls across months and years, and a negative `days` moves back. For
  // example, 2026-11-13 plus 14 gives 2026-11-27.
  const std::chrono::year_month_day later{std::chrono::sys_days{date} + std::chrono::days{days}};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(later.year()),
                static_cast<unsigned>(later.month()), static_cast<unsigned>(later.day()));
  return buf;
}

}  // namespace qv::Docs
