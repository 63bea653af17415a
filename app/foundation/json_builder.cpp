#include "foundation/json_builder.h"

#include <tuple>
#include <utility>

namespace qv {

Json& JsonBuilder::place(Json&& value) {
  if (open_.empty()) {
    root_ = std::move(value);
    return root_;
  }
  Json& into = *open_.back();
  if (into.is_array()) {
    auto& items = into.get_ref<Json::array_t&>();
    items.push_back(std::move(value));
    return items.back();
  }
  Json::object_t::Container& fields = into.get_ref<Json::object_t&>();
  fields.emplace_back(std::piecewise_construct, std::forward_as_tuple(key_),
                      std::forward_as_tuple(std::move(value)));
  return fields.back().second;
}

JsonBuilder& JsonBuilder::beginObject(size_t room) {
  Json& made = place(Json::object());
  made.get_ref<Json::object_t&>().reserve(room);
  open_.push_back(&made);
  return *this;
}

JsonBuilder& JsonBuilder::beginArray(size_t room) {
  Json& made = place(Json::array());
  made.get_ref<Json::array_t&>().reserve(room);
  open_.push_back(&made);
  return *this;
}

}  // namespace qv
