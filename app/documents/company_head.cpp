/*
 * Builds the "head" block at the top of a document: the company name (or "Your company"), the
 * given title, and up to three contact lines. The lines are address with phone, then email, then
 * credentials; empty ones are left out. licenseText formats a bare license number, while bond and
 * insurance are only trimmed.
 */
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "documents/doc_model.h"
#include "foundation/record_field.h"

namespace qv::Docs {
namespace {

std::string trimmed(const std::string& s) {
  // Trims leading and trailing whitespace; an all-space string gives "".
  const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  const auto first = std::find_if_not(s.begin(), s.end(), space);
  const auto last = std::find_if_not(s.rbegin(), s.rend(), space).base();
  return first < last ? std::string(first, last) : std::string();
}

std::string joined(const std::vector<std::string>& parts, const std::string& sep) {
  std::string out;
  for (const std::string& p : parts) {
    // Empty parts are skipped, so no separator is doubled or left dangling.
    if (p.empty()) continue;
    if (!out.empty()) out += sep;
    out += p;
  }
  return out;
}

// A registration text ("CCB 123456", "WA PAINTL123") is printed as typed; a
// bare number gets the usual prefix, without the "#" or spaces people type.
std::string licenseText(const std::string& typed) {
  const std::string t = trimmed(typed);
  if (t.empty()) return t;
  if (std::any_of(t.begin(), t.end(), [](unsigned char c) { return std::isalpha(c) != 0; })) return t;
  std::string number = t;
  // A typed "# 12 34" loses the "#" and the spaces and becomes "Lic. # 1234".
  if (number.front() == '#') number.erase(0, 1);
  std::erase(number, ' ');
  return "Lic. # " + number;
}

}  // namespace

Json companyHead(const Json& settings, const std::string& title) {
  const Json& c = field(settings, "company");
  const std::string& name = textOf(field(c, "name"));
  const std::string credentials =
      joined({licenseText(textOf(field(c, "license"))), trimmed(textOf(field(c, "bond"))),
              trimmed(textOf(field(c, "insurance")))},
             "  |  ");
  Json lines = Json::array();
  for (const std::string& line : {joined({textOf(field(c, "address")), textOf(field(c, "phone"))}, "  |  "),
                                  textOf(field(c, "email")), credentials}) {
    // An empty line, such as a missing email, is omitted rather than printed blank.
    if (!line.empty()) lines.push_back(line);
  }
  return {
      {"t", "head"}, {"company", name.empty() ? "Your company" : name}, {"lines", lines}, {"title", title}};
}

}  // namespace qv::Docs
