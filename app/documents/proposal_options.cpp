/*
 * Turns the estimate's shown options and the tax settings into the proposal's money blocks.
 * moneyOf collects them into a Money value that keeps a pointer to settings, so the settings must
 * outlive it. appendOptions uses that value to write the price table and tax note, and
 * appendAcceptance writes the acceptance lines and signature block.
 */
#include <cctype>
#include <string>

#include "documents/proposal_parts.h"
#include "foundation/format.h"
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "foundation/text.h"
#include "pricing/price.h"

namespace qv::Docs {
namespace {

std::string warranty(const Json& option) {
  const Json& years = field(option, "warranty");
  // A blank warranty leaves the cell empty, and exactly 1 takes the singular.
  if (blank(years)) return "";
  const double n = N(years);
  return Format::number(n, 1) + (n == 1 ? " year" : " years");
}

Json col(const std::string& label, double w, bool right = false) {
  Json c = {{"label", label}, {"w", w}};
  if (right) c["align"] = "right";
  return c;
}

Json nameCell(const Json& option, const std::string& name) {
  return {{"text", name}, {"bold", true}, {"sub", textOf(field(option, "desc"))}};
}

Json bigCell(const std::string& text) {
  return {{"text", text}, {"bold", true}, {"big", true}};
}

// Uses the trade and settings recorded in Money, reached through its settings pointer.
double taxOf(const Money& m, const Json& option) {
  return Price::taxOf(option, m.trade, *m.settings);
}

}  // namespace

Money moneyOf(const Json& job, const Json& est, const Json& settings) {
  Money m;
  m.options = Price::optionsShown(est);
  m.single = m.options.size() == 1;
  const Json& tax = field(settings, "tax");
  const Json& mode = field(tax, "mode");
  m.taxRate = N(field(tax, "rate"));
  // Tax shows only when a mode other than "none" is set and the rate is positive. Any mode but
  // "all" taxes materials only.
  m.taxOn = !blank(mode) && mode != "none" && m.taxRate > 0;
  m.taxOnMaterials = m.taxOn && mode != "all";
  m.taxLabel = textOf(field(tax, "label")).empty() ? "Sales tax" : textOf(field(tax, "label"));
  m.settings = &settings;
  m.trade = textOf(field(job, "trade"));
  return m;
}

void appendOptions(Json& blocks, const Money& m) {
  blocks.push_back({{"t", "h"}, {"text", m.single ? "Your price" : "Your options"}});
  // Column widths are fractions that add to 1.00 in both layouts.
  Json cols =
      m.taxOn
          ? Json::array({col("Option", 0.36), col("Warranty", 0.11), col("Price", 0.13, true),
                         col(m.taxLabel, 0.13, true), col("Total", 0.15, true), col("Deposit", 0.12, true)})
          : Json::array({col("Option", 0.52), col("Warranty", 0.16), col("Investment", 0.17, true),
                         col("Deposit", 0.15, true)});
  Json rows = Json::array();
  for (size_t i = 0; i < m.options.size(); ++i) {
    const Json& o = m.options[i];
    std::string name = m.single ? "Price for the work below" : textOf(field(o, "name"));
    // With several options, the second one (index 1) is marked Recommended and is the highlighted
    // row. A single option gets a generic name and highlight 0.
    if (!m.single && i == 1) name += "  (Recommended)";
    const double price = N(field(o, "price"));
    const std::string deposit = Format::money(N(field(o, "deposit")));
    if (m.taxOn) {
      const double tax = taxOf(m, o);
      // Price and deposit are whole money, tax is shown with cents, and the big bold total is
      // price plus tax.
      rows.push_back({nameCell(o, name), warranty(o), Format::money(price), Format::moneyCents(tax),
                      bigCell(Format::moneyCents(price + tax)), deposit});
    } else {
      rows.push_back({nameCell(o, name), warranty(o), bigCell(Format::money(price)), deposit});
    }
  }
  blocks.push_back({{"t", "table"},
                    {"cols", std::move(cols)},
                    {"rows", std::move(rows)},
                    {"highlight", m.single ? 0 : 1}});
  if (m.taxOn) {
    blocks.push_back({{"t", "note"},
                      {"text", m.taxLabel + " (" + Format::rate(m.taxRate) +
                                   (m.taxOnMaterials ? " of materials" : " of the price") +
                                   ") is listed separately and included in the final payment."}});
  }
}

void appendAcceptance(Json& blocks, const Money& m, const std::string& preparer) {
  blocks.push_back({{"t", "h"}, {"text", "Acceptance"}});
  // Photos marked for the proposal go here once job photos are kept.
  if (m.single && !m.options.empty()) {
    const std::string label = asciiLower(m.taxLabel);
    blocks.push_back({{"t", "p"},
                      {"text", "☐ I accept this proposal at the price above (" +
                                   Format::money(N(field(m.options[0], "price"))) +
                                   (m.taxOn ? " plus " + label : "") + ")."}});
  } else {
    blocks.push_back({{"t", "p"}, {"text", "Option selected:   ☐ Good     ☐ Better     ☐ Best"}});
  }
  // Draws two signature lines: the customer's and the contractor's, labeled with the preparer's
  // name.
  blocks.push_back({{"t", "sig"}, {"lines", Json::array({"Customer signature", "Contractor: " + preparer})}});
}

}  // namespace qv::Docs
