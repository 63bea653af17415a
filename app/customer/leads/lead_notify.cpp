/*
 * Decides whether a system notification should be shown for a customer's action, and turns the
 * outcome of a notification permission request into the setting's state and notice text.
 */
#include "customer/leads/leads.h"
#include "foundation/product.h"
#include "foundation/record_field.h"

// System notifications when a customer opens what was sent.
namespace qv::Leads {

// Shows only when the notify setting under grow is on, permission is "granted", the app is not
// visible and there is text. The title is always the product name.
Json notify(const std::string& text, const Json& settings, const Json& env) {
  const bool show = truthy(field(field(settings, "grow"), "notify")) &&
                    fieldText(env, "permission") == "granted" && !truthy(field(env, "visible")) &&
                    !text.empty();
  return {{"show", show}, {"title", Product::kName}, {"body", text}};
}

// before is the permission state before asking and after is the state the request returned.
// "unsupported" and "denied" win whatever after says, and only a granted answer turns the setting
// on.
Json notifySetting(const std::string& before, const std::string& after) {
  if (before == "unsupported") return {{"on", false}, {"notice", "This device can't show notifications."}};
  if (before == "denied")
    return {{"on", false},
            {"notice",
             "Notifications are blocked. Allow them for this app in your browser or phone settings first."}};
  if (after == "granted") return {{"on", true}, {"notice", ""}};
  return {{"on", false}, {"notice", "Notifications weren't allowed."}};
}

}  // namespace qv::Leads
