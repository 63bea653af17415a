#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "documents/pdf_lexer.h"

namespace qv::pdf {

// One object of a file: its value and, for a stream, its data.
struct SourceObject {
  Tokens value;
  bool isStream = false;
  std::string_view data;
};

// Where an inherited attribute is written: its "/Key value" tokens in the
// value of object `num`; `end` 0 when there is none.
struct TokenSpan {
  std::uint32_t num = 0;
  size_t begin = 0;
  size_t end = 0;
};

// A page as found in the page tree, with the attributes it inherits from
// its ancestors.
struct SourcePage {
  std::uint32_t num = 0;
  std::array<TokenSpan, 4> inherited;
};

inline constexpr std::array<std::string_view, 4> kInheritable = {"/Resources", "/MediaBox", "/CropBox",
                                                                 "/Rotate"};

// Another PDF file, read only as far as appending its pages needs. The file
// is outside input: every loop is bounded by its size, and nothing here
// recurses on its structure.
class SourceFile {
 public:
  static constexpr size_t maxPages = 500;
  // Far more object tokens than any drawing set has (their bulk is stream
  // data, which is not tokenised); a file with more is not read further.
  static constexpr size_t maxTokens = 1'000'000;

  // The file's objects and pages; nothing when it cannot be appended
  // (not a PDF, object streams, encryption, unreadable objects, no pages).
  static std::optional<SourceFile> read(std::string_view bytes);

  const SourceObject* object(std::uint32_t num) const;
  const std::vector<SourcePage>& pages() const { return pages_; }

 private:
  bool readObjects(std::string_view bytes);
  bool walkPages(std::uint32_t catalog);

  std::vector<SourceObject> objects_;
  std::unordered_map<std::uint32_t, size_t> byNumber_;
  std::vector<SourcePage> pages_;
  bool encrypted_ = false;
  std::optional<std::uint32_t> streamRoot_;
};

}  // namespace qv::pdf
