/*
 * Reads an existing PDF so its pages can be appended. The file's bytes are scanned for every "N G
 * obj" header; each object's value is tokenised by the Lexer, and a stream dictionary also gets
 * its raw data bytes. Objects are indexed by number, and a later object with the same number
 * replaces the earlier one. read then takes the catalog from the last trailer, or else from an
 * XRef stream's /Root, and walks the page tree with an explicit stack to collect /Page leaves and
 * the attribute spans they inherit. All tokens and data are views into the input, so those bytes
 * must outlive the SourceFile.
 */
#include "documents/pdf_reader.h"

#include <charconv>
#include <unordered_set>

namespace qv::pdf {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// When "obj" at k follows "{num} {gen}", the object number.
std::optional<std::uint32_t> objectNumberBefore(std::string_view s, size_t k) {
  const auto space = [&](size_t i) { return Lexer::isSpace(static_cast<unsigned char>(s[i])); };
  const size_t after = k + 3;
  // The byte after "obj" must end the word, so "object" is rejected; end of input is accepted.
  if (after < s.size() && !Lexer::isSpace(static_cast<unsigned char>(s[after])) &&
      !Lexer::isDelimiter(static_cast<unsigned char>(s[after]))) {
    return std::nullopt;
  }
  size_t i = k;
  if (i == 0 || !space(i - 1)) return std::nullopt;
  while (i > 0 && space(i - 1)) --i;
  const size_t genEnd = i;
  while (i > 0 && isDigit(s[i - 1]) && genEnd - i < 6) --i;
  if (i == genEnd || i == 0 || !space(i - 1)) return std::nullopt;
  while (i > 0 && space(i - 1)) --i;
  const size_t numEnd = i;
  while (i > 0 && isDigit(s[i - 1]) && numEnd - i < 11) --i;
  if (i == numEnd) return std::nullopt;
  if (i > 0 && !Lexer::isSpace(static_cast<unsigned char>(s[i - 1])) &&
      !Lexer::isDelimiter(static_cast<unsigned char>(s[i - 1]))) {
    return std::nullopt;
  }
  std::uint32_t num = 0;
  // A number too large for uint32 makes from_chars fail, and the header is rejected.
  const auto [p, ec] = std::from_chars(s.data() + i, s.data() + numEnd, num);
  if (ec != std::errc() || p != s.data() + numEnd) return std::nullopt;
  return num;
}

// Succeeds only when the key's value is a number token written entirely as unsigned decimal. A
// reference such as "5 0 R", "12.0" or "-3" gives nullopt.
std::optional<size_t> plainInteger(const Tokens& t, std::string_view key) {
  const std::optional<size_t> v = dictValue(t, 0, key);
  if (!v || t[*v].kind != Tok::number) return std::nullopt;
  size_t n = 0;
  const std::string_view raw = t[*v].raw;
  const auto [p, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), n);
  if (ec != std::errc() || p != raw.data() + raw.size()) return std::nullopt;
  return n;
}

}  // namespace

std::optional<SourceFile> SourceFile::read(std::string_view bytes) {
  // The header only has to appear somewhere in the first 1024 bytes.
  if (bytes.substr(0, 1024).find("%PDF-") == std::string_view::npos) return std::nullopt;
  SourceFile file;
  // Only XRef stream dictionaries set encrypted_; a classic trailer is checked below.
  if (!file.readObjects(bytes) || file.encrypted_) return std::nullopt;

  std::optional<std::uint32_t> catalog;
  // rfind takes the last trailer, the one that incremental updates leave at the end. Lexing starts
  // just past the 7 letters of "trailer".
  if (const size_t at = bytes.rfind("trailer"); at != std::string_view::npos) {
    Lexer lex(bytes, at + 7);
    Tokens trailer;
    if (lex.readValue(trailer) && !trailer.empty() && trailer[0].kind == Tok::dictOpen) {
      if (dictValue(trailer, 0, "/Encrypt")) return std::nullopt;
      catalog = dictRef(trailer, "/Root");
    }
  }
  // Files without a trailer dictionary can still name their root in an XRef stream.
  if (!catalog) catalog = file.streamRoot_;
  if (!catalog || !file.walkPages(*catalog)) return std::nullopt;
  return file;
}

const SourceObject* SourceFile::object(std::uint32_t num) const {
  const auto it = byNumber_.find(num);
  return it == byNumber_.end() ? nullptr : &objects_[it->second];
}

