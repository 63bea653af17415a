#include "foundation/record_field.h"

#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>

namespace qv {
namespace {
const Json kNull;
const std::string kEmpty;

bool sameKey(const std::string& name, std::string_view key) noexcept {
  const size_t size = key.size();
  return name.size() == size &&
         (size == 0 || (name[0] == key[0] && std::memcmp(name.data() + 1, key.data() + 1, size - 1) == 0));
}

// Records are read by key thousands of times a keystroke, mostly among keys
// of the same few lengths: the first letter settles most comparisons
// without a call into the library's byte comparison.
inline size_t indexOf(const Json::object_t::Container& fields, std::string_view key) noexcept {
  const auto* const first = fields.data();
  const auto* const end = first + fields.size();
  for (const auto* f = first; f != end; ++f) {
    if (sameKey(f->first, key)) return static_cast<size_t>(f - first);
  }
  return fields.size();
}

}  // namespace

const Json& field(const Json& record, std::string_view key) noexcept {
  if (!record.is_object()) return kNull;
  const Json::object_t::Container& fields = record.get_ref<const Json::object_t&>();
  const size_t i = indexOf(fields, key);
  return i < fields.size() ? fields[i].second : kNull;
}

const Json& field(const Json& record, std::string_view key, size_t& hint) noexcept {
  if (!record.is_object()) return kNull;
  const Json::object_t::Container& fields = record.get_ref<const Json::object_t&>();
  if (hint < fields.size() && sameKey(fields[hint].first, key)) return fields[hint].second;
  const size_t i = indexOf(fields, key);
  if (i == fields.size()) return kNull;
  hint = i;
  return fields[i].second;
}

void setField(Json& record, std::string_view key, Json value) {
  if (record.is_null()) record = Json::object();
  if (!record.is_object()) {
    record[std::string(key)] = std::move(value);  // the library's type error
    return;
  }
  Json::object_t::Container& fields = record.get_ref<Json::object_t&>();
  const size_t i = indexOf(fields, key);
  if (i < fields.size()) {
    fields[i].second = std::move(value);
    return;
  }
  fields.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                      std::forward_as_tuple(std::move(value)));
}

const std::string& textOf(const Json& v) noexcept {
  return v.is_string() ? v.get_ref<const std::string&>() : kEmpty;
}

const std::string& fieldText(const Json& record, std::string_view key) noexcept {
  return textOf(field(record, key));
}

bool truthy(const Json& v) noexcept {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) {
    const double d = v.get<double>();
    return d != 0 && !std::isnan(d);
  }
  if (v.is_string()) return !v.get_ref<const std::string&>().empty();
  return v.is_object() || v.is_array();
}

}  // namespace qv
