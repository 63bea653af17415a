/*
 * Builds the outcome of a service call. failure maps a call that got no answer to the feature's
 * sentence. answer keeps only the requested fields of a successful JSON record. Otherwise it
 * returns an error whose sentence and code come from the body only when they pass strict checks,
 * and from the HTTP status when they don't.
 */
#include <algorithm>
#include <string_view>

#include "foundation/json_text.h"
#include "foundation/record_field.h"
#include "foundation/refusal.h"
#include "foundation/utf8.h"
#include "records/service/service_call.h"
#include "records/service/service_texts.h"

namespace qv::Service {
namespace {

// An error answer's sentence is shown as it is only while it reads as one:
// short, on one line. A proxy's error page or a runaway text is not.
constexpr size_t kLongestError = 300;
// A longer status text falls back to "http" plus the HTTP status, as in "http409".
constexpr size_t kLongestStatus = 40;
// Error answers are small; a larger one is some other program's page and is
// not read at all.
constexpr size_t kLargestErrorBody = 64 * 1024;

bool isStatusChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Any control character, tab and newline included, or DEL fails the check.
bool oneLine(std::string_view text) {
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

std::string shownError(const Json& answer) {
  const std::string& text = fieldText(answer, "error");
  // The length limit applies to the untrimmed text, while the shown sentence is trimmed: "
  // Padded.  " shows as "Padded."
  if (trimJs(text).empty() || text.size() > kLongestError || !oneLine(text)) return "";
  return std::string(trimJs(text));
}

std::string shownStatus(const Json& answer) {
  const std::string& text = fieldText(answer, "status");
  if (text.empty() || text.size() > kLongestStatus || !std::all_of(text.begin(), text.end(), isStatusChar))
    return "";
  return text;
}

std::string withStatus(const char* text, int status) {
  std::string out = text;
  // Only the first "{}" is replaced: "Server error ({})." with 502 gives "Server error (502)."
  if (const size_t at = out.find("{}"); at != std::string::npos) out.replace(at, 2, std::to_string(status));
  return out;
}

Json failed(std::string error, std::string status) {
  return {{"ok", false}, {"error", std::move(error)}, {"status", std::move(status)}};
}

Json taken(const Json& answer, const Json& take) {
  Json data = Json::object();
  // Names missing from the answer are skipped, so data holds no nulls for them.
  for (const Json& name : listOf(take)) {
    if (const Json* value = findField(answer, textOf(name))) data[textOf(name)] = *value;
  }
  return data;
}

}  // namespace

Json failure(const std::string& failure, const std::string& feature) {
  const FeatureTexts& texts = textsOf(feature);
  if (failure == "unset") return failed(texts.unset, "unset");
  if (failure == "address") return failed(entryOf(Sentence::serviceAddress).text, "address");
  if (failure == "cancelled") return failed("The call was cancelled.", "cancelled");
  if (failure == "path") return failed("The app asked the service for a call it doesn't offer.", "path");
  // Any failure name not matched above, "offline" included, gets the feature's offline sentence.
  return failed(texts.offline, "offline");
}

Json answer(const std::string& body, int status, const std::string& feature, const Json& take) {
  const FeatureTexts& texts = textsOf(feature);
  const bool success = status >= 200 && status < 300;
  JsonRead read;
  // A success body is read whatever its size. An oversized error body is left unread, so only its
  // status can describe it.
  if (success || body.size() <= kLargestErrorBody) read = readJson(body);
  const bool record = read.value && read.value->is_object();
  if (success && record) return {{"ok", true}, {"data", taken(*read.value, take)}};
  const std::string error = record ? shownError(*read.value) : "";
  const std::string code = record ? shownStatus(*read.value) : "";
  return failed(error.empty() ? withStatus(texts.server, status) : error,
                code.empty() ? "http" + std::to_string(status) : code);
}

}  // namespace qv::Service
