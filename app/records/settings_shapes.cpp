#include "records/settings_shapes.h"

#include <string>

#include "foundation/record_field.h"

namespace qv::Records {
namespace {

// {version, date, name} became {v, date, by}; a prevailing wage note
// acknowledged meanwhile (`pw`) stays.
void upgradeTerms(Json& terms) {
  if (!terms.is_object() || findField(terms, "v") || !findField(terms, "version")) return;
  Json upgraded = {
      {"v", field(terms, "version")}, {"date", field(terms, "date")}, {"by", field(terms, "name")}};
  if (const Json* pw = findField(terms, "pw")) upgraded["pw"] = *pw;
  terms = std::move(upgraded);
}

void rename(Json& record, const char* key, const char* from, const char* to) {
  Json* value = findField(record, key);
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
