#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace qv::pdf {

// One token of a PDF object as written in a file. Values are kept as flat
// token lists (a dictionary is its open token, its keys and values, and its
// close token), so that every walk over them is a loop, never a recursion,
// however deeply a file nests.
enum class Tok : std::uint8_t {
  dictOpen,
  dictClose,
  arrayOpen,
  arrayClose,
  name,
  number,
  string,
  ref,
  keyword
};

struct Token {
  Tok kind = Tok::keyword;
  std::string_view raw;   // as written, for every kind but ref
  std::uint32_t num = 0;  // a ref's object number
};

using Tokens = std::vector<Token>;

// Reads tokens from a file's bytes. Everything it hands out points into
// those bytes.
class Lexer {
 public:
  explicit Lexer(std::string_view bytes, size_t pos = 0) : s_(bytes), pos_(pos) {}

  size_t pos() const { return pos_; }
  // One complete value (with nested containers), appended to `out`; false
  // when the bytes there are not a value or nest deeper than files do.
  bool readValue(Tokens& out);
  // Reads the next token when it is the keyword `word`.
  bool takeKeyword(std::string_view word);

  static bool isSpace(unsigned char c) {
    return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32;
  }
  static bool isDelimiter(unsigned char c);

 private:
  std::optional<Token> next();
  void skipSpace();

  std::string_view s_;
  size_t pos_;
};

// The index just past the value that starts at i.
size_t valueEnd(const Tokens& t, size_t i);
// The index of the next key of a dictionary, from i (the index after its
// open token, or after an entry's value) on; t.size() when no entry follows.
// Whatever stands where a key belongs but is not a name is passed over whole,
// the same way for every reader of a dictionary and for its copies.
size_t nextKey(const Tokens& t, size_t i);
// The index of the value of `key` in the dictionary that starts at i, if
// it has one.
std::optional<size_t> dictValue(const Tokens& t, size_t i, std::string_view key);
// The value of `key` in a dictionary at 0 when it is a name ("/Page").
std::string_view dictName(const Tokens& t, std::string_view key);
// The value of `key` in a dictionary at 0 when it is a reference.
std::optional<std::uint32_t> dictRef(const Tokens& t, std::string_view key);

}  // namespace qv::pdf
