/*
 * Builds the General and Company tabs of the settings form out of the field makers. Each group
 * function creates a Group, whose aggregate order is key, title, help, fields, table flag, columns
 * and rows, then pushes fields whose paths name where each value sits in the settings record. Most
 * groups are fixed. margins and overtime read the record: margins lists a row only for each priced
 * trade switched on under tradesOn, and overtime takes its help text from labor.ot.note.
 * generalTab gathers the groups in display order, ending with growGroup; companyTab wraps a single
 * group of letterhead text fields.
 */
#include <algorithm>

#include "foundation/product.h"
#include "foundation/record_field.h"
#include "records/trades/trade_keys.h"
#include "records/trades/trade_names.h"
#include "shell/settings/form_parts.h"

// Settings → General: the kind of business, where it works, sales tax, the
// scopes it offers, its margins per trade and the overtime rule.
namespace qv::SettingsForm {
namespace {

// Turns value/label pairs into the Json array a choice field holds; for example
// {{"res","Residential"}} gives [{"value":"res","label":"Residential"}].
Json options(std::initializer_list<std::pair<const char*, const char*>> list) {
  Json out = Json::array();
  for (const auto& [value, label] : list) out.push_back({{"value", value}, {"label", label}});
  return out;
}

// A linear search of Product::kPricedTrades; scopes uses it to disable trades that have no
// pricing.
bool priced(std::string_view key) {
  return std::find(Product::kPricedTrades.begin(), Product::kPricedTrades.end(), key) !=
         Product::kPricedTrades.end();
}

Group business() {
  Group g{"business", "Your business", "How you work decides what a new estimate starts as.", {}, false, {},
          {}};
  g.fields.push_back(choiceField(
      "contractorType", "What kind of contractor are you?", "chips",
      options({{"specialty", "Specialty contractor"}, {"general", "General contractor / remodeler"}}),
      "A general contractor offers every scope and prices a job as one price; a specialty contractor ticks "
      "the scopes it does.",
      "Scopes you offer, new estimates"));
  g.fields.push_back(choiceField(
      "newType", "New estimates are", "chips", options({{"res", "Residential"}, {"com", "Commercial"}}),
      "What a new estimate starts as; you can change it on each job.", "New estimate"));
  return g;
}

Group location() {
  Group g{"location", "Location", "Where you work: it names your market and sets the overtime rule.",
          {},         false,      {},
          {}};
  // Free text; the help asks for two letters, but textField gives it no bounds.
  g.fields.push_back(textField("location.state", "State",
                               "Two letters, such as AK. Your state's overtime rule follows it.",
                               "Overtime, market check"));
  g.fields.push_back(textField("location.city", "Main city", "The market your prices are checked against.",
                               "Exterior painting: market check"));
  g.fields.push_back(textField("location.serviceArea", "Service area",
                               "The towns or areas you work in without a travel charge.", "Your records"));
  g.fields.push_back(textField("location.travelAreas", "Outlying areas (travel charged)",
                               "Areas where you add travel days to a job.",
                               "Exterior painting: travel day line"));
  g.fields.push_back(choiceField(
      "location.climate", "Painting season", "chips",
      options({{"short", "Short season"}, {"four", "Four seasons"}, {"year", "Mild all year"}}),
      "How long your outdoor painting season runs; it names the season choices of an exterior job.",
      "Exterior painting: season"));
  return g;
}

Group tax() {
  Group g{"tax", "Sales tax", "Whether and how your proposals add sales tax.", {}, false, {}, {}};
  g.fields.push_back(choiceField("tax.mode", "Sales tax", "chips",
                                 options({{"none", "No sales tax on my jobs"},
                                          {"materials", "Charge tax on materials"},
                                          {"all", "Charge tax on the whole job"}}),
                                 "What the tax rate is charged on.", "Proposal: tax line, Price step"));
  // taxRate bounds apply, inclusive from 0 to 0.25, with one sentence for either miss.
  g.fields.push_back(numberField("tax.rate", "Tax rate", "pct", "%", taxRate(),
                                 "The sales tax rate of your area, such as 6.5%.",
                                 "Proposal: tax line, Price step"));
  Field label = textField("tax.label", "Name on proposals", "What the tax line is called on a proposal.",
                          "Proposal: tax line");
  // Only the placeholder is set here; the value at tax.label is left as the record has it.
  label.placeholder = "Sales tax";
  g.fields.push_back(std::move(label));
  return g;
}

Group scopes() {
  Group g{"scopes",
          "Your work & scopes you offer",
          "Tick each scope you do; only those are offered for a new estimate and have a tab here.",
          {},
          false,
          {},
          {}};
  // One check field per key in kTradeKeys at path tradesOn.<key>, so every trade is listed, priced
  // or not.
  for (std::string_view key : kTradeKeys) {
    const std::string k(key);
    Field f =
        choiceField("tradesOn." + k, Shell::tradeName(k), "check", nullptr,
                    "Offer " + Shell::tradeName(k) + " on New estimate.", "New estimate, Settings tabs");
    // A trade that is not priced stays visible but cannot be changed, and its note says why.
    if (!priced(key)) {
      f.disabled = true;
      f.note = "Coming in a later version";
    }
    g.fields.push_back(std::move(f));
  }
  // Check fields take null options; the value lives at the pricing.* path, not under tradesOn.
  g.fields.push_back(choiceField(
      "pricing.laborOnly", "Labor only (the customer buys materials)", "check", nullptr,
      "New jobs leave materials out of the price; each job can still choose otherwise on its Price step.",
      "Price step: materials, Job pack: shopping list"));
  g.fields.push_back(
      choiceField("pricing.onePrice", "One price instead of Good, Better, Best", "check", nullptr,
                  "Proposals show one price instead of three options; each job can still choose.",
                  "Price step, Proposal: options"));
  return g;
}

// Pushes the two cells in the same order as the columns set in margins, target then walk-away;
// both use margin(), so 0.9 is refused.
Row marginRow(const std::string& name, const std::string& target, const std::string& walk) {
  Row r;
  r.label = name;
  r.fields.push_back(numberField(target, "Target margin", "pct", "%", margin(),
                                 "The share of the price you aim to keep as gross profit on the Good option.",
                                 name + ": every price"));
  r.fields.push_back(numberField(walk, "Walk-away margin", "pct", "%", margin(),
                                 "The lowest margin you'll take; a discount below it is flagged.",
                                 name + ": Price step, discounts"));
  return r;
}

Group margins(const Json& settings) {
  // table is true, so the fields go into rows and columns rather than into g.fields.
  Group g{"margins", "Margins", "Your target and walk-away margins for each scope you offer.", {}, true,
          {},        {}};
  // Each column's key, label, kind and unit mirror the cells marginRow makes for that column.
  g.columns = {{"target", "Target margin", "pct", "%"}, {"walk", "Walk-away margin", "pct", "%"}};
  // Only priced trades are walked, and a trade whose tradesOn entry is not truthy gets no row, so
  // the table follows the scopes ticked in the record.
  const Json& on = field(settings, "tradesOn");
  for (std::string_view key : Product::kPricedTrades) {
    const std::string k(key);
    if (!truthy(field(on, k))) continue;
    // Exterior keeps its margins under profit.targetMargin and profit.walkAwayMargin; any other
    // key k uses trades.k.margin and trades.k.walk.
    if (k == "exterior") {
      g.rows.push_back(marginRow(Shell::tradeName(k), "profit.targetMargin", "profit.walkAwayMargin"));
    } else {
      g.rows.push_back(marginRow(Shell::tradeName(k), "trades." + k + ".margin", "trades." + k + ".walk"));
    }
  }
  return g;
}

Group overtime(const Json& settings) {
  // The note is read from the record's labor.ot section and becomes the group's help text, so it
  // changes with the settings passed in.
  const std::string note = fieldText(field(field(settings, "labor"), "ot"), "note");
  Group g{"overtime", "Overtime", note, {}, false, {}, {}};
  g.fields.push_back(
      choiceField("labor.ot.mode", "Overtime rule", "chips",
                  options({{"state", "Your state's rule"},
                           {"flex", "Your state's 10-hour-day agreement"},
                           {"weekly", "After 40 hours a week"},
                           {"custom", "Your own limits"},
                           {"off", "No overtime"}}),
                  "Which overtime your own employees are paid; sub crews are never charged overtime.",
                  "Exterior painting: in-house crew rate; room trades: crew cost"));
  // The lambda captures g by reference and pushes into it directly; each hour field shares the
  // "num" kind, the hours unit, the used text and a note on switching the rule.
  const auto hours = [&](const char* path, const char* label, Bounds b, const char* help) {
    Field f = numberField(path, label, "num", "hours", b, help, "Overtime of your own crew");
    f.note = "Typing a limit switches the rule to your own limits.";
    g.fields.push_back(std::move(f));
  };
  // dayHours allows 0 to 24 inclusive, so 0 is a valid entry here.
  hours("labor.ot.daily", "Overtime after (hours a day)", dayHours(),
        "Hours in a day after which overtime starts; 0 means no daily overtime.");
  // weekHours allows 0 to 168, every hour of a week.
  hours("labor.ot.weekly", "Overtime after (hours a week)", weekHours(),
        "Hours in a week after which overtime starts.");
  hours("labor.ot.dbl", "Double time after (hours a day)", dayHours(),
        "Hours in a day after which double time starts; 0 means none.");
  // overtimeMultiple refuses 1 itself and allows up to 5.
  g.fields.push_back(numberField(
      "labor.ot.mult", "Overtime pays (× the wage)", "num", "×", overtimeMultiple(),
      "How many times the wage an overtime hour pays, usually 1.5.", "Overtime of your own crew"));
  return g;
}

Group invoices() {
  Group g{"invoice", "Invoices", "How your invoices are numbered, when they are due and what they say.",
          {},        false,      {},
          {}};
  // atLeastOne makes the number a whole value of at least 1, so 0 is refused.
  g.fields.push_back(numberField("invoice.next", "Next invoice number", "num", "", atLeastOne(),
                                 "The number your next invoice gets; every invoice takes the next one.",
                                 "Invoice step: new invoices"));
  // count() keeps the value whole and at least 0; adding a max of 360 gives 0 to 360 days.
  Bounds days = count();
  days.max = 360;
  g.fields.push_back(numberField("invoice.dueDays", "Invoices are due after", "num", "days", days,
                                 "Days from the invoice date to its due date; 0 means due on receipt.",
                                 "Invoices: due date, overdue"));
  Field instructions = textField("invoice.instructions", "How to pay",
                                 "Your payment instructions; left empty, the invoice asks for a check.",
                                 "Invoices: How to pay");
  // textField set the kind to "text"; it is replaced here so the field takes the textarea kind.
  instructions.kind = "textarea";
  g.fields.push_back(std::move(instructions));
  Field note = textField("invoice.note", "Note on invoices", "A line of thanks or a reminder at the foot.",
                         "Invoices: note");
  note.kind = "textarea";
  g.fields.push_back(std::move(note));
  g.fields.push_back(choiceField(
      "forms.billing", "New jobs bill by", "chips",
      options({{"deposit", "Deposit and balance"}, {"milestones", "Milestones"}}),
      "How a new job is billed unless you change it on the job; bathroom jobs always start on milestones.",
      "Proposal step: billing"));
  return g;
}

Group changeOrders() {
  Group g{"co", "Change orders", "The markups and terms a new change order starts with.", {}, false, {}, {}};
  const char* used = "Change orders: pricing";
  // share() allows 0 to 1 inclusive for each of the four markups.
  g.fields.push_back(numberField("co.matMk", "Material markup", "pct", "%", share(),
                                 "Added to the materials of a change order.", used));
  g.fields.push_back(numberField("co.subMk", "Subcontractor markup", "pct", "%", share(),
                                 "Added to subcontractor costs of a change order.", used));
  g.fields.push_back(numberField("co.ohPct", "Overhead", "pct", "%", share(), "Added to the cost.", used));
  g.fields.push_back(
      numberField("co.profitPct", "Profit", "pct", "%", share(), "Added to the cost and overhead.", used));
  // amount() with a cap of 1,000,000 added; numberField takes Bounds by value, so the fee and the
  // minimum price each get their own copy.
  Bounds money = amount();
  money.max = 1000000;
  g.fields.push_back(numberField("co.fee", "Processing fee", "money", "$", money,
                                 "A fixed charge added to every change order.", used));
  g.fields.push_back(numberField("co.minPrice", "Minimum price", "money", "$", money,
                                 "The least a priced change order costs; one that prices at $0 stays $0.",
                                 used));
  g.fields.push_back(choiceField("co.showBreakdown", "Show the cost breakdown on new change orders", "check",
                                 nullptr, "The customer sees how the price was built.",
                                 "Change order document"));
  Field terms = textField("co.terms", "Change order terms", "Printed under every change order.",
                          "Change order document");
  terms.kind = "textarea";
  g.fields.push_back(std::move(terms));
  return g;
}

}  // namespace

Tab generalTab(const Json& settings) {
  // The groups appear in this order; margins and overtime are the only ones built from the
  // settings passed in.
  return {"general",
          "General",
          "How your business works: these settings apply to every scope.",
          {business(), location(), tax(), scopes(), margins(settings), overtime(settings), invoices(),
           changeOrders(), growGroup()}};
}

Tab companyTab() {
  // One used text is shared by every field except preparedBy, which names only proposals.
  const char* used = "Proposals, invoices and every document's letterhead";
  Group g{"company", "Your company", "What your customers see at the top of every document.", {}, false, {},
          {}};
  g.fields = {
      textField("company.name", "Company name", "Your business name as customers know it.", used),
      textField("company.phone", "Phone", "The number customers call.", used),
      textField("company.email", "Email", "Where customers write to you.", used),
      textField("company.address", "Business address", "Your mailing or office address.", used),
      textField("company.preparedBy", "Your name (prepared by)", "Who prepared the estimate.",
                "Proposals: prepared by"),
      textField("company.license", "License number", "Your contractor license number.", used),
      textField("company.bond", "Bond", "Your bond number or bonding company.", used),
      textField("company.insurance", "Insurance", "Your liability insurance carrier or policy.", used)};
  // The tab has a single group; its label and intro differ from the group's title and help.
  return {"company", "Your company", "Your business details on every proposal and invoice.", {std::move(g)}};
}

}  // namespace qv::SettingsForm
