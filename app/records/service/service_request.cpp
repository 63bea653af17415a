#include <algorithm>

#include "foundation/json_text.h"
#include "foundation/record_field.h"
#include "records/service/service_address.h"
#include "records/service/service_call.h"

namespace qv::Service {
namespace {

bool isPathChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '_' ||
         c == '-' || c == '.';
}

// A call of the service's API, which nothing can turn into another of its
// routes (the content updates beside it) or walk out of.
bool apiPath(const std::string& path) {
  return path.starts_with("/api/") && path.size() > 5 && std::all_of(path.begin(), path.end(), isPathChar) &&
         path.find("..") == std::string::npos && path.find("//") == std::string::npos;
}

Json refused(const char* failure) {
  return {{"ok", false}, {"failure", failure}};
}

}  // namespace

Json request(const Json& settings, const std::string& path, const Json& fields) {
  if (!apiPath(path)) return refused("path");
  const std::string base = addressUsed(settings);
  if (base.empty()) return refused("unset");
  if (!addressRefusal(base).empty()) return refused("address");
  Json body = fields.is_object() ? fields : Json::object();
  body["device"] = fieldText(settings, "installId");
  body["key"] = fieldText(field(settings, "account"), "key");
  return {{"ok", true}, {"url", base + path}, {"body", writeJson(body)}};
}

}  // namespace qv::Service