// Returns false, rejecting the whole file, on an unreadable value, more than maxTokens tokens, a
// stream with no "endstream", or an object stream.
bool SourceFile::readObjects(std::string_view s) {
  size_t pos = 0;
  size_t tokens = 0;
  while (true) {
    const size_t k = s.find("obj", pos);
    if (k == std::string_view::npos) return true;
    const std::optional<std::uint32_t> num = objectNumberBefore(s, k);
    if (!num) {
      // Not an object header, so the search continues past this "obj".
      pos = k + 3;
      continue;
    }
    Lexer lex(s, k + 3);
    SourceObject obj;
    if (!lex.readValue(obj.value)) return false;
    tokens += obj.value.size();
    // The count includes objects that a later duplicate replaces.
    if (tokens > maxTokens) return false;
    // The search resumes after this value, so "obj" inside its strings is never taken for a
    // header.
    pos = lex.pos();
    const bool isDict = obj.value[0].kind == Tok::dictOpen;
    if (isDict && lex.takeKeyword("stream")) {
      size_t start = lex.pos();
      // Skips one end-of-line after "stream": CR, LF or CRLF.
      if (start < s.size() && s[start] == '\r') ++start;
      if (start < s.size() && s[start] == '\n') ++start;
      const std::optional<size_t> length = plainInteger(obj.value, "/Length");
      size_t end = 0;
      size_t after = 0;
      // /Length is used only when it fits in the remaining bytes and "endstream" follows within 12
      // bytes. For example, start 1000, length 500 and endstream at 1502 give data 1000..1500 and
      // resume at 1511.
      if (length && *length <= s.size() - start) {
        const size_t found = s.find("endstream", start + *length);
        if (found != std::string_view::npos && found - (start + *length) <= 12) {
          end = start + *length;
          after = found + 9;
        }
      }
      // Otherwise the data runs up to the first "endstream", minus one trailing end-of-line.
      if (after == 0) {
        const size_t found = s.find("endstream", start);
        if (found == std::string_view::npos) return false;
        end = found;
        if (end > start && s[end - 1] == '\n') --end;
        if (end > start && s[end - 1] == '\r') --end;
        after = found + 9;
      }
      obj.isStream = true;
      obj.data = s.substr(start, end - start);
      // Resuming after "endstream" keeps stream bytes from being searched for headers.
      pos = after;
    }
    if (isDict) {
      const std::string_view type = dictName(obj.value, "/Type");
      // Pages packed into compressed object streams are out of reach
      // without a decompressor.
      if (type == "/ObjStm") return false;
      if (type == "/XRef") {
        // An XRef stream's dictionary stands in for the trailer, so /Encrypt and /Root are read
        // from it.
        if (dictValue(obj.value, 0, "/Encrypt")) encrypted_ = true;
        if (const auto root = dictRef(obj.value, "/Root")) streamRoot_ = root;
      }
    }
    // A later object with the same number is an incremental update.
    const auto [it, added] = byNumber_.try_emplace(*num, objects_.size());
    if (added) {
      objects_.push_back(std::move(obj));
    } else {
      objects_[it->second] = std::move(obj);
    }
  }
}

// Depth-first and iterative. The visited set skips cycles and repeated nodes, and the walk stops
// at maxPages. Each node starts with its parent's spans and overwrites those it defines itself, so
// the nearest ancestor wins.
bool SourceFile::walkPages(std::uint32_t catalog) {
  const SourceObject* root = object(catalog);
  if (!root) return false;
  const std::optional<std::uint32_t> top = dictRef(root->value, "/Pages");
  if (!top) return false;
  std::unordered_set<std::uint32_t> visited;
  std::vector<SourcePage> stack{{*top, {}}};
  while (!stack.empty() && pages_.size() < maxPages) {
    SourcePage node = std::move(stack.back());
    stack.pop_back();
    if (!visited.insert(node.num).second) continue;
    const SourceObject* obj = object(node.num);
    if (!obj || obj->value[0].kind != Tok::dictOpen) continue;
    const Tokens& t = obj->value;
    for (size_t k = 0; k < kInheritable.size(); ++k) {
      if (const std::optional<size_t> v = dictValue(t, 0, kInheritable[k])) {
        // The span starts at the key token, one before the value, and ends past the value, as
        // TokenSpan describes.
        node.inherited[k] = {node.num, *v - 1, valueEnd(t, *v)};
      }
    }
    const std::string_view type = dictName(t, "/Type");
    const std::optional<size_t> kids = dictValue(t, 0, "/Kids");
    // A node with no /Type but with /Kids is treated as an inner node.
    if (type == "/Pages" || (type.empty() && kids)) {
      // Only a direct array is followed; any other /Kids value drops this branch.
      if (!kids || t[*kids].kind != Tok::arrayOpen) continue;
      // Children go on the stack last first, so they come off in order.
      const size_t end = valueEnd(t, *kids);
      for (size_t i = end - 1; i > *kids; --i) {
        // Entries that are not references are ignored.
        if (t[i].kind == Tok::ref) stack.push_back({t[i].num, node.inherited});
      }
    } else if (type == "/Page") {
      pages_.push_back(std::move(node));
    }
  }
  // False when the tree held no /Page, which makes read fail.
  return !pages_.empty();
}

}  // namespace qv::pdf
