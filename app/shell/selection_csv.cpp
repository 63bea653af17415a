#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "foundation/number_text.h"
#include "shell/shell.h"
#include "shell/shell_util.h"
#include "trades/trade_names.h"

namespace qv::Shell {
namespace {

// A leading + or - followed only by digits, spaces and ( ) . - is a phone
// number or a plain number, not a formula.
bool plainNumber(const std::string& s) {
  size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  if (i == s.size()) return false;
  return s.find_first_not_of("0123456789 ().-", i) == std::string::npos;
}

std::string quoted(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string cut10(const std::string& s) {
  return s.substr(0, 10);
}

}  // namespace

std::string csvCell(const std::string& s) {
  if (s.empty()) return s;
  const char c = s[0];
  const bool risky = c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
  return quoted(risky && !plainNumber(s) ? "'" + s : s);
}

Json selectionCsv(const Json& data, const Json& ids, const Json& prices, const Json& today) {
  std::unordered_set<std::string> chosen;
  if (ids.is_array()) {
    for (const Json& id : ids) chosen.insert(text(id));
  }
  std::unordered_map<std::string, const Json*> jobs;
  if (data.is_object() && data.contains("jobs") && data["jobs"].is_array()) {
    for (const Json& j : data["jobs"]) {
      if (j.is_object()) jobs[field(j, "id")] = &j;
    }
  }
  std::string out = "\xEF\xBB\xBF";
  const auto row = [&out](std::initializer_list<std::string> cells) {
    bool first = true;
    for (const auto& c : cells) {
      if (!first) out += ',';
      out += csvCell(c);
      first = false;
    }
    out += "\r\n";
  };
  row({"Customer", "Phone", "Email", "Address", "Trade", "Status", "Price", "Option", "Project",
       "Estimate date", "Created", "Last changed", "Sold date", "Start date", "Unpaid invoices"});
  const auto jobRow = [&](const Json& j, const std::string& project) {
    std::string unpaid;
    if (j.contains("invoices") && j["invoices"].is_array()) {
      for (const Json& inv : j["invoices"]) {
        if (!inv.is_object() || truthy(inv.value("paid", Json()))) continue;
        const Json& no = inv.value("no", Json(""));
        unpaid += (unpaid.empty() ? "#" : " #") + (no.is_string() ? text(no) : no.dump());
      }
    }
    const std::string id = field(j, "id");
    const double price = prices.is_object() && prices.contains(id) && prices[id].is_number()
                             ? std::round(prices[id].get<double>() * 100) / 100
                             : 0;
    const Json& sold = j.contains("sold") && j["sold"].is_object() ? j["sold"] : Json::object();
    row({field(j, "customer"), field(j, "phone"), field(j, "email"), field(j, "address"),
         tradeName(field(j, "trade")), field(j, "status"), numberText(price), field(sold, "option"), project,
         cut10(field(j, "date")), cut10(field(j, "created")), cut10(field(j, "updated")),
         cut10(field(sold, "date")), cut10(field(sold, "start")), unpaid});
  };
  std::unordered_set<std::string> written;
  if (data.is_object() && data.contains("projects") && data["projects"].is_array()) {
    for (const Json& p : data["projects"]) {
      if (!p.is_object() || !chosen.count(field(p, "id"))) continue;
      const std::string name = field(p, "customer").empty() ? "Project" : field(p, "customer");
      bool any = false;
      if (p.contains("scopes") && p["scopes"].is_array()) {
        for (const Json& s : p["scopes"]) {
          const auto f = jobs.find(text(s));
          if (f == jobs.end() || written.count(f->first)) continue;
          jobRow(*f->second, name);
          written.insert(f->first);
          any = true;
        }
      }
      if (!any) {
        row({field(p, "customer"), field(p, "phone"), field(p, "email"), field(p, "address"), "No scopes", "",
             "", "", name, cut10(field(p, "date")), cut10(field(p, "created")), cut10(field(p, "updated")),
             "", "", ""});
      }
    }
  }
  if (ids.is_array()) {
    for (const Json& id : ids) {
      const auto f = jobs.find(text(id));
      if (f == jobs.end() || written.count(f->first)) continue;
      jobRow(*f->second, "");
      written.insert(f->first);
    }
  }
  return {{"name", "Quorvane selected jobs " + text(today) + ".csv"}, {"text", out}};
}

}  // namespace qv::Shell
