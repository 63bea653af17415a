#include "foundation/record_field.h"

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

}  // namespace

// Records are read by key thousands of times a keystroke, mostly among keys
// of the same few lengths: the first letter settles most comparisons
// without a call into the library's byte comparison.
const Json& field(const Json& record, std::string_view key) noexcept {
  if (!record.is_object()) return kNull;
  for (const auto& [name, value] : record.get_ref<const Json::object_t&>()) {
    if (sameKey(name, key)) return value;
  }
  return kNull;
}

const Json& field(const Json& record, std::string_view key, size_t& hint) noexcept {
  if (!record.is_object()) return kNull;
  const Json::object_t::Container& fields = record.get_ref<const Json::object_t&>();
  if (hint < fields.size() && sameKey(fields[hint].first, key)) return fields[hint].second;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (sameKey(fields[i].first, key)) {
      hint = i;
      return fields[i].second;
    }
  }
  return kNull;
}

void setField(Json& record, std::string_view key, Json value) {
  if (record.is_null()) record = Json::object();
  if (!record.is_object()) {
    record[std::string(key)] = std::move(value);  // the library's type error
    return;
  }
  auto& fields = record.get_ref<Json::object_t&>();
  for (auto& [name, old] : fields) {
    if (sameKey(name, key)) {
      old = std::move(value);
      return;
    }
  }
  fields.Container::emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                                 std::forward_as_tuple(std::move(value)));
}

const std::string& textOf(const Json& v) noexcept {
  return v.is_string() ? v.get_ref<const std::string&>() : kEmpty;
}

}  // namespace qv
