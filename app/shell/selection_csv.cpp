/*
 * Builds a CSV of the jobs and projects a user selected, each cell escaped so a spreadsheet
 * neither splits it nor runs it as a formula. selectionCsv indexes the jobs by id, writes the
 * header, then for each selected project writes a row per scope job it finds, or one No scopes
 * row, and last a row for each selected id that is a job not yet written. The written set keeps a
 * job from appearing twice, whether it sits in two projects or is selected both alone and through
 * a project.
 */
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "foundation/json_text.h"
#include "foundation/number_text.h"
#include "foundation/record_field.h"
#include "records/trades/trade_names.h"
#include "shell/shell.h"

namespace qv::Shell {
namespace {

// A leading + or - followed only by digits, spaces and ( ) . - is a phone
// number or a plain number, not a formula.
bool plainNumber(const std::string& s) {
  // Only called on non-empty text: csvCell returns early on an empty string.
  size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  if (i == s.size()) return false;
  return s.find_first_not_of("0123456789 ().-", i) == std::string::npos;
}

std::string quoted(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) {
    // A quote inside the cell is written twice: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Cents, except where cents would not fit a double: a price beyond that is
// already whole, and one that is not finite is left blank.
std::string priceText(double price) {
  const double cents = price * 100;
  // For example 19.999 gives 1999.9 cents, rounded to 2000, so 20.
  const double rounded = std::isfinite(cents) ? std::round(cents) / 100 : price;
  return std::isfinite(rounded) ? numberText(rounded) : "";
}

std::string cut10(const std::string& s) {
  return s.substr(0, 10);
}

}  // namespace

std::string csvCell(const std::string& s) {
  if (s.empty()) return s;
  const char c = s[0];
  // Text starting with = + - @, a tab or a carriage return gets a leading apostrophe so a
  // spreadsheet shows it as text, unless it reads as a phone or plain number such as -12.5 or +44
  // 20 7946.
  const bool risky = c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
  return quoted(risky && !plainNumber(s) ? "'" + s : s);
}

Json selectionCsv(const Json& data, const Json& ids, const Json& prices, const Json& today) {
  std::unordered_set<std::string> chosen;
  if (ids.is_array()) {
    for (const Json& id : ids) chosen.insert(textOf(id));
  }
  std::unordered_map<std::string, const Json*> jobs;
  for (const Json& j : listOf(field(data, "jobs"))) {
    if (j.is_object()) jobs[fieldText(j, "id")] = &j;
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
    for (const Json& inv : listOf(field(j, "invoices"))) {
      if (!inv.is_object() || truthy(field(inv, "paid"))) continue;
      const Json* no = findField(inv, "no");
      // Invoice numbers join as #1001 #1002; a number that is not a string is written as JSON
      // text, and an invoice without one adds a bare #.
      unpaid += (unpaid.empty() ? "#" : " #") + (!no ? "" : no->is_string() ? textOf(*no) : writeJson(*no));
    }
    const Json& priced = field(prices, fieldText(j, "id"));
    // A job with no number in prices is written with price 0.
    const std::string price = priceText(priced.is_number() ? priced.get<double>() : 0);
    const Json& sold = field(j, "sold");
    row({fieldText(j, "customer"), fieldText(j, "phone"), fieldText(j, "email"), fieldText(j, "address"),
         tradeName(fieldText(j, "trade")), fieldText(j, "status"), price, fieldText(sold, "option"), project,
         cut10(fieldText(j, "date")), cut10(fieldText(j, "created")), cut10(fieldText(j, "updated")),
         cut10(fieldText(sold, "date")), cut10(fieldText(sold, "start")), unpaid});
  };
  std::unordered_set<std::string> written;
  for (const Json& p : listOf(field(data, "projects"))) {
    if (!p.is_object() || !chosen.count(fieldText(p, "id"))) continue;
    const std::string name = fieldText(p, "customer").empty() ? "Project" : fieldText(p, "customer");
    bool any = false;
    for (const Json& s : listOf(field(p, "scopes"))) {
      const auto f = jobs.find(textOf(s));
      // A scope id with no matching job is skipped, so a project whose scopes are all missing or
      // already written gets the No scopes row.
      if (f == jobs.end() || written.count(f->first)) continue;
      jobRow(*f->second, name);
      written.insert(f->first);
      any = true;
    }
    if (!any) {
      row({fieldText(p, "customer"), fieldText(p, "phone"), fieldText(p, "email"), fieldText(p, "address"),
           "No scopes", "", "", "", name, cut10(fieldText(p, "date")), cut10(fieldText(p, "created")),
           cut10(fieldText(p, "updated")), "", "", ""});
    }
  }
  if (ids.is_array()) {
    for (const Json& id : ids) {
      const auto f = jobs.find(textOf(id));
      if (f == jobs.end() || written.count(f->first)) continue;
      jobRow(*f->second, "");
      written.insert(f->first);
    }
  }
  return {{"name", "Quorvane selected jobs " + textOf(today) + ".csv"}, {"text", out}};
}

}  // namespace qv::Shell
