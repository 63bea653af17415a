#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/json.h"

namespace qv {

// The top-level keys of an object answer that the caller does not read. A
// table function that writes its own answer takes one as its last
// parameter; the table fills it from the call, never from the arguments.
class Leave {
 public:
  Leave() = default;
  Leave(std::span<const std::string> keys) : keys_(keys) {}  // NOLINT: a view of the call's list
  bool empty() const noexcept { return keys_.empty(); }
  bool has(std::string_view key) const noexcept {
    for (const std::string& k : keys_) {
      if (k == key) return true;
    }
    return false;
  }

 private:
  std::span<const std::string> keys_;
};

// An answer already written as JSON text, by a JsonWriter: the table hands
// it to the caller as it stands instead of building and writing a record.
struct JsonText {
  std::string text;
  // The record it holds, for native callers that read an answer's fields.
  Json record() const;
};

// Writes JSON text as JSON.stringify writes the same record (numbers as a
// browser writes them, non-finite numbers as null), straight from the
// values a rule computed. A member of the top-level object whose key is in
// `leave` is dropped whole, value and all; `writes` tells a rule beforehand,
// so it need not compute what nobody reads. The keys written are the
// caller's own and are written as given: a key that is an array index
// ("0", "7"), which a browser would list first, goes through `json` instead.
class JsonWriter {
 public:
  explicit JsonWriter(Leave leave = {}) : leave_(leave) { out_.reserve(4096); }

  bool writes(std::string_view topKey) const noexcept { return !leave_.has(topKey); }

  // The room a JsonBuilder takes as a hint means nothing to text.
  JsonWriter& beginObject(size_t = 0) { return open('{'); }
  JsonWriter& endObject() { return close('}'); }
  JsonWriter& beginArray(size_t = 0) { return open('['); }
  JsonWriter& endArray() { return close(']'); }
  JsonWriter& key(std::string_view k);
  JsonWriter& number(double x);
  JsonWriter& boolean(bool b);
  JsonWriter& text(std::string_view s);
  JsonWriter& null();
  JsonWriter& json(const Json& value);

  JsonText take() { return {std::move(out_)}; }

 private:
  JsonWriter& open(char bracket);
  JsonWriter& close(char bracket);
  // Before a value: the comma between items; false while a left-out member
  // is being dropped.
  bool startValue();
  void endSkippedValue() {
    if (depth_ == skipDepth_) skipping_ = false;
  }

  std::string out_;
  Leave leave_;
  uint64_t hasItem_ = 0;  // bit d: the container at depth d has an item
  int depth_ = 0;
  bool afterKey_ = false;
  bool skipping_ = false;
  int skipDepth_ = 0;
};

}  // namespace qv
