#include "customer/leads/leads.h"
#include "foundation/base64.h"
#include "foundation/json_text.h"
#include "foundation/record_field.h"
#include "foundation/utf8.h"

// The lead code the contractor's price page packs a homeowner's answers
// into: the object's JSON text as UTF-8, in base64url without padding.
namespace qv::Leads {
namespace {

// Far above what a price page packs (a few hundred characters), and small
// enough that a pasted wall of base64 is never decoded.
constexpr size_t kLongestCode = 16384;

bool isCodeChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::string_view codeRun(std::string_view text, size_t from) {
  size_t end = from;
  while (end < text.size() && isCodeChar(text[end])) ++end;
  return text.substr(from, end - from);
}

// The code in a text: what follows "lead/", else the whole text when it is
// nothing but code characters.
std::string_view codeIn(std::string_view text) {
  const size_t at = text.find("lead/");
  if (at != std::string_view::npos) return codeRun(text, at + 5);
  const std::string_view whole = trimJs(text);
  return codeRun(whole, 0).size() == whole.size() ? whole : std::string_view{};
}

}  // namespace

std::string encode(const Json& object) {
  std::string code = base64Encode(writeJson(object));
  for (char& c : code) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  while (!code.empty() && code.back() == '=') code.pop_back();
  return code;
}

Json decode(std::string_view text) {
  const std::string_view code = codeIn(text);
  if (code.empty() || code.size() > kLongestCode) return nullptr;
  std::string padded(code);
  for (char& c : padded) {
    if (c == '-') c = '+';
    if (c == '_') c = '/';
  }
  padded.append((4 - padded.size() % 4) % 4, '=');
  const auto bytes = base64Decode(padded);
  if (!bytes) return nullptr;
  JsonRead read = readJson(*bytes);
  if (!read.value || !read.value->is_object()) return nullptr;
  const Json& v = field(*read.value, "v");
  if (!v.is_number() || v.get<double>() != 1) return nullptr;
  return std::move(*read.value);
}

}  // namespace qv::Leads
