/*
 * Finds a JSON object member by key, comparing each character after std::tolower, and scans every
 * member instead of stopping at the first match, so a later duplicate wins.
 */
#include "update/json_member.h"

#include <algorithm>
#include <cctype>

namespace qv::host {

const nlohmann::json* jsonMember(const nlohmann::json& object, std::string_view key) {
  const nlohmann::json* found = nullptr;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& name = it.key();
    // std::ranges::equal also requires equal lengths; the casts to unsigned char keep bytes above
    // 0x7F valid input for std::tolower.
    if (std::ranges::equal(name, key, [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      found = &it.value();
    }
  }
  return found;
}

}  // namespace qv::host
