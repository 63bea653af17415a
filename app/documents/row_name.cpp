/*
 * Trims spaces, tabs, CRs and LFs from both ends. rowName applies this to a row's name, so a blank
 * name comes back empty.
 */
#include <string>

#include "documents/proposal_parts.h"
#include "foundation/record_field.h"

namespace qv::Docs {

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
}

std::string rowName(const Json& row) {
  return trimmed(textOf(field(row, "name")));
}

}  // namespace qv::Docs
