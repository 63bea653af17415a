/*
 * Empties a JSON value by clearing its nested arrays and objects innermost first, down to a fixed
 * depth, then sets the value to null.
 */
#include "foundation/json_release.h"

namespace qv {
namespace {

constexpr int kDeepest = 128;

void empty(Json& value, int depth) noexcept {
  // At depth 128 this subtree is left whole, so the parent's clear hands it to the library's own
  // destructor.
  if (depth == kDeepest) return;
  if (value.is_array()) {
    auto& items = value.get_ref<Json::array_t&>();
    for (Json& item : items) {
      if (item.is_structured()) empty(item, depth + 1);
    }
    items.clear();
  } else if (value.is_object()) {
    auto& fields = value.get_ref<Json::object_t&>();
    for (auto& field : fields) {
      if (field.second.is_structured()) empty(field.second, depth + 1);
    }
    fields.clear();
  }
}

}  // namespace

void releaseJson(Json& value) noexcept {
  empty(value, 0);
  value = nullptr;
}

}  // namespace qv
