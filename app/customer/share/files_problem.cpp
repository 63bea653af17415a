/*
 * Checks a set of files before they are sealed and sent by link, and builds a file name for a
 * photo from its caption. filesProblem returns nullptr when the files can go, or else one sentence
 * to show. It checks the file count first, then the first file too large on its own, then the
 * total. Every size is compared after sealedSize, so the limits apply to the encoded length, not
 * the raw bytes. Compressed files skip the per-file limit and count a third toward the total.
 */
#include <cctype>
#include <cstdio>
#include <string>

#include "customer/share/share.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Share {
namespace {

constexpr size_t kMaxFiles = 8;
// Compared against sealedSize, not raw bytes. 1424970 bytes seal to exactly 1900000 and pass,
// while 1424973 seal to 1900004 and fail, which is why the message says about 1.4 MB.
constexpr double kFileLimit = 1900000;
constexpr double kTotalLimit = 6000000;
constexpr size_t kCaptionKept = 60;

// Sizes read with exactly one decimal: "2.0 MB", never "2 MB".
std::string megabytes(double bytes) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", Engine::ROUND(bytes / 1048576, 1));
  return buf;
}

// The tail must be given in lowercase, because only the characters of s are folded.
bool endsWithNoCase(const std::string& s, const std::string& tail) {
  if (s.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i]) return false;
  }
  return true;
}

}  // namespace

bool fileZipped(const Json& file) {
  return truthy(field(file, "zip")) || endsWithNoCase(textOf(field(file, "name")), ".csv");
}

Json filesProblem(const Json& files) {
  const Json& list = listOf(files);
  if (list.size() > kMaxFiles) return "A link can carry up to 8 files. Pick fewer.";
  double total = 0;
  for (const Json& f : list) {
    const double bytes = N(field(f, "bytes"));
    const double sealed = sealedSize(bytes);
    const bool zip = fileZipped(f);
    if (sealed > kFileLimit && !zip) {
      return "\"" + textOf(field(f, "name")) + "\" is too large to send (" + megabytes(bytes) +
             " MB; the limit is about 1.4 MB per file). Save it and send it another way.";
    }
    // A compressed file is counted as a third of its sealed size. For example, a 9000000-byte CSV
    // seals to 12000040 and adds about 4000013.
    total += zip ? sealed / 3 : sealed;
  }
  if (total > kTotalLimit)
    return "These files are too large to send together (about 4.5 MB in all). Pick fewer.";
  return nullptr;
}

std::string photoFileName(const std::string& caption) {
  std::string name;
  for (const char c : caption) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ' ') name += c;
  }
  if (name.size() > kCaptionKept) name.resize(kCaptionKept);
  // An empty or all-space result falls back to "Photo", so the name is never just ".jpg".
  return (name.find_first_not_of(' ') == std::string::npos ? "Photo" : name) + ".jpg";
}

}  // namespace qv::Share
