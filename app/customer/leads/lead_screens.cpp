/*
 * Builds the JSON for two screens with plain functions. addLeadScreen turns the settings into a
 * form whose trade choices are the trades switched on in "tradesOn", in kTradeKeys order, with
 * lead sources taken from SOURCES(). sourcesScreen builds fixed text plus three automation links
 * rooted at the given base address. Helpers shape a field (box), put a blank choice first
 * (options) and join a link (template_). Nothing is stored between calls.
 */
#include "customer/leads/leads.h"
#include "foundation/record_field.h"
#include "records/trades/trade_keys.h"
#include "records/trades/trade_names.h"

// What the "Add a lead" and "Lead sources" screens say and offer.
namespace qv::Leads {
namespace {

// Every form field carries a key, a label and a kind, and the screens add "hint" or "options"
// afterwards.
Json box(const char* key, const char* label, const char* kind) {
  return {{"key", key}, {"label", label}, {"kind", kind}};
}

// The blank choice comes first with value "", so a select left alone yields an empty value. The
// other choices follow in the order given.
Json options(const Json& list, const char* blank) {
  Json out = Json::array({{{"value", ""}, {"label", blank}}});
  for (const Json& o : list) out.push_back(o);
  return out;
}

// An automation link: the application's address, the source, then the
// contact fields as the automation service names its placeholders.
Json template_(const std::string& base, const char* label, const char* source, const char* name,
               const char* phone, const char* email, const char* address, const char* extra) {
  // The parts are joined exactly as given, so any percent-encoding is the caller's job, as in
  // "Website%20form". `extra` goes last, after the address, and is "" unless more fields are
  // wanted.
  return {{"label", label},
          {"url", base + "#/add?source=" + source + "&name=" + name + "&phone=" + phone + "&email=" + email +
                      "&address=" + address + extra}};
}

}  // namespace

Json addLeadScreen(const Json& settings) {
  Json trades = Json::array();
  const Json& on = field(settings, "tradesOn");
  for (std::string_view t : kTradeKeys) {
    const std::string key(t);
    // A trade is offered only when its "tradesOn" entry is truthy. The order follows kTradeKeys,
    // not the settings.
    if (truthy(field(on, key))) trades.push_back({{"value", key}, {"label", Shell::tradeName(key)}});
  }
  Json sources = Json::array();
  // Each source name serves as both the value and the label.
  for (const Json& s : SOURCES()) sources.push_back({{"value", s}, {"label", s}});
  Json size = box("sf", "Size, if mentioned (sf)", "number");
  size["hint"] =
      "Home size for exterior painting. For other trades the first room or area starts at this size.";
  Json trade = box("trade", "Trade", "select");
  trade["options"] = options(trades, "Pick a trade");
  Json source = box("source", "Lead source", "select");
  source["options"] = options(sources, "Not set");
  return {{"title", "Add a lead"},
          {"panel", "Leads"},
          {"startHint", "Paste a lead from an e-mail or text message, and it becomes a job."},
          {"paste", "Paste the whole lead here"},
          {"fillIn", "Fill in"},
          {"fields", Json::array({box("name", "Customer name", "text"), box("phone", "Phone", "tel"),
                                  box("email", "Email", "email"), box("address", "Address", "text"), trade,
                                  source, size, box("message", "What they asked for", "textarea")})},
          {"add", "Add lead"},
          {"clear", "Clear"},
          {"sources", "Lead sources"}};
}

Json sourcesScreen(const std::string& base) {
  const std::string at = base.substr(0, base.find('#'));
  return {{"title", "Lead sources"},
          {"intro",
           Json::array(
               {"Leads reach you three ways: a link from your price page, a link an automation service "
                "such as Zapier or Make builds from a lead form, or an e-mail or text you paste into Add a "
                "lead.",
                "Every lead becomes a job in status Lead with the customer's details filled in. The same "
                "lead twice opens the job it already made."})},
          {"linksTitle", "Links for Zapier or Make"},
          {"linksHint",
           "Copy a link into the message step of your automation. Its placeholders are filled in by the "
           "automation service; opening the link adds the lead."},
          {"links", Json::array({template_(at, "Facebook or Instagram lead ads", "Facebook", "{{Full Name}}",
                                           "{{Phone Number}}", "{{Email}}", "{{Street Address}}", ""),
                                 template_(at, "Google lead forms", "Google", "{{Full Name}}",
                                           "{{Phone Number}}", "{{Email}}", "{{Street Address}}", ""),
                                 template_(at, "Website form", "Website%20form", "{{Name}}", "{{Phone}}",
                                           "{{Email}}", "{{Address}}", "&message={{Message}}")})},
          {"copy", "Copy link"},
          {"copied", "Copied. Paste it into your Zapier or Make message."},
          {"sampleTitle", "Try it"},
          {"sample", "Add a test lead"},
          {"sampleLink",
           "#/add?name=Test%20Lead&phone=5555550100&address=100%20Main%20St&trade=exterior&source="
           "Facebook"},
          {"pasteHint",
           "A lead that came by e-mail or text message: copy the whole message and paste it into Add "
           "a lead."},
          {"addLead", "Add a lead"},
          {"reportTitle", "Where jobs come from"},
          {"columns", Json::array({"Source", "Jobs", "Sold", "Close rate", "Sold $"})},
          {"reportEmpty", "No jobs yet."}};
}

}  // namespace qv::Leads
