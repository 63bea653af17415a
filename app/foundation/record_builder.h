#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>
#include <utility>

#include "foundation/json.h"

namespace qv {

// Builds a result record field by field. An estimate is several hundred
// fields and runs on every keystroke: reserving the fields up front and
// appending without the duplicate-key search (the keys are ours and
// distinct) keeps it to about one allocation per record.
class RecordBuilder {
 public:
  explicit RecordBuilder(size_t fields) : json_(Json::object_t()) { fields_().reserve(fields); }

  template <typename V>
  RecordBuilder& operator()(std::string_view key, V&& value) {
    fields_().emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                           std::forward_as_tuple(std::forward<V>(value)));
    return *this;
  }

  Json take() { return std::move(json_); }

 private:
  Json::object_t::Container& fields_() { return json_.get_ref<Json::object_t&>(); }
  Json json_;
};

// Room for `fields` fields in an object about to gain some, so that setting
// them does not regrow it; anything but an object is left as it is.
inline void reserveFields(Json& record, size_t fields) {
  if (record.is_object()) record.get_ref<Json::object_t&>().reserve(fields);
}

// An empty list with room for `items`.
inline Json listWithRoom(size_t items) {
  Json list = Json::array();
  list.get_ref<Json::array_t&>().reserve(items);
  return list;
}

}  // namespace qv
