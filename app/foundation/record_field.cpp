#include "foundation/record_field.h"

#include <string>

namespace qv {
namespace {
const Json kNull;
const std::string kEmpty;
}  // namespace

const Json& field(const Json& record, std::string_view key) noexcept {
  if (!record.is_object()) return kNull;
  const auto it = record.find(key);
  return it == record.end() ? kNull : *it;
}

const std::string& textOf(const Json& v) noexcept {
  return v.is_string() ? v.get_ref<const std::string&>() : kEmpty;
}

}  // namespace qv
