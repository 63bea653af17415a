#include <string>

#include "documents/doc_model.h"
#include "foundation/record_field.h"
#include "records/trades/trade_names.h"

namespace qv::Docs {
namespace {

// Only plain ASCII letters, digits, "_", "-" and spaces survive: every file
// system and every mail program takes such a name as it is. A character
// dropped between two words ("O'Brien & Sons") leaves one space, not two.
std::string cleaned(const std::string& name) {
  std::string out;
  for (const char c : name) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
        c == ' ') {
      out += c;
    }
  }
  const size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string fileName(const Json& job, const std::string& label) {
  std::string customer = cleaned(textOf(field(job, "customer")));
  if (customer.empty()) customer = "Customer";
  const std::string trade = textOf(field(job, "trade")).empty() ? "exterior" : textOf(field(job, "trade"));
  const std::string tradePart = trade == "simple" ? "" : Shell::tradeName(trade) + " ";
  return customer + " - " + tradePart + label + ".pdf";
}

// The ".pdf" goes before cleaning: cleaned, "Proposal.pdf" would read
// "Proposalpdf".
std::string signedFileName(const std::string& sentName) {
  std::string base = sentName;
  if (base.size() >= 4 && base.compare(base.size() - 4, 4, ".pdf") == 0) base.resize(base.size() - 4);
  std::string name = cleaned(base);
  if (name.empty()) name = "Customer";
  return name + " - signed.pdf";
}

}  // namespace qv::Docs
