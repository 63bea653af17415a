#include "records/merge_deep.h"

#include <span>
#include <utility>

#include "foundation/record_builder.h"
#include "foundation/record_field.h"

namespace qv::Records {

Json mergeDeep(const Json& base, const Json& extra) {
  return mergeDeep(base, Json(extra));
}

Json mergeDeep(const Json& base, Json&& extra) {
  if (!extra.is_object() || !base.is_object()) return std::move(extra);
  const std::span<const Field> from = fieldsOf(base);
  const std::span<Field> saved = fieldsOf(extra);
  // Base's keys keep their order and extra's new keys follow in theirs, as
  // assigning extra's keys onto a shallow copy of base would. The result's
  // keys are unique by construction, so they are appended directly.
  RecordBuilder out(from.size() + saved.size());
  size_t taken = 0;
  for (const auto& [key, value] : from) {
    Json* found = findField(extra, key);
    if (!found) {
      out(key, value);
      continue;
    }
    ++taken;
    if (value.is_object()) {
      out(key, mergeDeep(value, std::move(*found)));
    } else {
      out(key, std::move(*found));
    }
  }
  // Most saved records hold no key their blank lacks.
  if (taken < saved.size()) {
    for (auto& [key, value] : saved) {
      if (!findField(base, key)) out(key, std::move(value));
    }
  }
  return out.take();
}

}  // namespace qv::Records
