/*
 * Tokenizer and pattern matcher used to guess trades and sources. Words lower-cases the text once,
 * cuts it into tokens, and indexes each token by its first byte. WordPattern turns a pattern
 * string into steps, and `in` tries those steps only from tokens whose first byte matches a
 * first-step choice. hasWordStarting uses the same index for plain prefix checks. Alternatives and
 * `anywhere_` are views into the pattern text, so that text must outlive the pattern.
 */
#include "customer/leads/lead_words.h"

#include "foundation/text.h"

namespace qv::Leads {
namespace {

bool isWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Splits on every separator and keeps empty pieces: "a||b" gives "a", "" and "b", and an empty
// text gives one empty piece.
std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(sep, start), text.size());
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace

Words::Words(std::string_view text) : lower_(asciiLower(text)) {
  const std::string_view s = lower_;
  // Reserves about one token per five bytes as a capacity guess.
  tokens_.reserve(s.size() / 5 + 1);
  size_t i = 0;
  while (i < s.size()) {
    if (isSpace(s[i])) {
      ++i;
      continue;
    }
    // A byte that is neither a word byte nor white space becomes a one-byte token of its own.
    size_t j = i + 1;
    if (isWordByte(s[i])) {
      while (j < s.size() && isWordByte(s[j])) ++j;
    }
    byFirst_[static_cast<unsigned char>(s[i])].push_back(static_cast<unsigned>(tokens_.size()));
    tokens_.push_back(s.substr(i, j - i));
    i = j;
  }
}

size_t Words::endOf(size_t i) const {
  // Tokens are views into lower_, so the pointer difference is the token's start offset.
  return static_cast<size_t>(tokens_[i].data() - lower_.data()) + tokens_[i].size();
}

WordPattern::WordPattern(std::string_view pattern) {
  if (pattern.starts_with("~")) {
    anywhere_ = pattern.substr(1);
    return;
  }
  // Each space-separated part is one step. A "!" part may still end in "?" and hold "|" choices,
  // while a ">" part keeps the rest as one literal text.
  for (std::string_view part : split(pattern, ' ')) {
    Step step;
    if (part.starts_with("!")) {
      step.negative = true;
      part.remove_prefix(1);
    } else if (part.starts_with(">")) {
      step.later = true;
      step.alts.push_back({part.substr(1)});
      steps_.push_back(std::move(step));
      continue;
    }
    if (part.size() > 1 && part.ends_with("?")) {
      step.optional = true;
      part.remove_suffix(1);
    }
    for (std::string_view alt : split(part, '|')) {
      Alt a;
      if (alt == "_") {
        a.any = true;
      } else if (alt.size() > 1 && alt.ends_with("*")) {
        a.prefix = true;
        alt.remove_suffix(1);
      }
      a.text = alt;
      step.alts.push_back(a);
    }
    steps_.push_back(std::move(step));
  }
}

bool WordPattern::accepts(const Step& s, std::string_view token) {
  for (const Alt& a : s.alts) {
    // "_" and prefix choices match only word tokens, so punctuation never satisfies them. A plain
    // choice must equal the whole token.
    if (a.any      ? isWordByte(token[0])
        : a.prefix ? token.starts_with(a.text) && isWordByte(token[0])
                   : token == a.text)
      return true;
  }
  return false;
}

bool WordPattern::from(const Words& w, size_t step, size_t token) const {
  if (step == steps_.size()) return true;
  const Step& s = steps_[step];
  const auto& tokens = w.tokens();
  if (s.later) {
    // A later step searches the lower-cased text from the end of the last matched token, so it can
    // match inside words. It also ends the match: "roof* >leak" accepts "roofing" with "leak"
    // anywhere after it.
    const size_t after = token == 0 ? 0 : w.endOf(token - 1);
    return w.lower().find(s.alts[0].text, after) != std::string::npos;
  }
  // A negative step consumes no token. It checks the current token and carries on from that same
  // token.
  if (s.negative) return (token == tokens.size() || !accepts(s, tokens[token])) && from(w, step + 1, token);
  if (token < tokens.size() && accepts(s, tokens[token]) && from(w, step + 1, token + 1)) return true;
  // An optional step is skipped only after taking it failed. Each call moves on one step, so the
  // recursion is at most as deep as the number of steps.
  return s.optional && from(w, step + 1, token);
}

bool WordPattern::in(const Words& w) const {
  if (!anywhere_.empty()) return w.lower().find(anywhere_) != std::string::npos;
  // Only tokens whose first byte one of the first step's choices starts
  // with are tried, so a pattern costs little more than its few candidates.
  std::array<bool, 256> tried{};
  for (const Alt& a : steps_[0].alts) {
    // The tried flags make choices that share a first byte scan that byte's tokens only once.
    const auto c = static_cast<unsigned char>(a.text[0]);
    if (tried[c]) continue;
    tried[c] = true;
    for (unsigned t : w.startingWith(c)) {
      if (from(w, 0, t)) return true;
    }
  }
  return false;
}

bool hasWordStarting(const Words& w, std::initializer_list<std::string_view> stems) {
  for (std::string_view stem : stems) {
    // Only tokens beginning with the stem's first byte are compared.
    for (unsigned t : w.startingWith(static_cast<unsigned char>(stem[0]))) {
      if (w.tokens()[t].starts_with(stem)) return true;
    }
  }
  return false;
}

}  // namespace qv::Leads
