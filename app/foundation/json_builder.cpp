/*
 * Each begin call places an empty record or list where the next value would go and reserves the
 * expected room. It then pushes that container's storage on open_, so later values fill it until
 * the matching end call.
 */
#include "foundation/json_builder.h"

namespace qv {

JsonBuilder& JsonBuilder::beginObject(size_t room) {
  Json::object_t& fields = place(Json::value_t::object).get_ref<Json::object_t&>();
  fields.reserve(room);
  open_.push_back({&fields, nullptr});
  return *this;
}

JsonBuilder& JsonBuilder::beginArray(size_t room) {
  Json::array_t& items = place(Json::value_t::array).get_ref<Json::array_t&>();
  items.reserve(room);
  open_.push_back({nullptr, &items});
  return *this;
}

}  // namespace qv
