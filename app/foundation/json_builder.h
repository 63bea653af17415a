#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "foundation/json.h"

namespace qv {

// Builds a record through the same calls as JsonWriter, so that a rule that
// writes its answer as text gives native callers the record it describes
// from the one description: the same keys in the same order. It leaves
// nothing out. Keys are appended without a search for duplicates, as
// RecordBuilder appends them.
class JsonBuilder {
 public:
  JsonBuilder() { open_.reserve(8); }

  bool writes(std::string_view) const noexcept { return true; }

  // `room`: the members or items about to come, when known, so the
  // container is not regrown as they arrive.
  JsonBuilder& beginObject(size_t room = 0);
  JsonBuilder& endObject() { return close(); }
  JsonBuilder& beginArray(size_t room = 0);
  JsonBuilder& endArray() { return close(); }
  JsonBuilder& key(std::string_view k) {
    key_ = k;
    return *this;
  }
  JsonBuilder& number(double x) { return put(Json(x)); }
  JsonBuilder& boolean(bool b) { return put(Json(b)); }
  JsonBuilder& text(std::string_view s) { return put(Json(std::string(s))); }
  JsonBuilder& null() { return put(Json()); }
  JsonBuilder& json(const Json& value) { return put(Json(value)); }

  Json take() { return std::move(root_); }

 private:
  // Places a value in the open container, or as the root; returns where.
  Json& place(Json&& value);
  JsonBuilder& put(Json&& value) {
    place(std::move(value));
    return *this;
  }
  JsonBuilder& close() {
    open_.pop_back();
    return *this;
  }

  Json root_;
  // The containers being filled, innermost last. Each is the last item of
  // the one before, which gains no item while it is open, so the pointers
  // stay good.
  std::vector<Json*> open_;
  // The key of the next member, alive until that member is placed.
  std::string_view key_;
};

}  // namespace qv
