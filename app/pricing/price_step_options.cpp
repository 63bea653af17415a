/*
 * Builds the choice, option and check sections of the Price step. choicesSection offers two
 * three-way chip groups, N, Y or the settings default, whose paths are the same job fields that
 * answerOf reads back. optionsSection turns each option the estimate shows into a card with tax,
 * deposit, profit and walk-away rows. checksSection lists the estimate's checks and marks the step
 * ready only when none is at CHECK; checkValue formats each value by its fmt code.
 */
#include <cstdio>

#include "foundation/format.h"
#include "foundation/number_text.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/price.h"
#include "pricing/price_step_parts.h"

namespace qv::Price {
namespace {

bool settingOn(const Json& settings, const char* key) {
  // Only a literal true counts, so a missing setting reads as off.
  return field(field(settings, "pricing"), key) == true;
}

// The job's own answer ("Y", "N") or empty for the default.
std::string answerOf(const Json& job, const char* key) {
  const Json& v = field(job, key);
  // Both yes/no strings and booleans are accepted. Anything else, including a missing field, gives
  // "" and means the default applies.
  if (v == "Y" || v == true) return "Y";
  if (v == "N" || v == false) return "N";
  return "";
}

// Chips come in the order N, Y, default. The default chip's value "" clears the job's own answer,
// and its label names the side the setting picks; with defaultYes true it reads "Default: " plus
// yes.
Json chipGroup(const char* label, const char* path, const std::string& value, const char* no, const char* yes,
               bool defaultYes) {
  return {{"label", label},
          {"path", path},
          {"value", value},
          {"chips",
           {{{"value", "N"}, {"label", no}},
            {{"value", "Y"}, {"label", yes}},
            {{"value", ""}, {"label", std::string("Default: ") + (defaultYes ? yes : no)}}}}};
}

Json row(const std::string& label, const std::string& value) {
  return {{"label", label}, {"value", value}};
}

}  // namespace

Json choicesSection(const StepContext& c) {
  Json out = {
      {"title", "How this job is priced"},
      {"groups",
       {chipGroup("Materials", "laborOnly", answerOf(c.job, "laborOnly"), "We supply materials",
                  "Labor only: customer buys materials", settingOn(c.settings, "laborOnly")),
        chipGroup("On the proposal", "oneprice", answerOf(c.job, "oneprice"), "Good / Better / Best",
                  "One price", settingOn(c.settings, "onePrice"))}},
      {"settingsNote", "Your defaults for every job are in Settings → Your work & scopes you offer."}};
  if (field(c.est, "laborOnly") == true) {
    out["laborNote"] =
        "Labor only: no material costs in the price, and the Job Pack has no shopping list. The proposal "
        "tells "
        "the customer they supply the materials.";
  }
  return out;
}

Json optionsSection(const StepContext& c) {
  const Json& tax = field(c.settings, "tax");
  // Tax rows appear only with a non-blank mode other than "none" and a positive rate. Mode "all"
  // with rate 0.05 shows them; a rate of 0 hides them.
  const bool taxOn = !blank(field(tax, "mode")) && field(tax, "mode") != "none" && N(field(tax, "rate")) > 0;
  const std::string taxLabel = blank(field(tax, "label")) ? "Sales tax" : textOf(field(tax, "label"));
  Json cards = Json::array();
  for (const Json& o : optionsShown(c.est)) {
    const double price = N(field(o, "price"));
    Json rows = Json::array();
    if (taxOn) {
      // Tax is worked out per option by taxOf, so each card can carry a different amount.
      const double t = taxOf(o, c.trade, c.settings);
      rows.push_back(row(taxLabel, Format::moneyCents(t)));
      rows.push_back(row("Total with tax", Format::moneyCents(price + t)));
    }
    // GC jobs get no deposit row.
    if (!c.gc) rows.push_back(row("Deposit", Format::money(N(field(o, "deposit")))));
    rows.push_back(
        row("Gross profit", Format::money(N(field(o, "gp"))) + " · " + Format::percent(N(field(o, "gm")))));
    rows.push_back(row("Walk-away", Format::money(N(field(o, "walkAway")))));
    cards.push_back({{"name", field(o, "name")},
                     {"recommended", !c.single && field(o, "name") == "Better"},
                     {"price", Format::money(price)},
                     {"rows", std::move(rows)}});
  }
  Json out = {{"title", c.single ? "Price" : "Good · Better · Best"}, {"cards", std::move(cards)}};
  if (c.single) {
    const std::string own = answerOf(c.job, "oneprice");
    // The job counts as choosing one price when it says Y, or when it is blank and the settings
    // default to one price. Otherwise a single price came from elsewhere, such as a GC proposal
    // style, and the second note sends the user to Job questions.
    const bool chosen = own == "Y" || (own.empty() && settingOn(c.settings, "onePrice"));
    out["note"] =
        chosen ? "One price. To offer Good, Better and Best on this job, pick it under How this job is "
                 "priced above."
               : "One price. To offer Good, Better and Best instead, answer Yes on Job questions.";
  }
  out["discount"] = {{"label", c.single ? "Discount offered" : "Discount offered (all options)"},
                     {"path", "discount"},
                     {"value", field(c.job, "discount")},
                     {"hint", "Optional. Watch the walk-away check."}};
  out["never"] = "Never go below the walk-away price. If they want lower, take work out instead.";
  return out;
}

std::string checkValue(const Json& value, const std::string& fmt) {
  // Format "text" keeps a string as it is and prints a number through numberText.
  if (fmt == "text") return value.is_string() ? textOf(value) : numberText(N(value));
  const double v = N(value);
  if (fmt == "pct") return Format::percent(v);
  if (fmt == "usd") return Format::money(v);
  if (fmt == "usd2") return Format::moneyCents(v);
  // A multiplier such as 1.5 prints as "1.50x".
  if (fmt == "x") {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2fx", Engine::ROUND(v, 2));
    return buf;
  }
  // A year of 0 prints as "-".
  if (fmt == "year") return v == 0 ? "-" : numberText(v);
  // Any other format, including "num", prints the plain number.
  return numberText(v);
}

Json checksSection(const StepContext& c) {
  Json rows = Json::array();
  bool ready = true;
  const Json& checks = field(c.est, "checks");
  for (const Json& ch : listOf(checks)) {
    const std::string& status = textOf(field(ch, "status"));
    // A single CHECK status clears ready. Other non-OK statuses still show their fix but do not
    // block sending.
    ready = ready && status != "CHECK";
    Json r = {{"status", status},
              {"text", textOf(field(ch, "label")) + " · " +
                           checkValue(field(ch, "value"), textOf(field(ch, "fmt")))}};
    // Every status except OK gets the check's fix text.
    if (status != "OK") r["fix"] = field(ch, "fix");
    rows.push_back(std::move(r));
  }
  return {{"title", "Checks"},
          {"tag", ready ? "READY TO SEND" : "REVIEW FLAGS"},
          {"ready", ready},
          {"rows", rows}};
}

}  // namespace qv::Price
