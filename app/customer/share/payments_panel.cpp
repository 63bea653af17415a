/*
 * Builds the online-payments settings panel from the saved Stripe connection state, and writes the
 * answer to one of its buttons back into the settings. paymentsPanel reads settings.send.state and
 * picks one of three texts: connected with charges enabled, connected but unfinished, or not
 * connected. The check boxes and message field show the other send settings. connectAnswer returns
 * a copy of the settings with send.state updated for the action, plus a notice. paymentsPanel
 * reads that state again on the next render.
 */
#include <string>

#include "customer/share/share.h"
#include "customer/share/share_parts.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"

namespace qv::Share {
namespace {

// A setup left half-way is looked at again when the last look is older.
constexpr double kRecheckMs = 20000;

// help is optional; a null help leaves the key out rather than storing null.
Json box(const char* path, const char* label, const char* help, bool checked) {
  Json b = {{"path", path}, {"label", label}, {"checked", checked}};
  if (help) b["help"] = help;
  return b;
}

Json button(const char* action, const char* label) {
  return {{"action", action}, {"label", label}};
}

}  // namespace

Json paymentsPanel(const Json& settings, const Json& env) {
  const Json& send = field(settings, "send");
  const Json& state = field(send, "state");
  // Both flags must be exactly true; a missing or non-boolean value counts as off.
  const bool connected = field(state, "connected") == true;
  const bool charges = field(state, "chargesEnabled") == true;
  std::string text;
  Json buttons = Json::array();
  if (connected && charges) {
    const std::string& name = textOf(field(state, "name"));
    text = "Connected to Stripe" + (name.empty() ? std::string() : " (" + name + ")") +
           ". Customers can pay you online; money goes to your Stripe account and then your bank.";
    // The start action comes first in every state, with its label matching the state.
    buttons.push_back(button("start", "Open Stripe setup"));
  } else if (connected) {
    text = "Stripe setup isn't finished yet. Finish it to start taking payments.";
    buttons.push_back(button("start", "Finish Stripe setup"));
  } else {
    text =
        "Let customers pay deposits and invoices from the link you text them. You use your own Stripe "
        "account; "
        "Quorvane never holds your money and takes no cut.";
    buttons.push_back(button("start", "Connect Stripe"));
  }
  // Status is always offered second, and disconnect is added only once connected.
  buttons.push_back(button("status", "Check status"));
  if (connected) buttons.push_back(button("disconnect", "Disconnect"));
  // Times are in milliseconds. With checked at 1789000000000 and now at 1789000021000, the gap is
  // 21000, which is over 20000, so the state is stale.
  const bool stale = N(field(env, "now")) - N(field(state, "checked")) > kRecheckMs;
  // Bank, card and deposit are ticked unless saved as false, so fresh settings start with them on.
  // The right-to-cancel notice is ticked only when saved as true. recheck asks the caller to look
  // again only while setup is half done and the last look is stale.
  return {{"title", "Send, sign & get paid online"},
          {"text", std::move(text)},
          {"buttons", std::move(buttons)},
          {"disconnectQuestion",
           "Disconnect your Stripe account from Quorvane? Links already sent can't take payments after this. "
           "Your Stripe account itself isn't touched."},
          {"boxes",
           Json::array(
               {box("send.bank", "Accept bank transfer (ACH)",
                    "Stripe fee 0.8%, max $5. Best for big payments. Clears in a few business days.",
                    field(send, "bank") != false),
                box("send.card", "Accept cards", "Stripe fee 2.9% + 30¢. Paid right away.",
                    field(send, "card") != false),
                box("send.deposit", "Ask for the deposit when a customer signs a proposal", nullptr,
                    field(send, "deposit") != false),
                box("send.cancelNotice", "Show a 3-day right-to-cancel notice when customers sign proposals",
                    nullptr, field(send, "cancelNotice") == true)})},
          {"message",
           {{"path", "send.message"},
            {"label", "Text message (before the link)"},
            {"value", textOf(field(send, "message"))}}},
          {"recheck", connected && !charges && stale}};
}

Json connectAnswer(const std::string& action, const Json& answer, const Json& settings, const Json& env) {
  // Works on a copy, which is returned under settings. A non-object settings value is replaced,
  // and missing send and state objects are created, so the writes below always land on objects.
  Json out = settings.is_object() ? settings : Json::object();
  if (!out["send"].is_object()) out["send"] = Json::object();
  Json& state = out["send"]["state"];
  if (!state.is_object()) state = Json::object();
  std::string notice;
  if (action == "start") {
    // start only marks the account connected. chargesEnabled, name and checked keep their old
    // values until a status answer arrives.
    state["connected"] = true;
  } else if (action == "status") {
    // A status answer replaces the whole state, dropping any other keys, and stamps checked from
    // env.now.
    state = {{"connected", field(answer, "connected") == true},
             {"chargesEnabled", field(answer, "chargesEnabled") == true},
             {"name", textOf(field(answer, "name"))},
             {"checked", N(field(env, "now"))}};
    // The notice follows the stored flags: charges enabled, then connected only, then neither.
    notice = state["chargesEnabled"] == true ? "Stripe is connected. Customers can pay online."
             : state["connected"] == true    ? "Stripe setup isn't finished yet."
                                             : "Stripe isn't connected.";
  } else if (action == "disconnect") {
    // Disconnect ignores the answer and resets every field, stamping the time as the status check
    // does.
    state = {
        {"connected", false}, {"chargesEnabled", false}, {"name", ""}, {"checked", N(field(env, "now"))}};
    notice = "Disconnected.";
  }
  // Any other action returns the settings unchanged, apart from the objects created above, with an
  // empty notice.
  return {{"settings", std::move(out)}, {"notice", std::move(notice)}};
}

}  // namespace qv::Share
