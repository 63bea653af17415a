/*
 * Holds the settings actions for follow-ups and reviews: stamping a start date, and restoring the
 * shipped texts. Each one copies the settings and returns the changed copy.
 */
#include "customer/leads/leads.h"
#include "foundation/moment.h"
#include "foundation/record_field.h"
#include "records/grow_defaults.h"

// The follow-up and review settings' own actions.
namespace qv::Leads {

Json withReviewStart(const Json& settings, const Json& env) {
  // A non-empty grow.since returns the settings untouched, so repeated calls never move the start
  // date.
  if (!fieldText(field(settings, "grow"), "since").empty()) return settings;
  Json out = settings;
  out["grow"]["since"] = Moment::from(env).today();
  return out;
}

Json resetTexts(const Json& settings) {
  Json out = settings;
  const Json shipped = Records::growDefaults();
  for (const char* k : {"followDays", "follow1", "follow2", "follow3", "reviewMsg"})
    out["grow"][k] = shipped[k];
  // The restored texts come back with confirm wording, for the caller to ask the question and then
  // save.
  return {{"settings", std::move(out)},
          {"question", "Put the follow-up and review texts back to the originals?"},
          {"yes", "Reset texts"},
          {"notice", "Texts reset."}};
}

}  // namespace qv::Leads
