#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "customer/share/share.h"
#include "foundation/base64.h"
#include "foundation/json_text.h"
#include "foundation/record_field.h"

namespace qv::Share {
namespace {

// One tag byte, a 12-byte IV and the 16-byte GCM tag around every body.
constexpr double kOverhead = 1 + 12 + 16;
// Below this a gzip stream costs more than it saves.
constexpr double kGzipOver = 512;

// The JSON text's UTF-16 units, as a browser's string holds it: the
// fingerprint is computed the same way wherever the text was written.
template <typename Visit>
void utf16Units(const std::string& s, Visit visit) {
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    uint32_t cp = b;
    size_t len = 1;
    if (b >= 0xF0) {
      cp = b & 0x07u, len = 4;
    } else if (b >= 0xE0) {
      cp = b & 0x0Fu, len = 3;
    } else if (b >= 0xC0) {
      cp = b & 0x1Fu, len = 2;
    }
    for (size_t k = 1; k < len && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    i += len;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      visit(0xD800 + (cp >> 10));
      visit(0xDC00 + (cp & 0x3FF));
    } else {
      visit(cp);
    }
  }
}

}  // namespace

Json sealFormat() {
  return {{"keyBytes", 32},        {"ivBytes", 12},
          {"tagBytes", 16},        {"tags", {{"text", 1}, {"textGzip", 2}, {"file", 3}, {"fileGzip", 4}}},
          {"gzipOver", kGzipOver}, {"maxFiles", 8},
          {"fileLimit", 1900000},  {"totalLimit", 6000000}};
}

int sealTag(const std::string& what, double bytes, bool gzip, bool zip) {
  const bool squeeze = gzip && bytes > kGzipOver;
  if (what == "file") return squeeze && zip ? 4 : 3;
  return squeeze ? 2 : 1;
}

double sealedSize(double bytes) {
  return 4 * std::ceil((std::max(bytes, 0.0) + kOverhead) / 3);
}

std::string b64e(const std::string& bytes) {
  std::string text = base64Encode(bytes);
  while (!text.empty() && text.back() == '=') text.pop_back();
  for (char& c : text) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  return text;
}

Json b64d(const std::string& text) {
  for (const char c : text) {
    const bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return nullptr;
  }
  // A lone character past a whole group holds no byte.
  if (text.size() % 4 == 1) return nullptr;
  const auto bytes = base64Decode(text);
  if (!bytes) return nullptr;
  return *bytes;
}

std::string modelHash(const Json& blocks) {
  const std::string text = writeJson(blocks.is_null() ? Json::array() : blocks);
  uint32_t h = 5381;
  size_t units = 0;
  utf16Units(text, [&](uint32_t u) {
    h = h * 33 + u;
    ++units;
  });
  char hex[9];
  std::snprintf(hex, sizeof hex, "%x", h);
  return std::to_string(units) + ":" + hex;
}

}  // namespace qv::Share
