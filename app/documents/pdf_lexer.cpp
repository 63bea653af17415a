/*
 * Tokenises PDF syntax from a file to be appended. next yields one token at a time. readValue
 * collects one balanced value, folding "n g R" into a single reference token. valueEnd, nextKey
 * and dictValue walk the resulting token list to find dictionary entries, and dictName and dictRef
 * look them up in the dictionary starting at token 0.
 */
#include "documents/pdf_lexer.h"

#include <charconv>

namespace qv::pdf {
namespace {

constexpr size_t kMaxDepth = 64;
// No value of a file we append comes near this; a longer one is refused
// before it takes much memory.
constexpr size_t kMaxValueTokens = 1'000'000;

bool isInteger(std::string_view s) {
  // At most 10 digits are accepted. Values above the 32-bit range, such as 9999999999, are still
  // rejected later by from_chars.
  if (s.empty() || s.size() > 10) return false;
  for (const char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool isNumber(std::string_view s) {
  // Callers pass a non-empty token, as s[0] is read unchecked. "+.5" counts as a number, while "."
  // and "1.2.3" do not.
  size_t i = s[0] == '+' || s[0] == '-' ? 1 : 0;
  bool digits = false;
  bool dot = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      digits = true;
    } else if (s[i] == '.' && !dot) {
      dot = true;
    } else {
      return false;
    }
  }
  return digits;
}

}  // namespace

bool Lexer::isDelimiter(unsigned char c) {
  switch (c) {
    case '(':
    case ')':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
    case '/':
    case '%': return true;
    default: return false;
  }
}

void Lexer::skipSpace() {
  while (pos_ < s_.size()) {
    const auto c = static_cast<unsigned char>(s_[pos_]);
    if (isSpace(c)) {
      ++pos_;
    } else if (c == '%') {
      while (pos_ < s_.size() && s_[pos_] != '\n' && s_[pos_] != '\r') ++pos_;
    } else {
      return;
    }
  }
}

std::optional<Token> Lexer::next() {
  skipSpace();
  if (pos_ >= s_.size()) return std::nullopt;
  const size_t start = pos_;
  // The token's raw text runs from start to the current position, so pos_ must be advanced before
  // calling.
  const auto token = [&](Tok kind) { return Token{kind, s_.substr(start, pos_ - start), 0}; };
  const char c = s_[pos_];
  // "<<" is tested before a lone "<", which starts a hex string.
  if (c == '<' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '<') {
    pos_ += 2;
    return token(Tok::dictOpen);
  }
  if (c == '>' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '>') {
    pos_ += 2;
    return token(Tok::dictClose);
  }
  if (c == '[' || c == ']') {
    ++pos_;
    return token(c == '[' ? Tok::arrayOpen : Tok::arrayClose);
  }
  if (c == '<') {
    // A hex string ends at the next ">", and an unterminated one yields no token.
    const size_t end = s_.find('>', pos_);
    if (end == std::string_view::npos) return std::nullopt;
    pos_ = end + 1;
    return token(Tok::string);
  }
  if (c == '(') {
    size_t depth = 0;
    for (; pos_ < s_.size(); ++pos_) {
      // A backslash skips the next byte, so "\)" does not close. Nested parentheses are counted,
      // so "(a(b)c)" is one string.
      if (s_[pos_] == '\\') {
        ++pos_;
      } else if (s_[pos_] == '(') {
        ++depth;
      } else if (s_[pos_] == ')' && --depth == 0) {
        ++pos_;
        return token(Tok::string);
      }
    }
    return std::nullopt;
  }
  // Skips the slash so the loop below does not stop at it. The name's raw text keeps the slash.
  if (c == '/') ++pos_;
  while (pos_ < s_.size()) {
    const auto b = static_cast<unsigned char>(s_[pos_]);
    if (isSpace(b) || isDelimiter(b)) break;
    ++pos_;
  }
  if (c == '/') return token(Tok::name);
  if (pos_ == start) {
    // Only an unpaired delimiter reaches here. It becomes a one-character keyword, which readValue
    // rejects.
    ++pos_;  // a stray ")", ">" or brace
    return token(Tok::keyword);
  }
  const Token t = token(Tok::keyword);
  return isNumber(t.raw) ? Token{Tok::number, t.raw, 0} : t;
}

bool Lexer::takeKeyword(std::string_view word) {
  const size_t saved = pos_;
  const std::optional<Token> t = next();
  if (t && t->kind == Tok::keyword && t->raw == word) return true;
  // On a mismatch the position is restored, so the token can be read again.
  pos_ = saved;
  return false;
}

bool Lexer::readValue(Tokens& out) {
  std::vector<Tok> open;
  // At least one token is read, and reading continues until every open bracket is closed.
  do {
    std::optional<Token> t = next();
    if (!t) return false;
    switch (t->kind) {
      case Tok::dictOpen:
      case Tok::arrayOpen:
        if (open.size() >= kMaxDepth) return false;
        open.push_back(t->kind);
        break;
      case Tok::dictClose:
      case Tok::arrayClose:
        // The close must match the last open, so "<< ]" fails.
        if (open.empty() || (open.back() == Tok::dictOpen) != (t->kind == Tok::dictClose)) return false;
        open.pop_back();
        break;
      case Tok::keyword:
        if (t->raw == "obj" || t->raw == "endobj" || t->raw == "stream" || t->raw == "endstream" ||
            t->raw == "R" || t->raw.size() == 1) {
          return false;
        }
        break;
      case Tok::number: {
        // "12 0 R" is one reference.
        if (!isInteger(t->raw)) break;
        const size_t saved = pos_;
        // Looks two tokens ahead. "12 0 R" becomes ref 12, while anything else rewinds so "12 0"
        // stays two numbers. For example, "[1 0 R 5]" gives open, ref 1, number 5, close.
        const std::optional<Token> gen = next();
        const std::optional<Token> r = next();
        if (gen && gen->kind == Tok::number && isInteger(gen->raw) && r && r->kind == Tok::keyword &&
            r->raw == "R") {
          std::uint32_t num = 0;
          const auto [p, ec] = std::from_chars(t->raw.data(), t->raw.data() + t->raw.size(), num);
          if (ec != std::errc()) return false;
          t = Token{Tok::ref, {}, num};
        } else {
          pos_ = saved;
        }
        break;
      }
      default: break;
    }
    // The token limit is checked before each push.
    if (out.size() >= kMaxValueTokens) return false;
    out.push_back(*t);
  } while (!open.empty());
  return true;
}

// Returns the index just past the value that starts at i, which is i + 1 for a single token.
size_t valueEnd(const Tokens& t, size_t i) {
  if (i >= t.size()) return t.size();
  size_t depth = 0;
  do {
    if (t[i].kind == Tok::dictOpen || t[i].kind == Tok::arrayOpen) ++depth;
    if (t[i].kind == Tok::dictClose || t[i].kind == Tok::arrayClose) --depth;
    ++i;
  } while (depth > 0 && i < t.size());
  return i;
}

size_t nextKey(const Tokens& t, size_t i) {
  // Stops at the closing ">>", and also when a key would have no value before it.
  while (i + 1 < t.size() && t[i].kind != Tok::dictClose && t[i + 1].kind != Tok::dictClose) {
    if (t[i].kind == Tok::name) return i;
    // It may open a dictionary or an array: taken as a key, its end would
    // be missed and the entries after it read out of step, and a copy of
    // it left unbalanced.
    i = valueEnd(t, i);
  }
  return t.size();
}

std::optional<size_t> dictValue(const Tokens& t, size_t i, std::string_view key) {
  if (i >= t.size() || t[i].kind != Tok::dictOpen) return std::nullopt;
  for (i = nextKey(t, i + 1); i < t.size(); i = nextKey(t, valueEnd(t, i + 1))) {
    // Keys are compared with the slash included, so callers pass "/Parent". In "<< /Type /Page
    // /Parent 2 0 R >>" that key returns index 4, the ref token.
    if (t[i].raw == key) return i + 1;
  }
  return std::nullopt;
}

std::string_view dictName(const Tokens& t, std::string_view key) {
  const std::optional<size_t> v = dictValue(t, 0, key);
  return v && t[*v].kind == Tok::name ? t[*v].raw : std::string_view();
}

std::optional<std::uint32_t> dictRef(const Tokens& t, std::string_view key) {
  const std::optional<size_t> v = dictValue(t, 0, key);
  if (v && t[*v].kind == Tok::ref) return t[*v].num;
  return std::nullopt;
}

}  // namespace qv::pdf
