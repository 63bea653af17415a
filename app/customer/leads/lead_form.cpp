/*
 * Turns a pasted lead into an editable form, and a submitted form into a lead job. fillIn parses
 * the paste, copies the parsed details into form fields and says whether any contact detail was
 * found. addLead lays the edited form over the parsed lead and passes the result to createLeadJob.
 */
#include "customer/leads/leads.h"
#include "foundation/moment.h"
#include "foundation/record_field.h"
#include "foundation/utf8.h"

// "Add a lead": the paste box's "Fill in" and the form's "Add lead".
namespace qv::Leads {
namespace {

// The trade the form shows: the lead's when it or its fallback is on.
std::string shownTrade(const std::string& trade, const Json& settings) {
  const Json& on = field(settings, "tradesOn");
  if (!trade.empty() && truthy(field(on, trade))) return trade;
  // If the trade itself is off, its FALLBACK entry is used when that trade is on; otherwise the
  // form shows no trade.
  const std::string& fallback = fieldText(FALLBACK(), trade);
  return !fallback.empty() && truthy(field(on, fallback)) ? fallback : "";
}

}  // namespace

Json fillIn(std::string_view pasted, const Json& settings, const Json& env) {
  if (trimJs(pasted).empty()) return {{"error", "Paste the lead first."}};
  Json lead = parseLeadText(pasted, env);
  // A parse error is returned as it is, with no form.
  if (findField(lead, "error")) return lead;
  Json form = {{"name", lead["name"]},
               {"phone", lead["phone"]},
               {"email", lead["email"]},
               {"address", composedAddress(lead)},
               {"trade", shownTrade(fieldText(lead, "trade"), settings)},
               {"source", lead["source"]},
               {"sf", lead["sf"]},
               {"message", lead["message"]}};
  // Only name, phone, email or address count as found; a message alone still asks the user to type
  // the details in.
  const bool found = !fieldText(form, "name").empty() || !fieldText(form, "phone").empty() ||
                     !fieldText(form, "email").empty() || !fieldText(form, "address").empty();
  return {{"form", std::move(form)},
          {"parsed", std::move(lead)},
          {"notice", found ? "Filled in. Check the details, then tap Add lead."
                           : "Couldn't find details. Type them in."}};
}

Json addLead(const Json& form, const Json& parsed, const Json& jobs, const Json& settings, const Json& env) {
  // An address alone is not enough to add a lead.
  if (fieldText(form, "name").empty() && fieldText(form, "phone").empty() && fieldText(form, "email").empty())
    return {{"error", "Add at least a name or phone number."}};
  Json lead = Json::object();
  // Starts from every FIELDS key as text from the parsed lead, so values the form doesn't show
  // still carry over. textOk is copied only when it is a real boolean.
  for (const Json& f : FIELDS()) lead[textOf(f)] = fieldText(parsed, textOf(f));
  if (const Json* ok = findField(parsed, "textOk"); ok && ok->is_boolean()) lead["textOk"] = *ok;
  for (const char* k : {"name", "email", "address", "trade", "source", "sf"}) lead[k] = fieldText(form, k);
  lead["phone"] = cleanPhone(fieldText(form, "phone"));
  // City, state and zip are cleared because the form holds the address as the single line built by
  // composedAddress.
  for (const char* k : {"city", "state", "zip"}) lead[k] = "";
  // An edited message clears the parsed project, which may no longer match it.
  if (fieldText(form, "message") != fieldText(parsed, "message")) lead["project"] = "";
  lead["message"] = fieldText(form, "message");
  // A lead without a parsed time gets the current moment from env.
  if (fieldText(lead, "at").empty()) lead["at"] = Moment::from(env).iso();
  Json made = createLeadJob(lead, jobs, settings, env);
  // A new lead whose notice starts "Lead added. Check" gets the shorter "Lead added."; results for
  // an existing job keep their notice.
  if (!truthy(made["existing"]) && fieldText(made, "notice").starts_with("Lead added. Check"))
    made["notice"] = "Lead added.";
  return made;
}

}  // namespace qv::Leads
