#include <cctype>

#include "customer/leads/leads.h"

// Text another app shared with this one (a host that can receive shares
// hands it over through the application's receive-shared entry point).
namespace qv::Leads {
namespace {

// The lead link the text holds, as a route ("lead/{code}", "add?{query}"),
// or "" when it holds none. The links the app makes always carry "#/".
std::string leadRouteIn(std::string_view text) {
  for (std::string_view mark : {"#/lead/", "#/add?"}) {
    const size_t at = text.find(mark);
    if (at == std::string_view::npos) continue;
    size_t end = at + 2;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    const std::string_view route = text.substr(at + 2, end - at - 2);
    if (mark == "#/add?" || !decode(route).is_null()) return std::string(route);
  }
  return "";
}

}  // namespace

Json receiveShared(std::string_view text, bool setupDone, const Json& settings, const Json& env) {
  if (std::string route = leadRouteIn(text); !route.empty()) return {{"route", std::move(route)}};
  if (!setupDone) return {{"error", "Finish setup first, then share the lead again."}};
  Json read = fillIn(text, settings, env);
  if (read.contains("error")) return read;
  read["paste"] = std::string(text);
  read["notice"] = "Lead filled in from what you shared. Check it, then tap Add lead.";
  return read;
}

}  // namespace qv::Leads
