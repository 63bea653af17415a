/*
 * Turns the outcome of the account-check call into what Test connection shows. A failed call
 * passes its error through. An answered one is compared with the company id typed in settings.
 */
#include "records/service/account_check.h"

#include <string>

#include "foundation/record_field.h"
#include "foundation/utf8.h"

namespace qv::Service {

Json accountCheckTakes() {
  return Json::array({"company", "name"});
}

Json accountChecked(const Json& outcome, const Json& settings) {
  if (field(outcome, "ok") != true) {
    const std::string& error = fieldText(outcome, "error");
    return {{"ok", false}, {"message", error}};
  }
  const Json& data = field(outcome, "data");
  const std::string company(trimJs(fieldText(data, "company")));
  const std::string typed(trimJs(fieldText(field(settings, "account"), "company")));
  // Both sides are trimmed first, so " c9 " still matches "c9". A blank on either side skips the
  // comparison.
  if (!typed.empty() && !company.empty() && company != typed)
    return {{"ok", false}, {"message", "This key belongs to another company id: " + company + "."}};
  const std::string name(trimJs(fieldText(data, "name")));
  // A blank name falls back to the company id, and with neither present the message is plain
  // "Connected."
  const std::string shown = name.empty() ? company : name;
  return {{"ok", true},
          {"message", shown.empty() ? std::string("Connected.") : "Connected to " + shown + "."}};
}

}  // namespace qv::Service
