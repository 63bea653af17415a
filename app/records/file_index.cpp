/*
 * Builds and checks entries of the file index. describe hashes the base64 text with sum and
 * estimates the decoded size with bytes. It then derives a storage-safe id with makeId, decides
 * whether the file stays local, and trims the result to the known keys through details. validId
 * and knownType vet ids and types from outside, addRefusal and markFull serve adding files by hand
 * and tracking fully stored bytes, and the ...Of forms throw Refusal on wrongly typed Json.
 */
#include "records/file_index.h"

#include <cstdint>
#include <cstdio>

#include "foundation/record_field.h"
#include "foundation/refusal.h"
#include "foundation/spreadsheet.h"
#include "foundation/utf8.h"

namespace qv::Files {
namespace {

// Also fixes the output order of details; keys not listed here are dropped.
constexpr const char* kKeys[] = {"id",   "name",  "kind",  "type", "bytes", "sheets", "made",
                                 "tool", "sum",   "local", "co",   "w",     "h",      "cap",
                                 "room", "stage", "use",   "at",   "blob",  "size"};

constexpr std::string_view kTypes[] = {"application/pdf", "text/csv",   "image/png",
                                       "image/jpeg",      "image/webp", "image/svg+xml"};

// Takes a code point, so any non-ASCII character fails even when its low byte alone would pass.
bool safeChar(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
         c == '-';
}

std::string hex8(uint32_t v) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", v);
  return buf;
}

}  // namespace

Json details(const Json& d) {
  Json out = Json::object();
  if (!d.is_object()) return out;
  for (const char* k : kKeys) {
    const Json* v = findField(d, k);
    if (v && !blank(*v)) out[k] = *v;
  }
  return out;
}

// Each 4 characters make 3 bytes, less one per trailing '=' (at most two); "QUJD" gives 3, "QUI="
// gives 3 − 1 = 2.
double bytes(std::string_view base64) {
  size_t padding = 0;
  for (size_t i = base64.size(); i > 0 && base64[i - 1] == '=' && padding < 2; --i) ++padding;
  // Integer division runs before the cast, so a length that isn't a multiple of 4 is rounded down.
  const double decoded = static_cast<double>(base64.size() * 3 / 4);
  return decoded - static_cast<double>(padding);
}

std::string sum(std::string_view text) {
  uint32_t fnv = 2166136261u;
  uint32_t times33 = 5381;
  const auto take = [&](uint32_t unit) {
    fnv ^= unit;
    fnv *= 16777619u;
    times33 = times33 * 33u + unit;
  };
  // A code point above 0xFFFF is fed as its surrogate pair: U+1F600 becomes 0xF600 after
  // subtracting 0x10000, then 0xD83D and 0xDE00.
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = nextCodePoint(text, i);
    if (cp > 0xFFFF) {
      take(0xD800 + ((cp - 0x10000) >> 10));
      take(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      take(cp);
    }
  }
  // Always 12 hex digits: 8 from FNV-1a and 4 from the 33-multiplier hash.
  return hex8(fnv) + hex8(times33).substr(0, 4);
}

std::string makeId(std::string_view given, std::string_view kind, std::string_view checksum) {
  const std::string_view base = !given.empty() ? given : (!kind.empty() ? kind : "file");
  std::string id;
  bool inRun = false;
  // Each run of unsafe code points collapses to one '-': "My  photo!.jpg" becomes "My-photo-.jpg".
  for (size_t i = 0; i < base.size();) {
    const char32_t cp = nextCodePoint(base, i);
    if (safeChar(cp)) {
      id += static_cast<char>(cp);
      inRun = false;
    } else if (!inRun) {
      id += '-';
      inRun = true;
    }
  }
  // The base is capped at 60 first, so the dash and a 12-digit checksum fit under the final cap of
  // 80 (60 + 1 + 12 = 73).
  if (id.size() > 60) id.resize(60);
  id += '-';
  id += checksum;
  if (id.size() > 80) id.resize(80);
  return id;
}

bool validId(const Json& id) {
  if (!id.is_string()) return false;
  const std::string& s = id.get_ref<const std::string&>();
  if (s.empty() || s.size() > 80) return false;
  for (char c : s) {
    // Checks each byte, so any multi-byte UTF-8 text is refused; the 80 limit matches the cap in
    // makeId.
    if (!safeChar(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool knownType(const Json& type) {
  if (!type.is_string()) return false;
  for (std::string_view t : kTypes) {
    if (type.get_ref<const std::string&>() == t) return true;
  }
  return false;
}

Json describe(const Json& meta, const Json& base64) {
  if (!base64.is_string()) throw Refusal(Sentence::fileBytesNotBase64);
  const std::string& data = base64.get_ref<const std::string&>();
  Json d = meta.is_object() ? meta : Json::object();
  const std::string checksum = sum(data);
  const double size = bytes(data);
  // Read before the id and size are written, because only the caller's own flag counts here.
  const bool markedLocal = field(d, "local") == true;
  // An id already in meta is not kept as is; it is re-derived, sanitized and tagged with this
  // checksum.
  d["id"] = makeId(fieldText(d, "id"), fieldText(d, "kind"), checksum);
  d["bytes"] = size;
  d["sum"] = checksum;
  // Files above kLocalAbove are forced local; otherwise the flag survives only if meta set it
  // true, and is erased so details emits none.
  if (size > kLocalAbove || markedLocal) {
    d["local"] = true;
  } else {
    d.erase("local");
  }
  return details(d);
}

std::string addRefusal(std::string_view name, double size) {
  // A size at or below the limit, or NaN, gives empty text because of the negated comparison.
  if (!(size > kAddedAtMost)) return {};
  std::string out = "That file";
  if (!name.empty()) {
    // A non-empty name, in quotes, replaces "That file".
    out.assign(1, '"');
    out.append(name);
    out.push_back('"');
  }
  out.append(" is too large to add here: a file you add may be at most 8 MB.");
  return out;
}

void markFull(Json& blobs, const std::string& id) {
  if (!blobs.is_object()) blobs = Json::object();
  // A `full` that is missing or not an object is replaced with an empty object, dropping what it
  // held.
  if (!blobs["full"].is_object()) blobs["full"] = Json::object();
  blobs["full"][id] = true;
}

Json sumOf(const Json& text) {
  if (!text.is_string()) throw Refusal(Sentence::checksumOfText);
  return sum(text.get_ref<const std::string&>());
}

Json addRefusalOf(const Json& name, const Json& size) {
  if (!size.is_number()) throw Refusal(Sentence::fileSizeNotANumber);
  // A name that is not text becomes empty, so the sentence says "That file"; only a non-number
  // size is refused.
  return addRefusal(name.is_string() ? name.get_ref<const std::string&>() : std::string(),
                    size.get<double>());
}

}  // namespace qv::Files
