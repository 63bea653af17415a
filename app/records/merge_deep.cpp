#include "records/merge_deep.h"

#include <utility>

namespace qv::Records {

Json mergeDeep(const Json& base, const Json& extra) {
  return mergeDeep(base, Json(extra));
}

Json mergeDeep(const Json& base, Json&& extra) {
  if (!extra.is_object() || !base.is_object()) return std::move(extra);
  const Json::object_t& from = base.get_ref<const Json::object_t&>();
  Json::object_t& saved = extra.get_ref<Json::object_t&>();
  // Base's keys keep their order and extra's new keys follow in theirs, as
  // assigning extra's keys onto a shallow copy of base would. The result's
  // keys are unique by construction, so they are appended directly.
  Json out = Json::object();
  auto& items = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
  items.reserve(from.size() + saved.size());
  for (const auto& [key, value] : from) {
    const auto found = saved.find(key);
    if (found == saved.end()) {
      items.emplace_back(key, value);
    } else if (value.is_object()) {
      items.emplace_back(key, mergeDeep(value, std::move(found->second)));
    } else {
      items.emplace_back(key, std::move(found->second));
    }
  }
  for (auto& [key, value] : saved) {
    if (from.find(key) == from.end()) items.emplace_back(key, std::move(value));
  }
  return out;
}

}  // namespace qv::Records
