#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Word patterns for guessing a lead's trade and source from pasted text.
// Pasted text is outside input of any length, so nothing here backtracks:
// the text is cut once into lower-case tokens and a pattern is a short
// sequence of token steps tried at each token that can start it.
namespace qv::Leads {

// The text in ASCII lower case, cut into tokens: runs of letters, digits
// and "_" (a word), and every other byte but white space on its own.
class Words {
 public:
  explicit Words(std::string_view text);

  const std::string& lower() const { return lower_; }
  const std::vector<std::string_view>& tokens() const { return tokens_; }
  // The positions of the tokens starting with byte c.
  const std::vector<unsigned>& startingWith(unsigned char c) const { return byFirst_[c]; }
  // Where token i ends in lower().
  size_t endOf(size_t i) const;

 private:
  std::string lower_;
  std::vector<std::string_view> tokens_;
  std::array<std::vector<unsigned>, 256> byFirst_;
};

// A pattern, written as steps set apart by single spaces:
//   "a|b"   the token a or b;   "x*"  a word starting with x;
//   "_"     any word;           "s?"  step s may be missing;
//   "!a|b"  the next token is neither a nor b, or there is none;
//   ">x"    the text after the match holds x somewhere;
//   "~x"    (a whole pattern) the text holds x anywhere, inside words too.
// The first step is never optional, negative or "_".
class WordPattern {
 public:
  explicit WordPattern(std::string_view pattern);
  bool in(const Words& w) const;

 private:
  struct Alt {
    std::string_view text;
    bool prefix = false;
    bool any = false;
  };
  struct Step {
    std::vector<Alt> alts;
    bool optional = false;
    bool negative = false;
    bool later = false;
  };
  std::vector<Step> steps_;
  std::string_view anywhere_;

  static bool accepts(const Step& s, std::string_view token);
  bool from(const Words& w, size_t step, size_t token) const;
};

// Whether the text has a word starting with any of the given stems.
bool hasWordStarting(const Words& w, std::initializer_list<std::string_view> stems);

}  // namespace qv::Leads
