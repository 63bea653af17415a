/*
 * Rewrites, in place, settings fields that older versions saved in other shapes into today's
 * shapes. Each rewrite runs only when its field still has the old shape, so a record already in
 * today's shape passes unchanged, and running upgradeOlderShapes twice changes nothing more.
 */
#include "records/settings_shapes.h"

#include <string>
#include <utility>

#include "foundation/record_field.h"

namespace qv::Records {
namespace {

// {version, date, name} became {v, date, by}; a prevailing wage note
// acknowledged meanwhile (`pw`) stays.
void upgradeTerms(Json& terms) {
  // Only an object with `version` and no `v` is rebuilt; any field other than the four mapped ones
  // is dropped.
  if (!terms.is_object() || findField(terms, "v") || !findField(terms, "version")) return;
  Json upgraded = Json::object();
  for (const auto& [from, to] : {std::pair{"version", "v"}, {"date", "date"}, {"name", "by"}, {"pw", "pw"}}) {
    if (const Json* value = findField(terms, from)) upgraded[to] = *value;
  }
  terms = std::move(upgraded);
}

void rename(Json& record, const char* key, const char* from, const char* to) {
  Json* value = findField(record, key);
  // A missing value, or one that isn't a string, is left as it is.
  if (value && value->is_string() && textOf(*value) == from) *value = to;
}

}  // namespace

void markNewTradesSeen(Json& settings) {
  settings["seenExt"] = true;
  settings["seenDeck"] = true;
  for (int v = 139; v <= 145; ++v) settings["seen" + std::to_string(v)] = true;
}

void upgradeOlderShapes(Json& settings) {
  if (Json* terms = findField(settings, "termsAccepted")) upgradeTerms(*terms);
  if (Json* location = findField(settings, "location")) rename(*location, "climate", "mild", "year");
  rename(settings, "contractorType", "gc", "general");
  if (const Json* seen = findField(settings, "seenTrades")) {
    if (truthy(*seen)) markNewTradesSeen(settings);
    settings.erase("seenTrades");
  }
}

}  // namespace qv::Records
