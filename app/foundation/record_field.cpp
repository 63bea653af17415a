/*
 * Reads and updates Json records so that wrong types read as empty instead of throwing. A read of
 * a non-object or a missing key returns a shared null, empty string or empty list held in static
 * storage, so a miss allocates nothing. Lookups scan the object's fields linearly in stored order
 * and take the first match. setField replaces an existing key in place and appends a new one at
 * the end.
 */
#include "foundation/record_field.h"

#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>

#include "foundation/number_text.h"

namespace qv {
namespace {
const Json kNull;
const Json kEmptyList = Json::array();
const std::string kEmpty;

// Lengths are compared first, and a zero size returns before key[0] is read.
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
  // A miss returns the field count, which callers compare against.
  return fields.size();
}

}  // namespace

const Json& field(const Json& record, std::string_view key) noexcept {
  if (!record.is_object()) return kNull;
  const Json::object_t::Container& fields = record.get_ref<const Json::object_t&>();
  const size_t i = indexOf(fields, key);
  return i < fields.size() ? fields[i].second : kNull;
}

// The hint is tried before any search and is updated only when a search finds the key; a stale or
// out-of-range hint just falls through to the scan.
const Json& field(const Json& record, std::string_view key, size_t& hint) noexcept {
  if (!record.is_object()) return kNull;
  const Json::object_t::Container& fields = record.get_ref<const Json::object_t&>();
  if (hint < fields.size() && sameKey(fields[hint].first, key)) return fields[hint].second;
  const size_t i = indexOf(fields, key);
  if (i == fields.size()) return kNull;
  hint = i;
  return fields[i].second;
}

// Unlike field(), this tells a missing key (null pointer) apart from a key whose value is null.
const Json* findField(const Json& record, std::string_view key) noexcept {
  const Json::object_t* object = record.get_ptr<const Json::object_t*>();
  if (!object) return nullptr;
  const Json::object_t::Container& fields = *object;
  const size_t i = indexOf(fields, key);
  return i < fields.size() ? &fields[i].second : nullptr;
}

Json* findField(Json& record, std::string_view key) noexcept {
  Json::object_t* object = record.get_ptr<Json::object_t*>();
  if (!object) return nullptr;
  Json::object_t::Container& fields = *object;
  const size_t i = indexOf(fields, key);
  return i < fields.size() ? &fields[i].second : nullptr;
}

// A non-object gives an empty span.
std::span<const Field> fieldsOf(const Json& record) noexcept {
  const Json::object_t* object = record.get_ptr<const Json::object_t*>();
  return object ? std::span<const Field>(*object) : std::span<const Field>();
}

std::span<Field> fieldsOf(Json& record) noexcept {
  Json::object_t* object = record.get_ptr<Json::object_t*>();
  return object ? std::span<Field>(*object) : std::span<Field>();
}

void setField(Json& record, std::string_view key, Json value) {
  // A null record becomes an empty object, so setting a field on an absent record works.
  if (record.is_null()) record = Json::object();
  if (!record.is_object()) {
    record[std::string(key)] = std::move(value);  // the library's type error
    return;
  }
  Json::object_t::Container& fields = record.get_ref<Json::object_t&>();
  const size_t i = indexOf(fields, key);
  // An existing key keeps its position; only new keys change the field order.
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

// Non-arrays read as an empty list, so a range-for over the result needs no type check.
const Json& listOf(const Json& v) noexcept {
  return v.is_array() ? v : kEmptyList;
}

// A non-array or an index past the end reads as null.
const Json& itemAt(const Json& list, size_t i) noexcept {
  const Json::array_t* items = list.get_ptr<const Json::array_t*>();
  return items && i < items->size() ? (*items)[i] : kNull;
}

// Strings are not parsed: "12" gives the fallback, as do NaN and infinities.
double numberOr(const Json& v, double fallback) noexcept {
  if (!v.is_number()) return fallback;
  const double x = v.get<double>();
  return std::isfinite(x) ? x : fallback;
}

std::string printedText(const Json& v) {
  if (v.is_string()) return v.get_ref<const std::string&>();
  // Numbers are written through numberText, so 12 gives "12" and 12.5 gives "12.5"; null, objects
  // and arrays give "".
  if (v.is_number()) return numberText(v.get<double>());
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  return "";
}

// Zero, NaN, false, an empty string and null are false; any object or array is true, even an empty
// one.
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
