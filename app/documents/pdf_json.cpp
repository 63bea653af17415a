/*
 * Reads an untrusted document model. Lookups on the wrong shape return a shared static null or
 * empty array, so callers can chain them without checks. Values are converted to text or finite
 * numbers with defaults.
 */
#include "documents/pdf_json.h"

#include <cmath>

#include "foundation/number_text.h"

namespace qv::pdf {

const Json& member(const Json& object, const char* key) {
  static const Json missing;
  if (!object.is_object()) return missing;
  const auto it = object.find(key);
  // The returned reference is to a static, so it stays valid after the call.
  return it == object.end() ? missing : *it;
}

const Json& list(const Json& value) {
  static const Json empty = Json::array();
  return value.is_array() ? value : empty;
}

const Json& item(const Json& value, size_t i) {
  static const Json missing;
  return value.is_array() && i < value.size() ? value[i] : missing;
}

std::string text(const Json& value) {
  if (value.is_string()) return value.get_ref<const std::string&>();
  // Numbers print through numberText, and true and false print as words.
  if (value.is_number()) return numberText(value.get<double>());
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  return "";
}

double number(const Json& value, double fallback) {
  if (!value.is_number()) return fallback;
  const double v = value.get<double>();
  // NaN and infinities fall back just like non-numbers do.
  return std::isfinite(v) ? v : fallback;
}

}  // namespace qv::pdf
