#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/json.h"

namespace qv {

// Builds a record through the same calls as JsonWriter, so that a rule that
// writes its answer as text gives native callers the record it describes
// from the one description: the same keys in the same order. It leaves
// nothing out. Keys are appended without a search for duplicates, as
// RecordBuilder appends them.
//
// An estimate places several hundred values per keystroke, so placing one
// is inline and makes the value where it lives: a number or a text is
// built in its member, and a text or record handed over as a temporary is
// moved there, not copied.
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
  JsonBuilder& number(double x) { return put(x); }
  JsonBuilder& boolean(bool b) { return put(b); }
  JsonBuilder& text(std::string_view s) { return put(s); }
  JsonBuilder& text(const char* s) { return put(std::string_view(s)); }
  JsonBuilder& text(std::string&& s) { return put(std::move(s)); }
  JsonBuilder& null() { return put(nullptr); }
  JsonBuilder& json(const Json& value) { return put(value); }
  JsonBuilder& json(Json&& value) { return put(std::move(value)); }

  Json take() { return std::move(root_); }

 private:
  // An open container: the members of an object or the items of a list.
  struct Open {
    Json::object_t::Container* fields;
    Json::array_t* items;
  };

  // Makes the value in the open container, or as the root; returns it.
  template <typename V>
  Json& place(V&& value) {
    if (!open_.empty()) {
      const Open& into = open_.back();
      if (into.fields) {
        into.fields->emplace_back(std::piecewise_construct, std::forward_as_tuple(key_),
                                  std::forward_as_tuple(std::forward<V>(value)));
        return into.fields->back().second;
      }
      return into.items->emplace_back(std::forward<V>(value));
    }
    root_ = Json(std::forward<V>(value));
    return root_;
  }
  template <typename V>
  JsonBuilder& put(V&& value) {
    place(std::forward<V>(value));
    return *this;
  }
  JsonBuilder& close() {
    open_.pop_back();
    return *this;
  }

  Json root_;
  // The containers being filled, innermost last. Each is held by the last
  // item of the one before, which gains no item while it is open, and the
  // members and items live apart from the Json that holds them, so the
  // pointers stay good.
  std::vector<Open> open_;
  // The key of the next member, alive until that member is placed.
  std::string_view key_;
};

}  // namespace qv
