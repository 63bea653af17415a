/*
 * Reads and writes values in the settings record by dotted paths. A path is split into segments;
 * each segment picks an object member by name, or a list entry when it is a whole number. valueAt
 * only reads and gives null on the first step that fails. putAt walks the record and the shipped
 * defaults side by side, so missing parts on the way are filled from the defaults before the value
 * is stored.
 */
#include "shell/settings/setting_paths.h"

#include <charconv>
#include <optional>

#include "foundation/record_field.h"

namespace qv::SettingsForm {
namespace {

// Accepts only a segment made wholly of decimal digits. "3" gives 3; "", "3a" and "-1" give
// nothing.
std::optional<size_t> indexOf(const std::string& segment) {
  size_t i = 0;
  const auto [end, ec] = std::from_chars(segment.data(), segment.data() + segment.size(), i);
  if (ec != std::errc() || end != segment.data() + segment.size() || segment.empty()) return std::nullopt;
  return i;
}

const Json* step(const Json& at, const std::string& segment) {
  if (at.is_object()) return findField(at, segment);
  if (at.is_array()) {
    const auto i = indexOf(segment);
    // An index past the end gives null. Plain values such as numbers or text can't be stepped
    // into, so the walk stops there.
    return i && *i < at.size() ? &at[*i] : nullptr;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> splitPath(std::string_view path) {
  std::vector<std::string> out;
  size_t from = 0;
  // Splits at every dot, so "a..b" gives an empty middle segment. A path with no dot is one
  // segment.
  for (size_t dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.', from)) {
    out.emplace_back(path.substr(from, dot - from));
    from = dot + 1;
  }
  out.emplace_back(path.substr(from));
  return out;
}

const Json* valueAt(const Json& record, std::string_view path) {
  const Json* at = &record;
  for (const std::string& segment : splitPath(path)) {
    at = step(*at, segment);
    if (!at) return nullptr;
  }
  return at;
}

void putAt(Json& record, std::string_view path, Json value, const Json& shipped) {
  const std::vector<std::string> segments = splitPath(path);
  Json* at = &record;
  const Json* from = &shipped;
  for (size_t n = 0; n < segments.size(); ++n) {
    const std::string& segment = segments[n];
    const bool last = n + 1 == segments.size();
    const Json* next = from ? step(*from, segment) : nullptr;
    Json* child = nullptr;
    // A numeric segment indexes a list only when the current value is already a list. On an object
    // it is used as a member name.
    if (const auto i = indexOf(segment); i && at->is_array()) {
      // Pads a short list up to the index. Each new entry is copied from the same position in the
      // defaults, or is null when the defaults have none. For example, setting tiers.2.desc on a
      // one-entry list copies defaults tiers[1] and tiers[2] first.
      while (at->size() <= *i) {
        const Json* fill = from ? step(*from, std::to_string(at->size())) : nullptr;
        at->push_back(fill ? *fill : Json(nullptr));
      }
      child = &(*at)[*i];
    } else {
      // Whatever non-object stands in the way is replaced by an empty object, dropping its old
      // value.
      if (!at->is_object()) *at = Json::object();
      child = &(*at)[segment];
    }
    if (last) {
      *child = std::move(value);
      return;
    }
    // An intermediate value that is neither object nor list becomes a copy of the defaults at that
    // point, or an empty object when the defaults have nothing there.
    if (!child->is_object() && !child->is_array()) *child = next ? *next : Json::object();
    at = child;
    from = next;
  }
}

}  // namespace qv::SettingsForm
